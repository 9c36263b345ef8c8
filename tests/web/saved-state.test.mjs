// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { parseSavedState, savedStateJson } from "../../web/assets/saved-state.js";

test("a saved state comes back as it was written", () => {
  const json = savedStateJson({
    text: "1 + 1\n€ 5",
    highPrecision: true,
    position: { x: 10, y: 20 },
    size: { width: 300, height: 250 },
  });
  assert.deepEqual(parseSavedState(json), {
    text: "1 + 1\n€ 5",
    highPrecision: true,
    rect: { x: 10, y: 20, width: 300, height: 250 },
  });
});

test("the window rectangle needs both position and size", () => {
  for (const window of [undefined, { position: { x: 1, y: 2 } }, { size: { width: 3, height: 4 } }, { position: "1,2", size: {} }]) {
    assert.equal(parseSavedState(JSON.stringify({ text: "x", window })).rect, null, JSON.stringify(window));
  }
});

test("text that is not a state object is refused", () => {
  for (const json of ["", "{", "null", "[]", "42", '"text"']) {
    assert.throws(() => parseSavedState(json), JSON.stringify(json));
  }
});

test("a lone surrogate half is saved as U+FFFD, since the file is UTF-8", () => {
  const json = savedStateJson({ text: "a\ud800b", highPrecision: false, position: { x: 0, y: 0 }, size: { width: 1, height: 1 } });
  assert.equal(parseSavedState(json).text, "a\ufffdb");
});
