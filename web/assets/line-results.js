// SPDX-License-Identifier: MIT
// Each line's result and tokens, kept in the editor's state so that they move with their lines: an edit
// keeps the results of the lines it did not touch in place while the new ones are on their way.

import { StateEffect, StateField } from "./codemirror.js";

// {values: [string per line], tokens: [[[from, to, kind], ...] per line], hints: [string per line]}; each by
// line index.
export const setLineResults = StateEffect.define();

const EMPTY = { values: [], tokens: [], hints: [] };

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
  let mapped = entries;
  // From the last, so that each change's line numbers still hold.
  for (const { first, removed, added } of spans.reverse()) {
    const splice = (list) => {
      if (list.length <= first) return list;
      const kept = list.slice(first, first + Math.min(removed, added));
      const fresh = new Array(Math.max(0, added - removed)).fill(null);
      return list.slice(0, first).concat(kept, fresh, list.slice(first + removed));
    };
    mapped = Object.fromEntries(Object.entries(mapped).map(([key, list]) => [key, splice(list)]));
  }
  return mapped;
}
