// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { EditorSelection, EditorState, Transaction, undo } from "../../web/assets/codemirror.js";
import { PAUSE_MS, undoSteps } from "../../web/assets/undo-steps.js";

// A document edited by a script of [time in ms (since some real moment: the history tells a fresh step by
// a time of 0), user event, text to put over the selection or [from, to] to
// select], answering the texts that undoing step by step leaves.
function undoSteps_(script, doc = "") {
  let state = EditorState.create({ doc, selection: EditorSelection.cursor(doc.length), extensions: undoSteps });
  for (const [time, userEvent, what] of script) {
    const transaction = Array.isArray(what)
      ? { selection: EditorSelection.range(...what), userEvent }
      : { ...state.replaceSelection(what), userEvent };
    state = state.update({ ...transaction, annotations: Transaction.time.of(Date.UTC(2026, 0, 1) + time) }).state;
  }
  const texts = [state.doc.toString()];
  while (undo({ state, dispatch: (tr) => (state = tr.state) })) texts.push(state.doc.toString());
  return texts;
}

const typed = (start, text, userEvent = "input.type") => [...text].map((c, i) => [start + i * 50, userEvent, c]);

test("undo steps as a native editor takes them", () => {
  const cases = [
    ["typing without a pause is one step", typed(0, "abc"), ["abc", ""]],
    ["a pause starts a new step", [...typed(0, "ab"), ...typed(100 + PAUSE_MS, "cd")], ["abcd", "ab", ""]],
    ["a new line ends its step", typed(0, "1\n2"), ["1\n2", "1\n", ""]],
    ["a paste is its own step", [...typed(0, "a"), [60, "input.paste", "10\n20"], ...typed(70, "b")],
      ["a10\n20b", "a10\n20", "a", ""]],
    ["so is a cut", [...typed(0, "abc"), [200, "select", [0, 3]], [210, "delete.cut", ""], ...typed(220, "x")],
      ["x", "", "abc", ""]],
    ["and a deleted selection", [...typed(0, "abc"), [200, "select", [1, 3]], [210, "delete.selection", ""]],
      ["a", "abc", ""]],
    ["typing over a selection takes it back first", [[0, "select", [0, 3]], ...typed(10, "xy")], ["xy", "abc"]],
    ["an indentation is its own step", [...typed(0, "a"), [60, "input.indent", "    "], ...typed(70, "b")],
      ["a    b", "a    ", "a", ""]],
  ];
  for (const [what, script, expected] of cases) {
    const doc = what.startsWith("typing over") ? "abc" : "";
    assert.deepEqual(undoSteps_(script, doc), expected, what);
  }
});
