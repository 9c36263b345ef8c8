// The editor's own keys. Undo and redo reach the text area's native history through the editing
// commands: WebKitGTK on GTK 3 binds no key to them. Tab and Shift+Tab indent and outdent instead of
// leaving the editor; after Escape, the next Tab moves the focus on as usual.

import { indent, outdent } from "./indentation.js";

const MODIFIERS = new Set(["Shift", "Control", "Alt", "Meta"]);

export function bindEditingKeys(input) {
  let tabLeaves = false;
  input.addEventListener("keydown", (event) => {
    const command = historyCommand(event);
    if (command) {
      event.preventDefault();
      document.execCommand(command);
      return;
    }
    if (event.key === "Escape") {
      tabLeaves = true;
      return;
    }
    // Shift on its way to Shift+Tab keeps Escape's effect.
    if (MODIFIERS.has(event.key)) return;
    const leave = tabLeaves;
    tabLeaves = false;
    // With Shift, GTK reports the key as ISO_Left_Tab, which WebKit leaves unidentified: its place tells.
    const tab = event.key === "Tab" || event.code === "Tab";
    if (!tab || event.ctrlKey || event.altKey || event.metaKey || leave) return;
    event.preventDefault();
    const { value, selectionStart, selectionEnd } = input;
    const edit = (event.shiftKey ? outdent : indent)(value, selectionStart, selectionEnd);
    if (edit) replace(input, edit);
  });
  input.addEventListener("blur", () => (tabLeaves = false));
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo. Letters are read from the layout when it has Latin
// letters and from the key's place otherwise.
export function historyCommand({ key, code, ctrlKey, shiftKey, altKey, metaKey }) {
  if (!ctrlKey || altKey || metaKey) return null;
  const letter = /^[a-z]$/i.test(key) ? key.toLowerCase() : (/^Key([A-Z])$/.exec(code)?.[1].toLowerCase() ?? "");
  if (letter === "z") return shiftKey ? "redo" : "undo";
  if (letter === "y" && !shiftKey) return "redo";
  return null;
}

// Through the editing commands, so the change is one step of the native history.
function replace(input, { from, to, text, selection }) {
  input.setSelectionRange(from, to);
  if (text === "") document.execCommand("delete");
  else document.execCommand("insertText", false, text);
  input.setSelectionRange(...selection);
}
