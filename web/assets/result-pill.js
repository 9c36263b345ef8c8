// SPDX-License-Identifier: MIT
// A result beside its line: pointing at it offers a copy, pressing shifts it, releasing copies it.

import { element } from "./dom.js";

export function createResultPill({ onCopy, onHint }) {
  const pill = element("span", "result");
  const release = () => pill.classList.remove("pressed");
  pill.addEventListener("mouseenter", () => {
    // A result too wide for its column is cut short; the tooltip shows it whole.
    pill.title = pill.scrollWidth > pill.clientWidth ? pill.textContent : "";
    onHint("Tap to copy");
  });
  pill.addEventListener("mouseleave", () => {
    release();
    onHint(null);
  });
  pill.addEventListener("mousedown", (event) => {
    // Keeps the caret in the editor.
    event.preventDefault();
    if (event.button === 0) pill.classList.add("pressed");
  });
  pill.addEventListener("mouseup", (event) => {
    if (event.button !== 0 || !pill.classList.contains("pressed")) return;
    release();
    onCopy(pill.textContent);
  });
  return pill;
}
