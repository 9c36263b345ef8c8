// SPDX-License-Identifier: MIT
// The editor's own keys: typed characters, Enter as typing, Tab and Shift+Tab indenting instead of leaving the editor (after
// Escape, the next Tab moves the focus on, as the editing component does for any bound Tab), undo and redo
// (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y), and find and replace (Ctrl+F, Ctrl+H).

import {
  EditorView,
  defaultKeymap,
  historyKeymap,
  keymap,
  openSearchPanel,
  searchKeymap,
  simplifySelection,
} from "./codemirror.js";
import { indent, outdent } from "./indentation.js";

function type(view, text) {
  view.dispatch(view.state.update(view.state.replaceSelection(text), { scrollIntoView: true, userEvent: "input.type" }));
  return true;
}

// A new line is typing, so it ends the step it finishes (see undo-steps.js) rather than starting a step of
// its own.
const newLine = (view) => type(view, "\n");

// A typed character goes in as the editor's own change rather than the browser's, which the editor reads back
// from the page: that cost each keystroke some 3 ms more before its result could be drawn. What an input
// method composes is left to the browser.
export const typedText = EditorView.domEventHandlers({
  beforeinput(event, view) {
    if (event.inputType !== "insertText" || !event.data || event.isComposing || view.composing) return false;
    event.preventDefault();
    return type(view, event.data);
  },
});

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
