// SPDX-License-Identifier: MIT
// The settings, in a panel that opens from the bottom bar: how numbers are read and shown, where the notes are
// kept, and the open note with its results, copied or exported into a file.

import { button, element, setText } from "./dom.js";
import { NUMBER_FORMATS } from "./number-format.js";

// The forms the shell exports a note in (note_export.h), by their buttons' text and accessible names.
export const EXPORT_FORMS = [
  { form: "text", label: "Text", name: "Export as Text with results" },
  { form: "markdown", label: "Markdown", name: "Export as Markdown table" },
  { form: "csv", label: "CSV", name: "Export as CSV" },
];

// Characters of a folder's path the panel shows whole.
const PATH_CHARS = 24;

// A folder's path as the panel shows it: whole when short, else its last folders after "…/".
export function shortPath(path, max = PATH_CHARS) {
  if (path.length <= max) return path;
  const parts = path.split("/");
  let shown = parts.pop();
  while (parts.length > 0 && shown.length + parts.at(-1).length + 3 <= max) shown = parts.pop() + "/" + shown;
  return "…/" + shown;
}

export class SettingsMenu {
  constructor({ onNumberFormat, onGroupDigits, onChooseFolder, onExport, onCopy }) {
    this.button = button("settings-toggle", "⚙", "Settings");
    this.button.setAttribute("aria-haspopup", "dialog");
    this.button.setAttribute("aria-expanded", "false");
    this.button.setAttribute("aria-controls", "settings");
    this.button.addEventListener("click", () => this.toggle());

    this.element = element("div", "settings");
    this.element.id = "settings";
    this.element.setAttribute("role", "dialog");
    this.element.setAttribute("aria-label", "Settings");
    this.element.hidden = true;

    const numbers = group("Numbers");
    this.formats = NUMBER_FORMATS.map(({ id, label }) => {
      const [choice, input] = labelled("radio", label);
      input.name = "number-format";
      input.value = id;
      input.addEventListener("change", () => input.checked && onNumberFormat(id));
      numbers.append(choice);
      return input;
    });
    const [grouping, groupInput] = labelled("checkbox", "Group digits");
    this.groupDigits = groupInput;
    groupInput.addEventListener("change", () => onGroupDigits(groupInput.checked));
    numbers.append(grouping);

    const folder = group("Notes folder");
    this.folder = element("span", "settings-path");
    const change = button("settings-button", "Change…", "Change the notes folder");
    change.addEventListener("click", onChooseFolder);
    folder.append(row(this.folder, change));

    const note = group("This note with its results");
    const forms = EXPORT_FORMS.map(({ form, label, name }) => {
      const node = button("settings-button", label, name);
      node.addEventListener("click", () => onExport(form));
      return node;
    });
    const copy = button("settings-button", "Copy", "Copy with results (Ctrl+Shift+C)");
    copy.addEventListener("click", onCopy);
    note.append(row(...forms), row(copy));

    this.element.append(numbers, folder, note);
    // Escape leaves the panel for the button that opened it; a press anywhere else closes it.
    this.element.addEventListener("keydown", (event) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      this.toggle(false);
      this.button.focus();
    });
    document.addEventListener("mousedown", (event) => {
      if (this.shown && !this.element.contains(event.target) && !this.button.contains(event.target)) this.toggle(false);
    });
  }

  get shown() {
    return !this.element.hidden;
  }

  toggle(shown = !this.shown) {
    this.element.hidden = !shown;
    this.button.setAttribute("aria-expanded", String(shown));
    if (shown) (this.formats.find((input) => input.checked) ?? this.formats[0]).focus();
  }

  show({ numberFormat, groupDigits, notesFolder }) {
    for (const input of this.formats) input.checked = input.value === numberFormat;
    this.groupDigits.checked = groupDigits;
    setText(this.folder, shortPath(notesFolder));
    this.folder.title = notesFolder;
  }
}

// A fieldset named by its legend, which screen readers announce with each control in it.
function group(name) {
  const node = element("fieldset", "settings-group");
  node.append(element("legend", "settings-legend", name));
  return node;
}

function row(...children) {
  const node = element("div", "settings-row");
  node.append(...children);
  return node;
}

// An input of `type` inside its label, so that the text names it and a click on the text works it.
function labelled(type, text) {
  const label = element("label", "settings-choice");
  const input = element("input");
  input.type = type;
  label.append(input, text);
  return [label, input];
}
