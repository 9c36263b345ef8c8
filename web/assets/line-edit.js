// SPDX-License-Identifier: MIT
// The lines an editor transaction replaced, read from its change set rather than from the whole text, so that
// telling the calculation client costs the same in a long document as in a short one.

// {start, removed, lines}: lines [start, start + removed) of the document before gave way to `lines`.
export function lineEdit(changes, before, after) {
  let fromA = Infinity;
  let toA = -1;
  let toB = -1;
  changes.iterChangedRanges((changeFromA, changeToA, _fromB, changeToB) => {
    fromA = Math.min(fromA, changeFromA);
    toA = Math.max(toA, changeToA);
    toB = Math.max(toB, changeToB);
  });
  // Everything before the first change is the same in both documents, so its line starts both spans.
  const first = before.lineAt(fromA).number;
  const last = after.lineAt(toB).number;
  const lines = [];
  for (let number = first; number <= last; number++) lines.push(after.line(number).text);
  return { start: first - 1, removed: before.lineAt(toA).number - first + 1, lines };
}
