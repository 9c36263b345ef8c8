// SPDX-License-Identifier: MIT
// The quick switcher: a field that filters the notes by title as you type; Enter opens the first one, or the
// one chosen with the arrow keys, and Escape closes it.

import { element } from "./dom.js";

// The notes whose title holds every word typed, in any case, in the list's order.
export function matchingNotes(notes, query) {
  const words = query.toLowerCase().split(/\s+/).filter(Boolean);
  return notes.filter((note) => words.every((word) => note.title.toLowerCase().includes(word)));
}

export class NotesSwitcher {
  constructor({ onOpen, onClose }) {
    this.onOpen = onOpen;
    this.onClose = onClose;
    this.notes = [];
    this.chosen = 0;
    this.element = element("div", "notes-switcher");
    this.element.setAttribute("role", "dialog");
    this.element.setAttribute("aria-label", "Open a note");
    this.element.hidden = true;
    this.field = element("input", "switcher-field");
    this.field.setAttribute("aria-label", "Find a note by title");
    this.field.placeholder = "Find a note…";
    this.field.setAttribute("role", "combobox");
    this.field.setAttribute("aria-controls", "switcher-list");
    this.list = element("ul", "switcher-list");
    this.list.id = "switcher-list";
    this.list.setAttribute("role", "listbox");
    this.list.setAttribute("aria-label", "Notes found");
    this.element.append(this.field, this.list);
    this.field.addEventListener("input", () => {
      this.chosen = 0;
      this.draw();
    });
    this.field.addEventListener("keydown", (event) => this.key(event));
  }

  open(notes) {
    this.notes = notes;
    this.chosen = 0;
    this.field.value = "";
    this.element.hidden = false;
    this.draw();
    this.field.focus();
  }

  close() {
    this.element.hidden = true;
    this.onClose();
  }

  get found() {
    return matchingNotes(this.notes, this.field.value);
  }

  draw() {
    const found = this.found;
    this.list.replaceChildren(
      ...found.map((note, i) => {
        const item = element("li", "switcher-item", note.title);
        item.id = `switcher-item-${i}`;
        item.setAttribute("role", "option");
        item.setAttribute("aria-selected", String(i === this.chosen));
        item.addEventListener("mousedown", (event) => {
          event.preventDefault();
          this.pick(note);
        });
        return item;
      }),
    );
    this.field.setAttribute("aria-activedescendant", found.length ? `switcher-item-${this.chosen}` : "");
  }

  pick(note) {
    this.element.hidden = true;
    this.onOpen(note.name);
  }

  key(event) {
    const found = this.found;
    if (event.key === "Escape") this.close();
    else if (event.key === "ArrowDown") this.chosen = Math.min(this.chosen + 1, found.length - 1);
    else if (event.key === "ArrowUp") this.chosen = Math.max(this.chosen - 1, 0);
    else if (event.key === "Enter" && found[this.chosen]) this.pick(found[this.chosen]);
    else return;
    event.preventDefault();
    if (!this.element.hidden) this.draw();
  }
}
