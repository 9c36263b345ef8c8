// SPDX-License-Identifier: MIT
// Each line's result and tokens, kept in the editor's state so that they move with their lines: an edit
// keeps the results of the lines it did not touch in place while the new ones are on their way.

import { StateEffect, StateField } from "./codemirror.js";
import { NO_LINES } from "./line-list.js";

// {values: results, tokens: [[from, to, kind], ...] of each line, hints}: LineLists by line index.
export const setLineResults = StateEffect.define();

const EMPTY = { values: NO_LINES, tokens: NO_LINES, hints: NO_LINES };

export const lineResults = StateField.define({
  create: () => EMPTY,
  update(value, tr) {
    for (const effect of tr.effects) if (effect.is(setLineResults)) return effect.value;
    return tr.docChanged ? mapLines(value, tr) : value;
  },
});

// The entries of the lines a change replaced give way to the new lines' entries: the first lines of a change
// keep theirs, lines it added have none, and every line after it moves with it.
function mapLines(entries, tr) {
  const spans = [];
  tr.changes.iterChanges((fromA, toA, fromB, toB) => {
    const first = tr.startState.doc.lineAt(fromA).number - 1;
    const removed = tr.startState.doc.lineAt(toA).number - first;
    const added = tr.state.doc.lineAt(toB).number - tr.state.doc.lineAt(fromB).number + 1;
    spans.push({ first, removed, added });
  });
  let { values, tokens, hints } = entries;
  // From the last, so that each change's line numbers still hold.
  for (const { first, removed, added } of spans.reverse()) {
    // A change within one line keeps every line where it was.
    if (removed === added) continue;
    const splice = (list) => {
      if (list.length <= first) return list;
      const kept = Math.min(removed, added);
      const fresh = [];
      for (let i = 0; i < kept; i++) fresh.push(list.at(first + i));
      for (let i = kept; i < added; i++) fresh.push(null);
      return list.splice(first, removed, fresh);
    };
    values = splice(values);
    tokens = splice(tokens);
    hints = splice(hints);
  }
  return values === entries.values ? entries : { values, tokens, hints };
}
