// SPDX-License-Identifier: MIT
// The notes' keys, wherever the focus is: Ctrl+B the list, Ctrl+N a new note, Ctrl+P or Ctrl+K the switcher,
// Ctrl+Shift+C the note with its results.

export function addNotesKeys({ toggleNotes, newNote, findNote, copyWithResults }) {
  const actions = { b: toggleNotes, n: newNote, p: findNote, k: findNote };
  document.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey) return;
    const key = event.key.toLowerCase();
    const action = event.shiftKey ? (key === "c" ? copyWithResults : null) : actions[key];
    if (!action) return;
    event.preventDefault();
    action();
  });
}
