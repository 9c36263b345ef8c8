// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { EditorState } from "../../web/assets/codemirror.js";
import { LineList } from "../../web/assets/line-list.js";
import { lineResults, setLineResults } from "../../web/assets/line-results.js";

test("results move with their lines while new ones are on their way", () => {
  const doc = "1\n2\n3\n4";
  const values = ["1", "2", "3", "4"];
  const cases = [
    ["typing in a line keeps its result", { from: 3, insert: "0" }, ["1", "2", "3", "4"]],
    ["a new line after line 1", { from: 1, insert: "\n" }, ["1", null, "2", "3", "4"]],
    ["lines 2 and 3 joined", { from: 2, to: 5 }, ["1", "2", "4"]],
    ["three lines pasted over line 3", { from: 4, to: 5, insert: "a\nb\nc" }, ["1", "2", "3", null, null, "4"]],
    ["everything replaced", { from: 0, to: 7, insert: "9" }, ["1"]],
  ];
  for (const [what, changes, expected] of cases) {
    let state = EditorState.create({ doc, extensions: lineResults });
    const lists = { values: LineList.of(values), tokens: LineList.of(values.map(() => [])), hints: LineList.of(values.map(() => "")) };
    state = state.update({ effects: setLineResults.of(lists) }).state;
    state = state.update({ changes }).state;
    const field = state.field(lineResults);
    assert.deepEqual([...field.values], expected, what);
    assert.equal(field.tokens.length, expected.length, what);
  }
});
