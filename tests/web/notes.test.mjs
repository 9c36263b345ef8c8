// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { NoteStore } from "../../web/assets/note-store.js";
import { matchingNotes } from "../../web/assets/notes-switcher.js";
import { App } from "../../web/assets/app.js";
import { fakeConsole, fakeShell, numberEngine } from "./fake-shell.mjs";

function store(answers) {
  const shell = fakeShell({ answers: { list_notes: [], ...answers } });
  const notices = [];
  return { shell, notices, notes: new NoteStore(shell.invoke, { onNotice: (notice) => notices.push(notice) }) };
}

test("loading gives the app the state with the open note's text in it", async () => {
  const { notes } = store({
    start_notes: { state: '{"note":"Trip.txt","highPrecision":true}', note: "Trip.txt", firstStart: false },
    read_note: { text: "Trip\n250", readOnly: null },
  });
  assert.deepEqual(JSON.parse(await notes.load()), { note: "Trip.txt", highPrecision: true, text: "Trip\n250" });
  assert.equal(notes.name, "Trip.txt");
});

test("saving writes the text to the note and the rest to the state file, and only changed text", async () => {
  const { shell, notes, notices } = store({
    start_notes: { state: "", note: "Untitled.txt", firstStart: false },
    read_note: { text: "", readOnly: null },
    save_note: ({ text }) => ({ name: "Rent.txt", conflict: text.includes("both") ? "Rent (conflict).txt" : null }),
  });
  await notes.load();
  await notes.save(JSON.stringify({ text: "Rent\n1200", highPrecision: false }));
  await notes.save(JSON.stringify({ text: "Rent\n1200", highPrecision: true }));
  assert.deepEqual(shell.named("save_note"), [{ name: "Untitled.txt", text: "Rent\n1200" }]);
  assert.deepEqual(shell.named("save_state").map(({ json }) => JSON.parse(json)), [
    { highPrecision: false, note: "Rent.txt" },
    { highPrecision: true, note: "Rent.txt" },
  ]);
  await notes.save(JSON.stringify({ text: "Rent\nboth" }));
  assert.match(notices[0], /Rent \(conflict\)\.txt/);
});

test("a read-only note is never saved, and says why", async () => {
  const { shell, notes, notices } = store({
    start_notes: { state: "", note: "latin1.txt", firstStart: false },
    read_note: { text: "caf\uFFFD", readOnly: "“latin1.txt” is not UTF-8 text" },
  });
  await notes.load();
  await notes.save(JSON.stringify({ text: "typed" }));
  assert.deepEqual(shell.named("save_note"), []);
  assert.deepEqual(notices, ["“latin1.txt” is not UTF-8 text"]);
});

test("a change on disk reloads the open note only when nothing is unsaved", async () => {
  let onDisk = "A\n1";
  const { notes } = store({
    start_notes: { state: "", note: "A.txt", firstStart: false },
    read_note: () => ({ text: onDisk, readOnly: null }),
  });
  await notes.load();
  onDisk = "A\n2";
  assert.equal(await notes.changed({ name: "B.txt", change: "changed" }, () => "A\n1"), null);
  assert.equal(await notes.changed({ name: "A.txt", change: "changed" }, () => "A\n1 typed"), null);
  assert.equal(await notes.changed({ name: "A.txt", change: "changed" }, () => "A\n1"), "A\n2");
});

// A save reads the text and the open note's name together; it may still be on its way when another note opens.
test("a note's text is never saved into the note opened after it was read", async () => {
  const { shell, notes } = store({
    start_notes: { state: "", note: "A.txt", firstStart: false },
    read_note: ({ name }) => ({ text: name === "A.txt" ? "A" : "B", readOnly: null }),
    save_note: ({ name }) => ({ name, conflict: null }),
  });
  await notes.load();
  const readWith = notes.name;
  notes.open("B.txt", await notes.read("B.txt"));
  await notes.save(JSON.stringify({ text: "A typed" }), readWith);
  assert.deepEqual(shell.named("save_note"), []);
  assert.equal(JSON.parse(shell.named("save_state")[0].json).note, "B.txt");
});

test("the switcher keeps the notes whose title holds every word typed", () => {
  const notes = [{ title: "Trip to Lisbon" }, { title: "Budget 2027" }, { title: "lisbon flights" }];
  const cases = [
    ["", notes],
    ["lisbon", [notes[0], notes[2]]],
    ["LIS trip", [notes[0]]],
    ["nothing", []],
  ];
  for (const [query, expected] of cases) assert.deepEqual(matchingNotes(notes, query), expected, query);
});

// The shell aligns them, as sumlet-cli does (document_forms_test.cpp).
test("copy with results sends the shell each line with the result shown beside it, and copies its answer", async () => {
  const shell = fakeShell({
    answers: { get_state: "", calc_json: numberEngine, note_in_form: ({ lines }) => `${lines.length} lines` },
  });
  const app = new App(shell, fakeConsole());
  await app.start();
  app.set({ text: "Trip\n250\n129.98" });
  await app.copyWithResults();
  assert.deepEqual(shell.named("note_in_form"), [
    { form: "text", lines: ["Trip", "250", "129.98"], results: ["", "250.00", "129.98"] },
  ]);
  assert.deepEqual(shell.named("clipboard_write_text"), [{ text: "3 lines" }]);
  assert.equal(app.state.hint, "Copied!");
});
