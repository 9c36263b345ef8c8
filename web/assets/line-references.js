// SPDX-License-Identifier: MIT
// "line 3" in a note is the value of the document's third line. When lines are inserted or removed above the
// line a reference names, the reference is renumbered so that it keeps naming the same line, in the same
// transaction as the change, so that one undo takes back both.

import { EditorState } from "./codemirror.js";

// The spellings the engine reads: "line 3", "Line 3", "line3"; not "line 3rd" or "line 3.5".
const REFERENCE = /\bline ?(\d+)(?!\w|\.\d)/gi;

function breaks(text) {
  let count = 0;
  for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) count++;
  return count;
}

// Where each line of `text` (numbered from 1) is after `change` replaced text[from, to) with `insert`: a line
// that began before the change keeps its number, one that began after it moves by the line breaks the change
// added or took away, and one whose beginning the change removed is gone (null).
export function lineMoves(text, { from, to, insert }) {
  const shift = breaks(insert) - breaks(text.slice(from, to));
  const starts = [0];
  for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) starts.push(at + 1);
  return (line) => {
    const start = starts[line - 1];
    if (start === undefined || start < from) return line;
    return start >= to ? line + shift : null;
  };
}

// The edits that renumber the references in `text` after `change`, as { from, to, insert } in the changed
// document, in order. A reference the change touches (just typed or pasted) is left as written, and so is
// one to a line the change removed: no line stands for it any more.
export function lineReferenceEdits(text, change) {
  const movedTo = lineMoves(text, change);
  const growth = change.insert.length - (change.to - change.from);
  const edits = [];
  for (const match of text.matchAll(REFERENCE)) {
    const start = match.index;
    const end = start + match[0].length;
    const touched = change.from === change.to ? start < change.from && change.from < end : start < change.to && change.from < end;
    if (touched) continue;
    const line = Number(match[1]);
    const moved = movedTo(line);
    if (moved === null || moved === line) continue;
    const digits = end - match[1].length;
    const at = start < change.from ? digits : digits + growth;
    edits.push({ from: at, to: at + match[1].length, insert: String(moved) });
  }
  return edits;
}

// The editor's side: a typed, pasted or deleted change that adds or removes line breaks renumbers the
// references after it. Undo and redo restore what they recorded, and text the page put in is left as it is.
export const lineReferenceRenumbering = EditorState.transactionFilter.of((tr) => {
  if (!tr.docChanged || !(tr.isUserEvent("input") || tr.isUserEvent("delete"))) return tr;
  const ranges = [];
  tr.changes.iterChanges((from, to, _fromB, _toB, inserted) => ranges.push({ from, to, insert: inserted.toString() }));
  if (ranges.length !== 1) return tr;
  const [change] = ranges;
  const before = tr.startState.doc;
  if (breaks(change.insert) === before.lineAt(change.to).number - before.lineAt(change.from).number) return tr;
  const edits = lineReferenceEdits(before.toString(), change);
  return edits.length === 0 ? tr : [tr, { changes: edits, sequential: true }];
});
