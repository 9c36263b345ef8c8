// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { TOKEN_KINDS } from "../../web/assets/line-decorations.js";

const css = readFileSync(new URL("../../web/assets/index-b8ab4631.css", import.meta.url), "utf8");
const BACKGROUND = "#212226";

// WCAG 2's relative luminance and contrast ratio.
function luminance(hex) {
  const channels = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255);
  const [r, g, b] = channels.map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
};

test("the page's background is the one the colours are checked on", () => {
  assert.match(css, new RegExp(`background: ${BACKGROUND};`));
});

test("every token kind has a colour of at least 4.5:1 on the background", () => {
  for (const kind of TOKEN_KINDS) {
    const colour = new RegExp(`\\.tok-${kind} \\{[^}]*color: (#[0-9a-f]{6});`).exec(css)?.[1];
    assert.ok(colour, `.tok-${kind} has a colour`);
    assert.ok(contrast(colour, BACKGROUND) >= 4.5, `.tok-${kind} ${colour}: ${contrast(colour, BACKGROUND).toFixed(2)}:1`);
  }
});
