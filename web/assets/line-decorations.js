// SPDX-License-Identifier: MIT
// Draws, on the lines in view only, each line's tokens in their kind's colour and, for a line without a result,
// why; what is out of view costs nothing. The results have a column of their own (result-column.js).

import { Decoration, RangeSetBuilder, ViewPlugin, WidgetType } from "./codemirror.js";
import { lineResults } from "./line-results.js";

// The kinds the engine reports; each has its colour in the stylesheet as .tok-<kind>.
export const TOKEN_KINDS = ["number", "unit", "currency", "operator", "function", "variable", "date", "comment", "label"];
const marks = Object.fromEntries(TOKEN_KINDS.map((kind) => [kind, Decoration.mark({ class: `tok-${kind}` })]));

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

function decorate(view) {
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
      const hint = hints.at(index);
      if (hint && !values.at(index)) builder.add(line.to, line.to, Decoration.widget({ widget: new HintWidget(hint), side: 1 }));
    }
  }
  return builder.finish();
}

export function lineDecorations() {
  return ViewPlugin.fromClass(
    class {
      constructor(view) {
        this.decorations = decorate(view);
      }

      update(update) {
        const moved = update.docChanged || update.viewportChanged;
        if (moved || update.startState.field(lineResults) !== update.state.field(lineResults)) {
          this.decorations = decorate(update.view);
        }
      }
    },
    { decorations: (plugin) => plugin.decorations },
  );
}
