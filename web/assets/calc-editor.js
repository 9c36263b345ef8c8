// SPDX-License-Identifier: MIT
// The editor: an editing component that keeps only the lines in view in the page, so that a keystroke costs
// the same in a long document as in a short one, with each line's result and tokens drawn over it.

import { Annotation, EditorSelection, EditorState, EditorView, drawSelection, redo, search, undo } from "./codemirror.js";
import { element } from "./dom.js";
import { editingKeys, typedText } from "./editing-keys.js";
import { lineDecorations } from "./line-decorations.js";
import { lineEdit } from "./line-edit.js";
import { NO_LINES } from "./line-list.js";
import { lineReferenceRenumbering } from "./line-references.js";
import { lineResults, setLineResults } from "./line-results.js";
import { resultColumn } from "./result-column.js";
import { undoSteps } from "./undo-steps.js";

const RESULT_SHARE = 0.25;
const RESULT_MIN = 100;
const RESULT_MAX = 300;
export const EDITOR_NAME = "Calculations, one per line";
// Marks the text the page put in: the app has it already, so it is no edit to report.
const fromPage = Annotation.define();

export class CalcEditor {
  // `onEdit(edit)` hears each edit as the lines it replaced (see line-edit.js); `text()` reads the whole document.
  constructor({ onEdit, onCopy, onHint }) {
    this.element = element("div", "editor");
    // The result of the line being edited, for screen readers.
    this.announcer = element("div", "visually-hidden");
    this.announcer.setAttribute("aria-live", "polite");
    this.onEdit = onEdit;
    // The text `show` last put in: the editor's own edits never come back through it.
    this.shown = "";
    // The note whose text the editor holds (the app's count of notes opened).
    this.opened = 0;
    this.results = null;
    this.announced = null;
    // Set when the text is replaced, until the user scrolls, clicks or types: the window may still be
    // taking its size, and the caret's line should stay in view meanwhile.
    this.revealCaret = false;
    this.extensions = [
      EditorView.lineWrapping,
      EditorView.contentAttributes.of({ "aria-label": EDITOR_NAME, spellcheck: "false", autocapitalize: "off" }),
      EditorState.tabSize.of(4),
      drawSelection(),
      undoSteps,
      search({ top: true }),
      editingKeys,
      typedText,
      lineResults,
      lineReferenceRenumbering,
      lineDecorations(),
      resultColumn({ onCopy, onHint }),
      EditorView.updateListener.of((update) => this.updated(update)),
      EditorView.domEventHandlers({
        keydown: () => void (this.revealCaret = false),
        mousedown: () => void (this.revealCaret = false),
        wheel: () => void (this.revealCaret = false),
      }),
    ];
    this.view = new EditorView({ state: this.createState(""), parent: this.element });
    this.element.append(this.announcer);
    new ResizeObserver(([entry]) => this.fitResultColumn(entry.contentRect.width)).observe(this.element);
  }

  createState(text) {
    return EditorState.create({ doc: text, selection: EditorSelection.cursor(text.length), extensions: this.extensions });
  }

  updated(update) {
    const reported = !update.transactions.some((tr) => tr.annotation(fromPage));
    if (update.docChanged && reported) this.onEdit(lineEdit(update.changes, update.startState.doc, update.state.doc));
    if (update.selectionSet || update.docChanged) this.announce();
  }

  text() {
    return this.view.state.doc.toString();
  }

  // Results are drawn only when they are new: the ones already shown belong to their lines, which an edit
  // may have moved since they were calculated. `text` replaces the document only when it is new: another note
  // (`opened` counts them) comes with a fresh history; the open note read again from its file (another
  // program's change) keeps its undo steps and the caret where the change leaves it.
  show(text, results, tokens = NO_LINES, hints = NO_LINES, opened = 0) {
    if (text !== this.shown || opened !== this.opened) {
      this.shown = text;
      const current = this.text();
      if (opened === this.opened && current !== "" && text !== current) {
        this.view.dispatch({ changes: differingStretch(current, text), annotations: fromPage.of(true) });
      } else if (text !== current || opened !== this.opened) {
        this.view.setState(this.createState(text));
        this.results = null;
        this.revealCaret = true;
        this.scrollToCaret();
      }
      this.opened = opened;
    }
    if (results !== this.results) {
      this.results = results;
      this.view.dispatch({ effects: setLineResults.of({ values: results, tokens, hints }) });
      this.announce();
    }
  }

  focus() {
    this.view.focus();
  }

  // "undo" or "redo", as the context menu asks.
  history(command) {
    (command === "redo" ? redo : undo)(this.view);
  }

  scrollToCaret() {
    this.view.dispatch({ effects: EditorView.scrollIntoView(this.view.state.selection.main.head, { y: "nearest" }) });
  }

  // The caret line's result, said once when it changes.
  announce() {
    const { state } = this.view;
    const line = state.doc.lineAt(state.selection.main.head).number;
    const { values, hints } = state.field(lineResults);
    const value = values.at(line - 1) ?? "";
    const hint = hints.at(line - 1) ?? "";
    const text = value || (hint ? `No result: ${hint}` : "");
    if (text === this.announced) return;
    this.announced = text;
    this.announcer.textContent = text;
  }

  fitResultColumn(width) {
    const column = Math.min(RESULT_MAX, Math.max(RESULT_MIN, width * RESULT_SHARE));
    this.element.style.setProperty("--result-width", `${column}px`);
    this.view.requestMeasure();
    if (this.revealCaret) this.scrollToCaret();
  }
}

// The one change that turns `before` into `after`: the stretch between their common start and common end.
export function differingStretch(before, after) {
  let from = 0;
  const shorter = Math.min(before.length, after.length);
  while (from < shorter && before[from] === after[from]) from++;
  let end = 0;
  while (end < shorter - from && before[before.length - 1 - end] === after[after.length - 1 - end]) end++;
  return { from, to: before.length - end, insert: after.slice(from, after.length - end) };
}
