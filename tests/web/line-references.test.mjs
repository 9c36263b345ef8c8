// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { EditorState, history, undo } from "../../web/assets/codemirror.js";
import { lineReferenceEdits, lineReferenceRenumbering } from "../../web/assets/line-references.js";

// The changed document with its references renumbered.
function renumberedText(text, change) {
  let changed = text.slice(0, change.from) + change.insert + text.slice(change.to);
  for (const edit of lineReferenceEdits(text, change).reverse()) {
    changed = changed.slice(0, edit.from) + edit.insert + changed.slice(edit.to);
  }
  return changed;
}

// A change given by the text around it: `before` is replaced by `after` at the first "|" in the document.
function edit(document, before, after) {
  const from = document.indexOf("|");
  const text = document.slice(0, from) + document.slice(from + 1);
  return renumberedText(text, { from, to: from + before.length, insert: after });
}

test("line references follow their line when lines are inserted or removed above it", () => {
  const cases = [
    // what, the document with the change's place marked, what it replaces, by what, the document after
    ["a line typed above", "|rent 900\nfood 300\nline 1 + line 2", "", "title\n", "title\nrent 900\nfood 300\nline 2 + line 3"],
    ["Enter at the start of a line", "a 1\n|b 2\nline 2", "", "\n", "a 1\n\nb 2\nline 3"],
    ["Enter at the end of a line keeps the lines above", "a 1|\nb 2\nline 1 * line 2", "", "\n", "a 1\n\nb 2\nline 1 * line 3"],
    ["Enter right after a reference", "a 1\nb 2\nx line 2|\nc 3\nline 4", "", "\n", "a 1\nb 2\nx line 2\n\nc 3\nline 5"],
    ["a line deleted above", "a 1\n|b 2\nc 3\nline 3 + line1", "b 2\n", "", "a 1\nc 3\nline 2 + line1"],
    ["lines joined", "a 1\nb 2|\nc 3\nLine3", "\n", "", "a 1\nb 2c 3\nLine2"],
    ["a reference to a removed line stays as written", "a 1\n|b 2\nc 3\nline 2", "b 2\n", "", "a 1\nc 3\nline 2"],
    ["a reference above the change, or to a line above it, stays", "line 1\na 1\n|b", "", "x\n", "line 1\na 1\nx\nb"],
    ["a pasted reference is taken as written", "a 1\n|b 2", "", "line 2\n", "a 1\nline 2\nb 2"],
    ["typing into a reference", "a 1\nb 2\nline 1|", "", "2", "a 1\nb 2\nline 12"],
    ["no reference: other words and numbers", "a 1\n|b\nlines 2, online 2, line 2nd, line 2.5", "", "\n", "a 1\n\nb\nlines 2, online 2, line 2nd, line 2.5"],
    ["several references on one line; one past the last line stays", "|x 1\ny 2\nline 1 + line 2 - line 10", "", "\n\n", "\n\nx 1\ny 2\nline 3 + line 4 - line 10"],
  ];
  for (const [what, document, before, after, expected] of cases) assert.equal(edit(document, before, after), expected, what);
});

test("the edits are given in the changed document, in order", () => {
  const text = "line 2\na\nline 3 and line 2";
  assert.deepEqual(lineReferenceEdits(text, { from: 0, to: 0, insert: "top\n" }), [
    { from: 9, to: 10, insert: "3" },
    { from: 18, to: 19, insert: "4" },
    { from: 29, to: 30, insert: "3" },
  ]);
});

test("in the editor, typing renumbers in the same step, and undo takes both back", () => {
  let state = EditorState.create({ doc: "rent 900\nfood 300\nline 1 + line 2", extensions: [history(), lineReferenceRenumbering] });
  state = state.update({ changes: { from: 0, insert: "title\n" }, userEvent: "input.type" }).state;
  assert.equal(state.doc.toString(), "title\nrent 900\nfood 300\nline 2 + line 3");
  // Text put in by the page (a note read again from its file) is left as written.
  const reloaded = state.update({ changes: { from: 0, insert: "x\n" } }).state;
  assert.equal(reloaded.doc.toString(), "x\ntitle\nrent 900\nfood 300\nline 2 + line 3");
  undo({ state, dispatch: (tr) => (state = tr.state) });
  assert.equal(state.doc.toString(), "rent 900\nfood 300\nline 1 + line 2");
});
