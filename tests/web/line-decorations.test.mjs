// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { utf16Position } from "../../web/assets/line-decorations.js";

test("the engine's byte offsets land on the editor's positions", () => {
  const cases = [
    ["5 inches in cm", [0, 2, 14], [0, 2, 14]],
    ["350 °F in °C", [0, 4, 7, 11, 14], [0, 4, 6, 10, 12]],
    ["€5 + 2", [0, 3, 4, 8], [0, 1, 2, 6]],
    ["😀 = 1", [0, 4, 7, 9], [0, 2, 5, 6]],
  ];
  for (const [text, bytes, units] of cases) {
    const position = utf16Position(text);
    assert.deepEqual(bytes.map(position), units, text);
  }
});
