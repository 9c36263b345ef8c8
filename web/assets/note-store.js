// SPDX-License-Identifier: MIT
// The notes as files: the saved state and the open note behind the app's one load and save, and the list of
// notes the panel and the switcher show. The state keeps the window, the switch and the open note's name; the
// note's text goes to its own file.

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
  }

  // The saved state as the app reads it, the open note's text in it.
  async load() {
    const start = await this.invoke("start_notes");
    this.firstStart = start.firstStart === true;
    const state = start.state === "" ? {} : JSON.parse(start.state);
    const text = start.note === "" ? "" : await this.read(start.note);
    this.refresh();
    return JSON.stringify({ ...state, text });
  }

  // The app's state: its text into the open note (a new one when none is open), the rest into the state file.
  async save(json) {
    const { text, ...state } = JSON.parse(json);
    await this.saveText(text);
    await this.invoke("save_state", { json: JSON.stringify({ ...state, note: this.name }) });
  }

  async saveText(text) {
    if (this.readOnly !== null || text === this.savedText) return;
    if (this.name === "") {
      this.name = await this.invoke("create_note", { text });
    } else {
      const saved = await this.invoke("save_note", { name: this.name, text });
      this.name = saved.name;
      if (saved.conflict) {
        this.onNotice(`Another program changed this note while you typed: its version is kept as the note “${saved.conflict}”.`);
      }
    }
    this.savedText = text;
    this.refresh();
  }

  async read(name) {
    const note = await this.invoke("read_note", { name });
    this.name = name;
    this.savedText = note.text;
    this.readOnly = note.readOnly ?? null;
    if (this.readOnly) this.onNotice(this.readOnly);
    return note.text;
  }

  async refresh() {
    try {
      this.notes = await this.invoke("list_notes");
      this.onList(this.notes, this.name);
    } catch (error) {
      this.onNotice(error.message);
    }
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
  // holds nothing unsaved, else null. With unsaved typing the next save keeps both versions.
  async changed({ name }, editorText) {
    await this.refresh();
    if (name !== this.name || editorText !== this.savedText || this.readOnly !== null) return null;
    let text;
    try {
      text = await this.read(name);
    } catch {
      // Removed or renamed: the editor keeps the text, and the next save writes it again.
      return null;
    }
    return text === editorText ? null : text;
  }
}
