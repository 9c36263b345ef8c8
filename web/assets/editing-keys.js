// SPDX-License-Identifier: MIT
// The editor's own keys: Enter as typing, Tab and Shift+Tab indenting instead of leaving the editor (after
// Escape, the next Tab moves the focus on, as the editing component does for any bound Tab), undo and redo
// (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y), and find and replace (Ctrl+F, Ctrl+H).

import { defaultKeymap, historyKeymap, keymap, openSearchPanel, searchKeymap, simplifySelection } from "./codemirror.js";
import { indent, outdent } from "./indentation.js";

// A new line is typing, so it ends the step it finishes (see undo-steps.js) rather than starting a step of
// its own.
function newLine(view) {
  view.dispatch(view.state.update(view.state.replaceSelection("\n"), { scrollIntoView: true, userEvent: "input.type" }));
  return true;
}

// Indentation works on the lines the selection touches only, however long the document.
export function indentation(change) {
  return (view) => {
    const { state } = view;
    const { from, to } = state.selection.main;
    const first = state.doc.lineAt(from).from;
    const last = state.doc.lineAt(to).to;
    const text = state.doc.sliceString(first, last);
    const edit = change(text, from - first, to - first);
    if (edit === null) return true;
    view.dispatch({
      changes: { from: first + edit.from, to: first + edit.to, insert: edit.text },
      selection: { anchor: first + edit.selection[0], head: first + edit.selection[1] },
      scrollIntoView: true,
      userEvent: change === indent ? "input.indent" : "delete.dedent",
    });
    return true;
  };
}

// Escape lets the next Tab move the focus on, whatever else it does: with a selection it also collapses it.
const TAB_LEAVES_MS = 2000;
function escape(view) {
  simplifySelection(view);
  view.setTabFocusMode(TAB_LEAVES_MS);
  return true;
}

// Ctrl+H opens the panel with the replacement field ready.
function openReplace(view) {
  openSearchPanel(view);
  view.dom.querySelector(".cm-search [name=replace]")?.focus();
  return true;
}

export const editingKeys = keymap.of([
  { key: "Enter", run: newLine },
  { key: "Tab", run: indentation(indent) },
  { key: "Shift-Tab", run: indentation(outdent) },
  { key: "Mod-h", run: openReplace, scope: "editor search-panel" },
  ...searchKeymap,
  { key: "Escape", run: escape },
  ...historyKeymap,
  ...defaultKeymap,
]);
