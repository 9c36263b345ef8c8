// SPDX-License-Identifier: MIT
// Draws, on the lines in view only, each line's result at its end (the stylesheet puts it on the line's last
// visual row, right-aligned) and its tokens in their kind's colour; what is out of view costs nothing.

import { Decoration, RangeSetBuilder, ViewPlugin, WidgetType } from "./codemirror.js";
import { lineResults } from "./line-results.js";
import { createResultPill } from "./result-pill.js";

// The kinds the engine reports; each has its colour in the stylesheet as .tok-<kind>.
export const TOKEN_KINDS = ["number", "unit", "currency", "operator", "function", "variable", "date", "comment", "label"];
const marks = Object.fromEntries(TOKEN_KINDS.map((kind) => [kind, Decoration.mark({ class: `tok-${kind}` })]));

class ResultWidget extends WidgetType {
  constructor(value, handlers) {
    super();
    this.value = value;
    this.handlers = handlers;
  }

  eq(other) {
    return other.value === this.value;
  }

  toDOM() {
    const cell = document.createElement("span");
    cell.className = "editor-result";
    const pill = createResultPill(this.handlers);
    pill.textContent = this.value;
    cell.append(pill);
    return cell;
  }

  // The pill handles its own pointer; the editor leaves the caret where it is.
  ignoreEvent() {
    return true;
  }
}

// Why a line has no result ("kg and m cannot be added"), quietly after the line's text, where it wraps with
// the line instead of being cut short in the result column; nothing to copy.
class HintWidget extends WidgetType {
  constructor(hint) {
    super();
    this.hint = hint;
  }

  eq(other) {
    return other.hint === this.hint;
  }

  toDOM() {
    const hint = document.createElement("span");
    hint.className = "line-hint";
    hint.textContent = this.hint;
    return hint;
  }
}

// The engine counts a line's bytes of UTF-8; the editor counts UTF-16 code units.
export function utf16Position(text) {
  if (/^[\x00-\x7f]*$/.test(text)) return (bytes) => bytes;
  const unitAt = [];
  for (let i = 0; i < text.length; i++) {
    const code = text.codePointAt(i);
    const bytes = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    for (let b = 0; b < bytes; b++) unitAt.push(i);
    if (code >= 0x10000) i++;
  }
  return (bytes) => (bytes >= unitAt.length ? text.length : unitAt[bytes]);
}

function decorate(view, handlers) {
  const { values, tokens, hints } = view.state.field(lineResults);
  const builder = new RangeSetBuilder();
  let next = 0;
  for (const { from, to } of view.visibleRanges) {
    for (let pos = Math.max(from, next); pos <= to; pos = next) {
      const line = view.state.doc.lineAt(pos);
      next = line.to + 1;
      const index = line.number - 1;
      const position = utf16Position(line.text);
      for (const [start, end, kind] of tokens.at(index) ?? []) {
        const a = line.from + Math.min(position(start), line.length);
        const b = line.from + Math.min(position(end), line.length);
        if (b > a && marks[kind]) builder.add(a, b, marks[kind]);
      }
      const value = values.at(index);
      const hint = hints.at(index);
      const widget = value ? new ResultWidget(value, handlers) : hint ? new HintWidget(hint) : null;
      if (widget) builder.add(line.to, line.to, Decoration.widget({ widget, side: 1 }));
    }
  }
  return builder.finish();
}

export function lineDecorations(handlers) {
  return ViewPlugin.fromClass(
    class {
      constructor(view) {
        this.decorations = decorate(view, handlers);
      }

      update(update) {
        const moved = update.docChanged || update.viewportChanged;
        if (moved || update.startState.field(lineResults) !== update.state.field(lineResults)) {
          this.decorations = decorate(update.view, handlers);
        }
      }
    },
    { decorations: (plugin) => plugin.decorations },
  );
}
