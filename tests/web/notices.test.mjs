// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { noticesOf } from "../../web/assets/notices.js";

const quiet = { saveError: null, notice: null, updateError: null };

test("nothing to say shows nothing", () => {
  assert.deepEqual(noticesOf(quiet), []);
});

test("'Not saved' comes first and cannot be closed; the others can", () => {
  const shown = noticesOf({
    saveError: "The notes could not be written to /s/sumlet.json: No space left on device.",
    notice: "Your notes could not be read (it is empty), so they were kept as /s/sumlet.json.unreadable.",
    updateError: "the signature does not match the file",
  });
  assert.deepEqual(
    shown.map(({ key, title, closable }) => [key, title, closable === true]),
    [
      ["saveError", "Not saved", false],
      ["notice", "", true],
      ["updateError", "Update failed", true],
    ],
  );
  assert.equal(shown[0].text, "The notes could not be written to /s/sumlet.json: No space left on device.");
});

test("a close held back offers to close without saving", () => {
  const [notSaved] = noticesOf({ ...quiet, saveError: "No space left on device.", closeHeld: true });
  assert.equal(notSaved.action, "Close without saving");
  assert.equal(noticesOf({ ...quiet, saveError: "No space left on device." })[0].action, undefined);
});
