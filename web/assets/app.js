// SPDX-License-Identifier: MIT
// The page's top-level component without its DOM: the page state, start-up, restore, and the rule that
// every change of the document, the precision or the window recalculates and then saves.

import { AppCalc, HIGH_PRECISION, NORMAL_PRECISION } from "./app-calc.js";
import { NO_LINES } from "./line-list.js";
import { DEFAULT_NUMBER_FORMAT, NO_SYSTEM_LOCALE, requestLocale } from "./number-format.js";
import { parseSavedState, savedStateJson } from "./saved-state.js";

const DEFAULT_RECT = { x: 100, y: 120, width: 300, height: 250 };
// The first start ever opens the welcome note: every line and its result in view.
const WELCOME_RECT = { x: 100, y: 120, width: 640, height: 760 };
const RECALCULATING = new Set(["text", "highPrecision", "numberFormat", "groupDigits", "systemLocale", "position", "size"]);
// Typing is saved this long after its first keystroke, with every keystroke up to the save.
export const SAVE_DELAY_MS = 500;
// How long a hint that answers a key or a button stays.
export const HINT_MS = 2000;
const NO_EDIT = { start: 0, removed: 0, lines: [] };

export class App {
  // `store` loads and saves the state's text (`NoteStore` for notes as files); by default the state file alone.
  constructor(shell, log = console, store = null) {
    this.shell = shell;
    this.log = log;
    this.calc = new AppCalc(shell.invoke, shell.invokeNow);
    this.store = store ?? this.calc;
    this.state = {
      text: "",
      results: NO_LINES,
      // Each line's tokens and hint, as the calculation client keeps them.
      tokens: NO_LINES,
      hints: NO_LINES,
      version: "0.0",
      shouldUpdate: false,
      updateDisabled: false,
      hint: null,
      // What the user must be told: why the saved notes could not be used and where they were kept, why the
      // newest document is not saved, why an update failed or could not be looked for.
      notice: null,
      saveError: null,
      // The user asked to close while the newest document is not saved.
      closeHeld: false,
      updateError: null,
      updateCheckError: null,
      // The note just moved to the trash, while its "Undo" is offered.
      trashed: null,
      // Counts the notes opened: the editor's undo steps belong to one note.
      noteOpened: 0,
      // How fresh the exchange rates are, from the shell; null while there is nothing to say.
      ratesHint: null,
      highPrecision: false,
      // The number format setting (number-format.js), and the system's locale that "As the system" follows.
      numberFormat: DEFAULT_NUMBER_FORMAT,
      groupDigits: true,
      systemLocale: NO_SYSTEM_LOCALE,
      // The folder the notes are kept in, as the shell answered it; "" while unknown.
      notesFolder: "",
      position: { x: 0, y: 0 },
      size: { width: 0, height: 0 },
      restored: false,
    };
    this.listeners = [];
    this.generation = 0;
    // Settles once the newest change has been calculated and saved.
    this.settled = Promise.resolve();
    this.lastSave = Promise.resolve();
    this.queuedSave = null;
    this.saveTimer = null;
    this.hintTimer = null;
    // Reads the editor's whole document once edits have made it newer than `state.text`.
    this.readText = null;
  }

  get showUpdateButton() {
    return this.state.shouldUpdate && !this.state.updateDisabled;
  }

  subscribe(listener) {
    this.listeners.push(listener);
    listener(this.state);
  }

  set(changes) {
    // While the editor holds the document, the text to compare with is the editor's.
    const current = (key) => (key === "text" ? this.text() : this.state[key]);
    const changed = Object.keys(changes).filter((key) => !sameValue(current(key), changes[key]));
    if (changed.length === 0) return;
    this.state = { ...this.state, ...changes };
    if (changed.includes("text")) this.readText = null;
    for (const listener of this.listeners) listener(this.state);
    if (changed.some((key) => RECALCULATING.has(key))) this.recalculateDocument();
  }

  // Once the editor holds the document, the engine has it too: nothing goes but the options.
  recalculateDocument() {
    return this.recalculate(() => (this.readText ? this.calc.edit(NO_EDIT) : this.calc.calculate(this.state.text)));
  }

  // An edit from the editor, as the lines it replaced (see line-edit.js); `text` reads the whole document,
  // which only a save needs.
  edit(change, text) {
    this.readText = text;
    this.recalculate(() => this.calc.edit(change), { saveLater: true });
  }

  text() {
    return this.readText ? this.readText() : this.state.text;
  }

  // Starts everything without waiting; the promise settles when restore, update check and the environment
  // read have all finished (for callers that need to know).
  start() {
    const restore = this.restore().catch((error) => this.log.error("Restoring failed:", error));
    const update = this.checkForUpdate().catch((error) => this.log.error("Update check failed:", error));
    this.shell.onMoved((position) => this.set({ position }));
    this.shell.onResized((size) => this.set({ size }));
    // Listening first: rates that arrive while the status is read are not missed.
    this.shell.onRates((status) => this.ratesArrived(status));
    const rates = this.readRates().catch((error) => this.log.error("Reading the rates' status failed:", error));
    const environment = this.readUpdateSwitch().catch((error) => this.log.error("Reading DISABLE_UPDATE failed:", error));
    return Promise.all([restore, update, rates, environment]);
  }

  async readRates() {
    const status = await this.shell.ratesStatus();
    this.set({ ratesHint: status?.hint ?? null });
  }

  // The shell downloads rates after the window shows; currency lines calculated before then answer now.
  ratesArrived(status) {
    this.set({ ratesHint: status?.hint ?? null });
    this.recalculateDocument();
  }

  async restore() {
    if (this.state.restored) return;
    // Read beside the notes, so that the first calculation already reads numbers as the system writes them.
    const systemLocale = this.readSystemLocale();
    let json;
    try {
      json = await this.loadSaved();
    } catch (error) {
      const rect = await this.centredRect();
      // Without the saved text the page must never save over it.
      await this.place(rect);
      this.set({ saveError: "Sumlet does not save over notes it could not read." });
      throw error;
    }
    const rect = await this.centredRect();
    const restored = { systemLocale: await systemLocale, notesFolder: this.store.folder ?? "" };
    if (json !== "") {
      try {
        const { text, highPrecision, numberFormat, groupDigits, rect: savedRect } = parseSavedState(json);
        Object.assign(restored, { text, highPrecision, numberFormat, groupDigits });
        if (savedRect) Object.assign(rect, savedRect);
      } catch (error) {
        this.log.error("Error parsing JSON!", error);
      }
    }
    this.set(restored);
    await this.place(rect);
    this.state = { ...this.state, restored: true };
    // The window's first moves may arrive before the restore ends, and then save nothing: the first start ever
    // writes its state at once.
    if (this.store.firstStart) await this.save();
  }

  // The system's locale and whether it writes a decimal comma; without an answer, the point format.
  async readSystemLocale() {
    try {
      const answer = await this.shell.invoke("system_number_locale");
      return { locale: answer?.locale ?? "", decimalComma: answer?.decimalComma === true };
    } catch (error) {
      this.log.error("Reading the system's locale failed:", error);
      return NO_SYSTEM_LOCALE;
    }
  }

  // The saved state's text, "" when there is none. A file the shell cannot use comes back as an error saying
  // where it was kept; once it is out of the way a second read finds no file, and saving can start. When it
  // could not be moved, the second read fails too.
  async loadSaved() {
    try {
      return await this.store.load();
    } catch (error) {
      this.set({ notice: messageOf(error) });
      return await this.store.load();
    }
  }

  // The size first, so that the shell can keep the whole window on a monitor when it places it.
  async place(rect) {
    await this.shell.setSize(rect);
    await this.shell.setPosition(rect);
  }

  // The default rectangle, centred on the monitor the window is on, in logical pixels.
  async centredRect() {
    const rect = { ...(this.store.firstStart ? WELCOME_RECT : DEFAULT_RECT) };
    const scale = await this.shell.scaleFactor();
    const monitor = await this.shell.currentMonitor();
    if (monitor) {
      rect.x = Math.round((monitor.x + (monitor.width - rect.width * scale) / 2) / scale);
      rect.y = Math.round((monitor.y + (monitor.height - rect.height * scale) / 2) / scale);
    }
    return rect;
  }

  async checkForUpdate() {
    this.set({ version: await this.shell.version() });
    try {
      this.set({ shouldUpdate: await this.shell.checkUpdate(), updateCheckError: null });
    } catch (error) {
      this.set({ updateCheckError: messageOf(error) });
      throw error;
    }
  }

  async readUpdateSwitch() {
    const answer = await this.shell.invoke("get_env_var", { name: "DISABLE_UPDATE" });
    this.set({ updateDisabled: answer === "1" });
    this.log.log("DISABLE_UPDATE = " + answer);
  }

  recalculate(calculate, { saveLater = false } = {}) {
    const generation = ++this.generation;
    // What the restore itself sets is not written back.
    const saves = this.state.restored;
    this.calc.precision = this.state.highPrecision ? HIGH_PRECISION : NORMAL_PRECISION;
    this.calc.locale = requestLocale(this.state.numberFormat, this.state.systemLocale);
    this.calc.groupDigits = this.state.groupDigits;
    const calculation = calculate();
    this.settled = (async () => {
      try {
        const results = await calculation;
        if (generation === this.generation) this.set({ results, tokens: this.calc.tokens, hints: this.calc.hints });
      } catch (error) {
        // The previous results stay; the document is still saved.
        this.log.error("Calculation failed:", error);
      }
      // A newer change saves for this one.
      if (generation !== this.generation || !saves) return;
      if (saveLater) this.saveSoon();
      else await this.save();
    })();
    return this.settled;
  }

  // Writing the whole document on every keystroke would cost each keystroke more the longer the note grows.
  saveSoon() {
    this.saveTimer ??= setTimeout(() => this.saveNow(), SAVE_DELAY_MS);
  }

  saveNow() {
    clearTimeout(this.saveTimer);
    this.saveTimer = null;
    return this.save();
  }

  // Saves run one after another, so an older document can never be the last one written. A save that has not
  // started yet covers every later change too, because it reads the state when it starts.
  save() {
    if (!this.state.restored) return Promise.resolve();
    if (!this.queuedSave) {
      const save = this.lastSave.then(() => {
        this.queuedSave = null;
        return this.writeState();
      });
      this.queuedSave = save;
      this.lastSave = save.catch((error) => this.log.error("Saving failed:", error));
    }
    return this.lastSave;
  }

  async writeState() {
    const text = this.text();
    const note = this.store.name;
    const { highPrecision, numberFormat, groupDigits } = this.state;
    // Serialising and sending a long document waits until the results it follows have been painted.
    await afterPaint();
    const scale = await this.shell.scaleFactor();
    const [position, size] = await Promise.all([this.shell.outerPosition(), this.shell.outerSize()]);
    const json = savedStateJson({
      text,
      highPrecision,
      numberFormat,
      groupDigits,
      position: { x: position.x / scale, y: position.y / scale },
      size: { width: size.width / scale, height: size.height / scale },
    });
    try {
      await this.store.save(json, note);
    } catch (error) {
      // Shown until a later save succeeds.
      this.set({ saveError: messageOf(error) });
      throw error;
    }
    this.set({ saveError: null, closeHeld: false });
  }

  async copy(value) {
    try {
      await this.shell.writeClipboard(value);
      this.set({ hint: "Copied!" });
    } catch (error) {
      this.log.error("Failed to copy: ", error);
    }
  }

  // A hint for what a key or a button did, gone after a while unless another took its place.
  flashHint(hint) {
    clearTimeout(this.hintTimer);
    this.set({ hint });
    this.hintTimer = setTimeout(() => this.state.hint === hint && this.set({ hint: null }), HINT_MS);
  }

  // The note's lines and the results shown beside them, once the newest change is calculated.
  async linesAndResults() {
    await this.settled;
    const lines = this.text().split("\n");
    return { lines, results: lines.map((_, i) => this.state.results.at(i) ?? "") };
  }

  // The shell writes the note with its results, in the forms sumlet-cli prints (note_export.h).
  async copyWithResults() {
    try {
      const text = await this.shell.invoke("note_in_form", { form: "text", ...(await this.linesAndResults()) });
      await this.shell.writeClipboard(text);
      this.flashHint("Copied!");
    } catch (error) {
      this.log.error("Failed to copy: ", error);
    }
  }

  // Into a file the user chooses: `form` is "text", "markdown" or "csv".
  async exportNote(form) {
    try {
      const args = { form, name: this.store.name ?? "", ...(await this.linesAndResults()) };
      if ((await this.shell.invoke("export_note", args)) !== null) this.flashHint("Exported");
    } catch (error) {
      this.set({ notice: messageOf(error) });
    }
  }

  // Another folder for the notes, chosen in the desktop's dialog: the open note is saved where it was, and the
  // newest note of the new folder opens.
  async chooseNotesFolder() {
    await this.settled;
    if (this.saveTimer) this.saveNow();
    await this.lastSave;
    let folder;
    try {
      folder = await this.store.chooseFolder();
    } catch (error) {
      this.set({ notice: messageOf(error) });
      return;
    }
    if (folder === null) return;
    this.set({ notesFolder: folder });
    await this.openNewestNote();
    await this.save();
  }

  // Switching notes waits for the open one's newest text to be saved.
  async switchNote(name) {
    await this.settled;
    await this.save();
    try {
      const note = await this.store.read(name);
      // The note's name and its text change together: a save never pairs one note's text with another's name.
      this.store.open(name, note);
      this.set({ text: note.text, noteOpened: this.state.noteOpened + 1 });
    } catch (error) {
      this.set({ notice: messageOf(error) });
    }
    this.store.refresh();
  }

  async newNote() {
    try {
      await this.switchNote(await this.store.create());
    } catch (error) {
      this.set({ notice: messageOf(error) });
    }
  }

  async renameNote(name, title) {
    try {
      await this.lastSave;
      await this.store.rename(name, title);
    } catch (error) {
      this.set({ notice: messageOf(error) });
    }
  }

  async trashNote(name) {
    await this.settled;
    await this.lastSave;
    try {
      await this.store.trash(name);
    } catch (error) {
      this.set({ notice: messageOf(error) });
      return;
    }
    this.set({ trashed: name });
    if (name === this.store.name) await this.openNewestNote();
  }

  // The newest note in the list, or an empty page where there is none.
  openNewestNote() {
    const next = this.store.notes[0];
    if (next) return this.switchNote(next.name);
    this.store.open("", { text: "" });
    this.set({ text: "", noteOpened: this.state.noteOpened + 1 });
  }

  async undoTrash() {
    const name = this.state.trashed;
    this.set({ trashed: null });
    try {
      await this.switchNote(await this.store.restore(name));
    } catch (error) {
      this.set({ notice: messageOf(error) });
    }
  }

  // A note file changed on disk, by any program.
  async noteChanged(change) {
    const text = await this.store.changed(change, () => this.text());
    if (text !== null) this.set({ text });
  }

  async installUpdate() {
    try {
      this.set({ updateError: null });
      await this.shell.installUpdate();
      await this.shell.relaunch();
    } catch (error) {
      this.log.error("Update failed:", error);
      this.set({ updateError: messageOf(error) });
    }
  }

  // Closing waits for the newest document to reach the disk. When it cannot, the window stays open until the
  // user closes it once more, knowing the text would be lost.
  async close({ unsaved = false } = {}) {
    await this.settled;
    if (this.saveTimer) this.saveNow();
    await this.lastSave;
    if (this.state.saveError && !unsaved) {
      this.set({ closeHeld: true });
      return;
    }
    await this.shell.close();
  }
}

// The shell's error answers arrive as Error objects whose message is written for the user.
function messageOf(error) {
  return error instanceof Error ? error.message : String(error);
}

// Where nothing is painted (the page's tests) there is nothing to wait for.
function afterPaint() {
  if (typeof requestAnimationFrame !== "function") return Promise.resolve();
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
}

// Records (a position, a size) by their fields; lists by identity: the calculation client answers a new list
// only when it changed, and walking a long document's results on every keystroke costs more than a redraw.
function sameValue(a, b) {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) || Array.isArray(b)) return false;
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((key) => sameValue(a[key], b[key]));
}
