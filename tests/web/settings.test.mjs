// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { App } from "../../web/assets/app.js";
import { NoteStore } from "../../web/assets/note-store.js";
import { requestLocale } from "../../web/assets/number-format.js";
import { shortPath } from "../../web/assets/settings-menu.js";
import { documentEngine, fakeConsole, fakeShell } from "./fake-shell.mjs";

test("each number format names the system's locale where it writes that decimal sign", () => {
  const german = { locale: "de_DE.UTF-8", decimalComma: true };
  const swiss = { locale: "de_CH.UTF-8", decimalComma: false };
  const none = { locale: "", decimalComma: false };
  const cases = [
    ["system", german, "de_DE.UTF-8"],
    ["system", none, ""],
    ["comma", german, "de_DE.UTF-8"],
    ["comma", swiss, "de_DE"],
    ["comma", none, "de_DE"],
    ["point", german, "en_US"],
    ["point", swiss, "de_CH.UTF-8"],
    ["point", none, ""],
  ];
  for (const [id, system, locale] of cases) assert.equal(requestLocale(id, system), locale, `${id} on ${system.locale}`);
});

test("a long folder path shows its last folders", () => {
  const cases = [
    ["/home/ana/notes", "/home/ana/notes"],
    ["/home/ana/.local/share/sumlet/notes", "…/share/sumlet/notes"],
    ["/home/ana/Nextcloud/a-folder-name-longer-than-the-panel", "…/a-folder-name-longer-than-the-panel"],
  ];
  for (const [path, shown] of cases) assert.equal(shortPath(path), shown, path);
});

// A comma locale reads "3,5" as three and a half; the point format as 35.
const localeEngine = documentEngine((line, { locale, group_digits }) => {
  const comma = locale.startsWith("de") || locale.startsWith("fr");
  const value = Number(comma ? line.replace(",", ".") : line.replace(",", ""));
  if (Number.isNaN(value)) return { value: "?" };
  const shown = value.toLocaleString(comma ? "de-DE" : "en-US", { minimumFractionDigits: 2, useGrouping: group_digits });
  return { value: shown };
});

test("the number format and digit grouping recalculate at once and are saved", async () => {
  const shell = fakeShell({
    answers: {
      get_state: JSON.stringify({ text: "3,5\n1250000", highPrecision: false }),
      calc_json: localeEngine,
      system_number_locale: { locale: "fr_FR.UTF-8", decimalComma: true },
    },
  });
  const app = new App(shell, fakeConsole());
  await app.start();
  await app.settled;
  assert.deepEqual([...app.state.results], ["3,50", "1.250.000,00"]);
  // The first calculation already read the system's locale.
  assert.deepEqual(
    shell.named("calc_json").map(({ options }) => options.locale),
    ["fr_FR.UTF-8"],
  );
  app.set({ numberFormat: "point" });
  await app.settled;
  assert.deepEqual([...app.state.results], ["35.00", "1,250,000.00"]);
  app.set({ groupDigits: false });
  await app.settled;
  assert.deepEqual([...app.state.results], ["35.00", "1250000.00"]);
  const saved = shell.named("save_state").map(({ json }) => JSON.parse(json));
  assert.deepEqual(
    saved.map(({ numberFormat, groupDigits }) => [numberFormat, groupDigits]),
    [
      ["point", true],
      ["point", false],
    ],
  );
});

test("the system's locale unread keeps the point format", async () => {
  const shell = fakeShell({
    answers: { get_state: "", calc_json: localeEngine, system_number_locale: new Error("no bridge") },
  });
  const log = fakeConsole();
  const app = new App(shell, log);
  await app.start();
  app.set({ text: "3,5" });
  await app.settled;
  assert.deepEqual([...app.state.results], ["35.00"]);
  assert.ok(log.lines.some((line) => line.startsWith("Reading the system's locale failed")));
});

// Two folders of notes, the shell's answers following the one in use.
function twoFolders({ chosen }) {
  const folders = {
    "/data/notes": { "Old.txt": "Old\n1" },
    "/sync/notes": { "Newest.txt": "Newest\n2", "Older.txt": "Older\n3" },
  };
  let folder = "/data/notes";
  const shell = fakeShell({
    answers: {
      calc_json: documentEngine((line) => ({ value: /^\d+$/.test(line) ? line : "?" })),
      start_notes: { state: '{"note":"Old.txt"}', note: "Old.txt", firstStart: false, folder },
      list_notes: () => Object.keys(folders[folder]).map((name) => ({ name, title: name.slice(0, -4), problem: null })),
      read_note: ({ name }) => ({ text: folders[folder][name], readOnly: null }),
      save_note: ({ name, text }) => ((folders[folder][name] = text), { name, conflict: null }),
      choose_notes_folder: () => (chosen === null ? null : (folder = chosen)),
    },
  });
  const store = new NoteStore(shell.invoke);
  const app = new App(shell, fakeConsole(), store);
  return { shell, store, app, folders };
}

test("another notes folder opens its newest note, after the open one is saved where it was", async () => {
  const { shell, store, app, folders } = twoFolders({ chosen: "/sync/notes" });
  await app.start();
  assert.equal(app.state.notesFolder, "/data/notes");
  app.edit({ start: 1, removed: 1, lines: ["1 typed"] }, () => "Old\n1 typed");
  await app.chooseNotesFolder();
  assert.equal(folders["/data/notes"]["Old.txt"], "Old\n1 typed");
  assert.equal(app.state.notesFolder, "/sync/notes");
  assert.equal(store.name, "Newest.txt");
  assert.equal(app.state.text, "Newest\n2");
  const last = JSON.parse(shell.named("save_state").at(-1).json);
  assert.deepEqual([last.note, last.notesFolder], ["Newest.txt", "/sync/notes"]);
});

test("a cancelled choice of folder changes nothing", async () => {
  const { shell, store, app } = twoFolders({ chosen: null });
  await app.start();
  await app.chooseNotesFolder();
  assert.deepEqual([store.name, app.state.notesFolder, app.state.text], ["Old.txt", "/data/notes", "Old\n1"]);
  assert.ok(shell.named("save_state").every(({ json }) => !("notesFolder" in JSON.parse(json))));
});

test("an export sends the note's name, lines and results; a failure is a notice", async () => {
  const { shell, app } = twoFolders({ chosen: null });
  await app.start();
  await app.settled;
  await app.exportNote("markdown");
  assert.deepEqual(shell.named("export_note"), [{ form: "markdown", name: "Old.txt", lines: ["Old", "1"], results: ["", "1"] }]);

  const failing = twoFolders({ chosen: null });
  const why = "/media/usb/Old.csv cannot be written: Read-only file system.";
  failing.shell.invoke = ((invoke) => (cmd, args) => (cmd === "export_note" ? Promise.reject(new Error(why)) : invoke(cmd, args)))(
    failing.shell.invoke,
  );
  await failing.app.start();
  await failing.app.exportNote("csv");
  assert.equal(failing.app.state.notice, why);
});
