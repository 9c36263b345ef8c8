// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { indent, outdent } from "../../web/assets/indentation.js";

// Applies an edit to the text, marking the selection after it with [ and ].
function apply(text, edit) {
  if (edit === null) return null;
  const after = text.slice(0, edit.from) + edit.text + text.slice(edit.to);
  const [start, end] = edit.selection;
  return after.slice(0, start) + "[" + after.slice(start, end) + "]" + after.slice(end);
}

// The selection is written into the text as [ and ].
function run(change, marked) {
  const start = marked.indexOf("[");
  const end = marked.indexOf("]") - 1;
  const text = marked.replace("[", "").replace("]", "");
  return apply(text, change(text, start, end));
}

test("Tab indents", () => {
  const cases = [
    // A caret goes on to the next tab stop.
    ["1 +[] 2", "1 + [] 2"],
    ["[]x", "    []x"],
    ["ab\n12345[]", "ab\n12345   []"],
    // A selection within a line is replaced, as typing would.
    ["1 [+] 2", "1   [] 2"],
    // A selection over lines indents each line it touches, and then covers them.
    ["a\nb[c\nd]e\nf", "a\n[    bc\n    de]\nf"],
    // Not the line it ends at the start of.
    ["[a\nb\n]c", "[    a\n    b]\nc"],
  ];
  for (const [before, after] of cases) assert.equal(run(indent, before), after, before);
});

test("Shift+Tab outdents", () => {
  const cases = [
    ["    x[]", "x[]"],
    ["      x[]", "  x[]"],
    ["\tx[]", "x[]"],
    ["  []x", "[]x"],
    ["[    a\n  b\nc]", "[a\nb\nc]"],
    // Nothing to take away: nothing changes.
    ["a\nb[]", null],
    ["[a\nb]", null],
  ];
  for (const [before, after] of cases) assert.equal(run(outdent, before), after, before);
});
