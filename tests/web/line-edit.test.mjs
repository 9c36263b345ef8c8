// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { EditorState } from "../../web/assets/codemirror.js";
import { lineEdit } from "../../web/assets/line-edit.js";

test("an edit is the lines it touched, before and after", () => {
  const doc = "1\n2\n3\n4";
  const cases = [
    ["typing in a line", { from: 2, insert: "0" }, { start: 1, removed: 1, lines: ["02"] }],
    ["a new line", { from: 3, insert: "\nx" }, { start: 1, removed: 1, lines: ["2", "x"] }],
    ["two lines joined", { from: 3, to: 4 }, { start: 1, removed: 2, lines: ["23"] }],
    ["a paste over lines 2 to 3", { from: 2, to: 5, insert: "a\nb\nc" }, { start: 1, removed: 2, lines: ["a", "b", "c"] }],
    ["changes in lines 1 and 4", [{ from: 0, insert: "9" }, { from: 7, insert: "9" }], { start: 0, removed: 4, lines: ["91", "2", "3", "49"] }],
    ["everything replaced", { from: 0, to: 7, insert: "" }, { start: 0, removed: 4, lines: [""] }],
  ];
  for (const [what, changes, expected] of cases) {
    const tr = EditorState.create({ doc }).update({ changes });
    assert.deepEqual(lineEdit(tr.changes, tr.startState.doc, tr.state.doc), expected, what);
  }
});
