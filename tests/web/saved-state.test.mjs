// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { parseSavedState, savedStateJson } from "../../web/assets/saved-state.js";

test("a saved state comes back as it was written", () => {
  const json = savedStateJson({
    text: "1 + 1\n€ 5",
    highPrecision: true,
    numberFormat: "comma",
    groupDigits: false,
    position: { x: 10, y: 20 },
    size: { width: 300, height: 250 },
  });
  assert.deepEqual(parseSavedState(json), {
    text: "1 + 1\n€ 5",
    highPrecision: true,
    numberFormat: "comma",
    groupDigits: false,
    rect: { x: 10, y: 20, width: 300, height: 250 },
  });
});

test("a state from before the settings, or with settings it does not know, gets the defaults", () => {
  for (const settings of [{}, { numberFormat: "arabic", groupDigits: "no" }, { numberFormat: null, groupDigits: 0 }]) {
    const { numberFormat, groupDigits } = parseSavedState(JSON.stringify({ text: "", ...settings }));
    assert.deepEqual({ numberFormat, groupDigits }, { numberFormat: "system", groupDigits: true }, JSON.stringify(settings));
  }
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
  const json = savedStateJson({ text: "a\ud800b", highPrecision: false, numberFormat: "system", groupDigits: true, position: { x: 0, y: 0 }, size: { width: 1, height: 1 } });
  assert.equal(parseSavedState(json).text, "a\ufffdb");
});
