// SPDX-License-Identifier: MIT
// The editor: a text area whose own text is transparent, and a mirror layer that draws each line with its
// result on the line's last visual row. Both share font, padding, wrapping and scroll bar, so rows line
// up exactly.

import { element } from "./dom.js";
import { bindEditingKeys } from "./editing-keys.js";
import { EditorRows } from "./editor-rows.js";
import { createResultPill } from "./result-pill.js";

const RESULT_SHARE = 0.25;
const RESULT_MIN = 100;
const RESULT_MAX = 300;

export class MultiEditor {
  constructor({ onText, onCopy, onHint }) {
    this.element = element("div", "editor");
    this.input = element("textarea", "editor-input");
    this.input.spellcheck = false;
    this.input.setAttribute("autocomplete", "off");
    this.input.setAttribute("autocapitalize", "off");
    this.input.setAttribute("aria-label", "Calculations, one per line");
    this.mirror = element("div", "editor-mirror");
    this.mirror.setAttribute("aria-hidden", "true");
    const lines = element("div", "editor-lines");
    this.mirror.append(lines);
    this.element.append(this.input, this.mirror);
    this.rows = new EditorRows(lines, {
      createRow: () => createRow({ onCopy, onHint }),
      createChunk: () => element("div", "editor-chunk"),
    });
    this.results = null;
    this.scrollQueued = false;
    // Set when the text is replaced, until the user scrolls, clicks or types: the window may still be
    // taking its size, and the caret's line should stay in view meanwhile.
    this.revealCaret = false;
    for (const name of ["keydown", "mousedown", "wheel"]) {
      this.input.addEventListener(name, () => (this.revealCaret = false), { passive: true });
    }

    this.input.addEventListener("input", () => {
      const text = this.input.value;
      // Drawn at once: the text area's own text is invisible.
      this.rows.setTexts(text.split("\n"));
      this.queueScroll();
      onText(text);
    });
    bindEditingKeys(this.input);
    this.input.addEventListener("scroll", () => this.followScroll());
    new ResizeObserver(([entry]) => this.fitResultColumn(entry.contentRect.width)).observe(this.element);
  }

  // Results are drawn only when they are new: the ones already shown belong to their rows, which an
  // edit may have moved since they were calculated.
  show(text, results) {
    const replaced = this.input.value !== text;
    if (replaced) this.replaceKeepingCaretLine(text);
    if (replaced || this.rows.length === 0) this.rows.setTexts(text.split("\n"));
    if (results !== this.results) {
      this.results = results;
      this.rows.setResults(results);
    }
    if (replaced) {
      this.revealCaret = true;
      this.scrollToCaret();
    }
  }

  focus() {
    this.input.focus();
  }

  // Text read again from the note's file keeps the caret on its line, at that line's start.
  replaceKeepingCaretLine(text) {
    const before = this.input.value;
    const line = before.slice(0, this.input.selectionStart).split("\n").length - 1;
    this.input.value = text;
    if (before === "") return;
    const lines = text.split("\n").slice(0, line);
    const caret = Math.min(text.length, lines.reduce((sum, part) => sum + part.length + 1, 0));
    this.input.setSelectionRange(caret, caret);
  }

  // After the text is replaced the caret is at its end, which should be in view.
  scrollToCaret() {
    const caret = this.input.selectionEnd;
    const line = this.input.value.slice(0, caret).split("\n").length - 1;
    const row = this.rows.row(line)?.element;
    if (!row) return;
    // In the scrolled content's coordinates, which the mirror shares with the text area.
    const top = row.getBoundingClientRect().top - this.mirror.getBoundingClientRect().top + this.mirror.scrollTop;
    const bottom = top + row.offsetHeight;
    const style = getComputedStyle(this.input);
    const first = top - parseFloat(style.paddingTop);
    const last = bottom + parseFloat(style.paddingBottom) - this.input.clientHeight;
    if (first < this.input.scrollTop) this.input.scrollTop = first;
    else if (last > this.input.scrollTop) this.input.scrollTop = last;
    this.followScroll();
  }

  // Following the text area once a frame reads its layout once, however many changes came before.
  queueScroll() {
    if (this.scrollQueued) return;
    this.scrollQueued = true;
    requestAnimationFrame(() => {
      this.scrollQueued = false;
      this.followScroll();
    });
  }

  followScroll() {
    if (this.mirror.scrollTop !== this.input.scrollTop) this.mirror.scrollTop = this.input.scrollTop;
    if (this.mirror.scrollLeft !== this.input.scrollLeft) this.mirror.scrollLeft = this.input.scrollLeft;
  }

  fitResultColumn(width) {
    const column = Math.min(RESULT_MAX, Math.max(RESULT_MIN, width * RESULT_SHARE));
    this.element.style.setProperty("--result-width", `${column}px`);
    if (this.revealCaret) this.scrollToCaret();
    this.followScroll();
  }
}

// One line of the mirror: its text, and its result in a pill on the line's last row.
function createRow(pillHandlers) {
  const block = element("div", "editor-line");
  const text = element("span", "editor-text");
  const cell = element("span", "editor-result");
  const pill = createResultPill(pillHandlers);
  pill.hidden = true;
  cell.append(pill);
  block.append(text, cell);
  return {
    element: block,
    // An empty line still needs its row.
    setText: (value) => (text.textContent = value || " "),
    setResult: (value) => {
      pill.textContent = value;
      pill.hidden = value === "";
    },
  };
}
