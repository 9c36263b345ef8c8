// SPDX-License-Identifier: MIT
// The editor: a text area whose own text is transparent, and a mirror layer that draws each line with its
// result on the line's last visual row. Both share font, padding and wrapping, so rows line up exactly.

import { element } from "./dom.js";
import { createResultPill } from "./result-pill.js";

const RESULT_SHARE = 0.25;
const RESULT_MIN = 100;
const RESULT_MAX = 300;

export class MultiEditor {
  constructor({ onText, onCopy, onHint }) {
    this.pillHandlers = { onCopy, onHint };
    this.element = element("div", "editor");
    this.input = element("textarea", "editor-input");
    this.input.spellcheck = false;
    this.input.setAttribute("autocomplete", "off");
    this.input.setAttribute("autocapitalize", "off");
    this.input.setAttribute("aria-label", "Calculations, one per line");
    this.mirror = element("div", "editor-mirror");
    this.mirror.setAttribute("aria-hidden", "true");
    this.lines = element("div", "editor-lines");
    this.mirror.append(this.lines);
    this.element.append(this.input, this.mirror);
    this.results = [];

    this.input.addEventListener("input", () => {
      // Drawn at once: the text area's own text is invisible.
      this.render();
      onText(this.input.value);
    });
    this.input.addEventListener("scroll", () => this.followScroll());
    new ResizeObserver(([entry]) => this.fitResultColumn(entry.contentRect.width)).observe(this.element);
  }

  show(text, results) {
    if (this.input.value !== text) this.input.value = text;
    this.results = results;
    this.render();
  }

  focus() {
    this.input.focus();
  }

  render() {
    const texts = this.input.value.split("\n");
    const blocks = this.lines.children;
    while (blocks.length > texts.length) this.lines.lastChild.remove();
    while (blocks.length < texts.length) this.lines.append(this.createBlock());
    texts.forEach((text, i) => {
      const block = blocks[i];
      // An empty line still needs its row.
      setText(block.firstChild, text || " ");
      const pill = block.lastChild.firstChild;
      const result = this.results[i] ?? "";
      setText(pill, result);
      pill.hidden = result === "";
    });
    this.followScroll();
  }

  createBlock() {
    const block = element("div", "editor-line");
    const cell = element("span", "editor-result");
    cell.append(createResultPill(this.pillHandlers));
    block.append(element("span", "editor-text"), cell);
    return block;
  }

  followScroll() {
    this.mirror.scrollTop = this.input.scrollTop;
    this.mirror.scrollLeft = this.input.scrollLeft;
  }

  fitResultColumn(width) {
    const column = Math.min(RESULT_MAX, Math.max(RESULT_MIN, width * RESULT_SHARE));
    this.element.style.setProperty("--result-width", `${column}px`);
    this.followScroll();
  }
}

function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}
