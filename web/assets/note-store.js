// SPDX-License-Identifier: MIT
// The notes as files: the saved state and the open note behind the app's one load and save, and the list of
// notes the panel and the switcher show. The state keeps the window, the settings, the open note's name and the
// folder the user chose for the notes; the note's text goes to its own file.

export class NoteStore {
  constructor(invoke, { onNotice = () => {}, onList = () => {} } = {}) {
    this.invoke = invoke;
    this.onNotice = onNotice;
    this.onList = onList;
    this.name = "";
    // The note's text as last read or saved: anything else in the editor is typing not yet saved.
    this.savedText = "";
    this.readOnly = null;
    this.firstStart = false;
    this.notes = [];
    // The folder in use, and the one the user chose ("" for the default, which follows the XDG folders).
    this.folder = "";
    this.chosenFolder = "";
  }

  // The saved state as the app reads it, the open note's text in it.
  async load() {
    const start = await this.invoke("start_notes");
    this.firstStart = start.firstStart === true;
    const state = start.state === "" ? {} : JSON.parse(start.state);
    this.folder = start.folder ?? "";
    this.chosenFolder = typeof state.notesFolder === "string" ? state.notesFolder : "";
    const note = start.note === "" ? { text: "" } : await this.read(start.note);
    this.open(start.note, note);
    this.refresh();
    return JSON.stringify({ ...state, text: note.text });
  }

  // The app's state: its text into the note `name` (the open one when the text was read; a new one when none
  // was open), the rest into the state file. A note left since is not written again: leaving it saved it.
  async save(json, name = this.name) {
    const { text, ...state } = JSON.parse(json);
    if (name === this.name) await this.saveText(text);
    const folder = this.chosenFolder === "" ? {} : { notesFolder: this.chosenFolder };
    await this.invoke("save_state", { json: JSON.stringify({ ...state, note: this.name, ...folder }) });
  }

  async saveText(text) {
    if (this.readOnly !== null || text === this.savedText) return;
    const name = this.name;
    let saved = name;
    if (name === "") {
      saved = await this.invoke("create_note", { text });
    } else {
      const answer = await this.invoke("save_note", { name, text });
      saved = answer.name;
      if (answer.conflict) {
        this.onNotice(`Another program changed this note while you typed: its version is kept as the note “${answer.conflict}”.`);
      }
    }
    // Another note may have opened while this one was written.
    if (this.name === name) {
      this.name = saved;
      this.savedText = text;
    }
    this.refresh();
  }

  // The note's file: {text, readOnly?}; nothing changes until `open`.
  read(name) {
    return this.invoke("read_note", { name });
  }

  // The note the editor now shows.
  open(name, note) {
    this.name = name;
    this.savedText = note.text;
    this.readOnly = note.readOnly ?? null;
    if (this.readOnly) this.onNotice(this.readOnly);
  }

  async refresh() {
    try {
      this.notes = await this.invoke("list_notes");
      this.onList(this.notes, this.name);
    } catch (error) {
      this.onNotice(error.message);
    }
  }

  // Asks the user for another folder; the folder now in use, or null when it is the same or they cancelled.
  async chooseFolder() {
    const folder = await this.invoke("choose_notes_folder");
    if (folder === null || folder === this.folder) return null;
    this.folder = this.chosenFolder = folder;
    await this.refresh();
    return folder;
  }

  create() {
    return this.invoke("create_note", { text: "" });
  }

  async rename(name, title) {
    const renamed = await this.invoke("rename_note", { name, title });
    if (name === this.name) this.name = renamed;
    await this.refresh();
  }

  async trash(name) {
    await this.invoke("trash_note", { name });
    await this.refresh();
  }

  async restore(name) {
    const restored = await this.invoke("restore_note", { name });
    await this.refresh();
    return restored;
  }

  // Another program's change, or this one's: the new text when the open note changed on disk and the editor
  // (`editorText()`, read again after each wait) holds nothing unsaved, else null. With unsaved typing the next
  // save keeps both versions.
  async changed({ name }, editorText) {
    await this.refresh();
    if (name !== this.name || editorText() !== this.savedText || this.readOnly !== null) return null;
    let note;
    try {
      note = await this.read(name);
    } catch {
      // Removed or renamed: the editor keeps the text, and the next save writes it again.
      return null;
    }
    if (name !== this.name || editorText() !== this.savedText) return null;
    this.open(name, note);
    return note.text === editorText() ? null : note.text;
  }
}
