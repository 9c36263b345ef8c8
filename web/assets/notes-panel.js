// SPDX-License-Identifier: MIT
// The side panel listing the notes, newest first, each by its first line: open, rename, delete, and a new note.

import { button, element } from "./dom.js";

export class NotesPanel {
  constructor({ onOpen, onNew, onRename, onDelete }) {
    this.onOpen = onOpen;
    this.onRename = onRename;
    this.onDelete = onDelete;
    this.element = element("aside", "notes-panel");
    this.element.setAttribute("aria-label", "Notes");
    this.element.hidden = true;
    const add = button("notes-new", "+ New note", "New note (Ctrl+N)");
    add.addEventListener("click", onNew);
    this.list = element("ul", "notes-list");
    this.list.setAttribute("aria-label", "Notes, newest first");
    this.element.append(add, this.list);
  }

  get shown() {
    return !this.element.hidden;
  }

  toggle(shown = !this.shown) {
    this.element.hidden = !shown;
    if (shown) (this.list.querySelector("[aria-current]") ?? this.element.querySelector("button"))?.focus();
  }

  show(notes, openName) {
    this.list.replaceChildren(
      ...notes.map((note) => {
        const item = element("li", "notes-item");
        const open = button("note-open", note.title, note.problem ?? note.name);
        if (note.name === openName) open.setAttribute("aria-current", "true");
        if (note.problem) open.classList.add("read-only");
        open.addEventListener("click", () => this.onOpen(note.name));
        const rename = button("note-rename", "✎", `Rename ${note.title}`);
        rename.addEventListener("click", () => this.startRename(item, note));
        const remove = button("note-delete", "🗑", `Delete ${note.title}`);
        remove.addEventListener("click", () => this.onDelete(note.name));
        item.append(open, rename, remove);
        return item;
      }),
    );
  }

  // The title becomes a field: Enter renames, Escape leaves it.
  startRename(item, note) {
    const field = element("input", "note-title-field");
    field.value = note.title;
    field.setAttribute("aria-label", `New name for ${note.title}`);
    item.replaceChildren(field);
    field.focus();
    field.select();
    field.addEventListener("keydown", (event) => {
      if (event.key === "Enter" && field.value.trim() !== "") this.onRename(note.name, field.value);
      if (event.key === "Escape") this.onRename(note.name, null);
      if (event.key === "Enter" || event.key === "Escape") event.preventDefault();
    });
  }
}
