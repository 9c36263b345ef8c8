// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { App, SAVE_DELAY_MS } from "../../web/assets/app.js";
import { documentEngine, fakeConsole, fakeShell, numberEngine } from "./fake-shell.mjs";

const saved = (text, extra = {}) =>
  JSON.stringify({ text, highPrecision: false, window: { position: { x: 40, y: 50 }, size: { width: 500, height: 400 } }, ...extra });

async function started(answers, options) {
  const shell = fakeShell({ answers: { calc_json: numberEngine, ...answers }, ...options });
  const log = fakeConsole();
  const app = new App(shell, log);
  await app.start();
  await app.settled;
  return { app, shell, log };
}

const savedTexts = (shell) => shell.named("save_state").map(({ json }) => JSON.parse(json));

test("a first start opens centred at 300 × 250 with an empty document", async () => {
  const { app, shell, log } = await started({ get_state: "" }, { monitor: { x: 0, y: 0, width: 1920, height: 1080 } });
  assert.deepEqual(shell.geometry, { position: { x: 810, y: 415 }, size: { width: 300, height: 250 } });
  assert.equal(app.state.text, "");
  assert.equal(app.state.restored, true);
  assert.deepEqual(log.lines.filter((line) => /error|failed/i.test(line)), []);
  assert.equal(app.state.notice, null);
});

test("the first start ever saves its state once restored, without waiting for a change", async () => {
  const shell = fakeShell({ answers: { calc_json: numberEngine } });
  const saves = [];
  const store = { firstStart: true, name: "", load: async () => "", save: async (json) => saves.push(JSON.parse(json)) };
  const app = new App(shell, fakeConsole(), store);
  await app.start();
  assert.deepEqual(saves.map(({ window }) => window.size), [{ width: 640, height: 760 }]);
});

test("centring uses logical pixels and the monitor the window is on", async () => {
  const { shell } = await started({ get_state: "" }, { scale: 2, monitor: { x: 3840, y: 0, width: 3840, height: 2160 } });
  assert.deepEqual(shell.geometry.position, { x: 1920 + 810, y: 415 });
});

test("restore brings back the text, its results, the switch and the window", async () => {
  const { app, shell } = await started({ get_state: saved("1\n2.5", { highPrecision: true }) });
  assert.equal(app.state.text, "1\n2.5");
  assert.equal(app.state.highPrecision, true);
  assert.deepEqual([...app.state.results], ["1.0000000", "2.5000000"]);
  assert.deepEqual(shell.geometry, { position: { x: 40, y: 50 }, size: { width: 500, height: 400 } });
  // Nothing is written back while restoring.
  assert.deepEqual(shell.named("save_state"), []);
});

test("a state with only one of position and size opens centred", async () => {
  const state = JSON.stringify({ text: "7", window: { position: { x: 1, y: 2 } } });
  const { app, shell } = await started({ get_state: state });
  assert.equal(app.state.text, "7");
  assert.deepEqual(shell.geometry, { position: { x: 810, y: 415 }, size: { width: 300, height: 250 } });
});

test("every change recalculates and then saves the document and the window in logical pixels", async () => {
  const { app, shell } = await started({ get_state: saved("") }, { scale: 2 });
  app.set({ text: "3\nx" });
  await app.settled;
  assert.deepEqual([...app.state.results], ["3.00", ""]);
  app.set({ highPrecision: true });
  await app.settled;
  assert.deepEqual([...app.state.results], ["3.0000000", ""]);
  shell.geometry.position = { x: 70, y: 80 };
  shell.emit("moved", { x: 140, y: 160 });
  await app.settled;
  const settings = { numberFormat: "system", groupDigits: true };
  assert.deepEqual(savedTexts(shell), [
    { text: "3\nx", highPrecision: false, ...settings, window: { position: { x: 40, y: 50 }, size: { width: 500, height: 400 } } },
    { text: "3\nx", highPrecision: true, ...settings, window: { position: { x: 40, y: 50 }, size: { width: 500, height: 400 } } },
    { text: "3\nx", highPrecision: true, ...settings, window: { position: { x: 70, y: 80 }, size: { width: 500, height: 400 } } },
  ]);
});

// The shell answers a read it could not use with an error that says where the notes were kept; a second read
// then tells whether the file is out of the way.
test("a failed read is shown, and saving starts only once a read has answered", async () => {
  const kept = "Your notes could not be read (it is empty), so they were kept as /s/sumlet.json.unreadable.";
  const stuck = "Your notes in /s/sumlet.json could not be read (Permission denied), and moving them aside failed.";
  const cases = [
    { name: "moved aside", reads: [new Error(kept), ""], notice: kept, text: "", saves: true },
    { name: "kept in place", reads: [new Error(stuck), new Error(stuck)], notice: stuck, text: "", saves: false },
    { name: "failed once", reads: [new Error("bridge hiccup"), saved("8")], notice: "bridge hiccup", text: "8", saves: true },
  ];
  for (const c of cases) {
    const reads = [...c.reads];
    const get_state = () => {
      const answer = reads.shift();
      if (answer instanceof Error) throw answer;
      return answer;
    };
    const { app, shell } = await started({ get_state });
    assert.equal(app.state.notice, c.notice, c.name);
    assert.equal(app.state.text, c.text, c.name);
    assert.ok(shell.geometry.size.width > 0, c.name);
    app.set({ text: "4" });
    await app.settled;
    assert.deepEqual([...app.state.results], ["4.00"], c.name);
    assert.equal(savedTexts(shell).length, c.saves ? 1 : 0, c.name);
    assert.equal(app.state.saveError, c.saves ? null : "Sumlet does not save over notes it could not read.", c.name);
  }
});

test("a failed save shows why until a later save succeeds", async () => {
  let failure = new Error("The notes could not be written to /s/sumlet.json: No space left on device.");
  const save_state = () => {
    if (failure) throw failure;
    return null;
  };
  const { app, shell, log } = await started({ get_state: saved(""), save_state });
  app.set({ text: "1" });
  await app.settled;
  assert.equal(app.state.saveError, failure.message);
  app.set({ text: "12" });
  await app.settled;
  assert.equal(app.state.saveError, failure.message);
  failure = null;
  app.set({ text: "123" });
  await app.settled;
  assert.equal(app.state.saveError, null);
  assert.equal(shell.named("save_state").length, 3);
  assert.ok(log.lines.some((line) => line.startsWith("Saving failed:")));
});

test("a failing calculation keeps the previous results and still saves", async () => {
  let fail = false;
  const engine = (args) => {
    if (fail) throw new Error("engine gone");
    return numberEngine(args);
  };
  const { app, shell } = await started({ get_state: saved("5"), calc_json: engine });
  fail = true;
  app.set({ text: "6" });
  await app.settled;
  assert.deepEqual([...app.state.results], ["5.00"]);
  assert.equal(savedTexts(shell).at(-1).text, "6");
});

test("an answer that comes back late never replaces a newer one", async () => {
  const pending = [];
  const engine = (args) => new Promise((resolve) => pending.push(() => resolve(numberEngine(args))));
  const shell = fakeShell({ answers: { get_state: saved(""), calc_json: engine } });
  const app = new App(shell, fakeConsole());
  await app.restore();
  app.set({ text: "1" });
  app.set({ text: "2" });
  // One request at a time: the second is sent once the first is answered, whose results are not shown.
  await new Promise((resolve) => setTimeout(resolve));
  assert.equal(pending.length, 1);
  pending[0]();
  await new Promise((resolve) => setTimeout(resolve));
  assert.deepEqual([...app.state.results], []);
  pending[1]();
  await app.settled;
  assert.deepEqual([...app.state.results], ["2.00"]);
  assert.equal(savedTexts(shell).at(-1).text, "2");
});

test("saves never overlap, and the last one written holds the newest text", async () => {
  const writes = [];
  let finishWrite;
  const shell = fakeShell({
    answers: {
      get_state: saved(""),
      calc_json: numberEngine,
      save_state: ({ json }) =>
        new Promise((resolve) => {
          writes.push(JSON.parse(json).text);
          finishWrite = resolve;
        }),
    },
  });
  const app = new App(shell, fakeConsole());
  await app.restore();
  app.set({ text: "1" });
  await new Promise((resolve) => setTimeout(resolve));
  for (const text of ["12", "123", "1234"]) {
    app.set({ text });
    await new Promise((resolve) => setTimeout(resolve));
  }
  assert.deepEqual(writes, ["1"], "one save at a time");
  finishWrite();
  await new Promise((resolve) => setTimeout(resolve));
  finishWrite();
  await app.settled;
  assert.deepEqual(writes, ["1", "1234"]);
});

test("the update button needs an available update and DISABLE_UPDATE other than 1", async () => {
  const cases = [
    [true, null, true],
    [true, "0", true],
    [true, "1", false],
    [false, null, false],
  ];
  for (const [available, disable, shown] of cases) {
    const { app, log } = await started({ get_state: "", update_available: available, get_env_var: disable });
    assert.equal(app.showUpdateButton, shown, `${available} ${disable}`);
    assert.ok(log.lines.includes(`DISABLE_UPDATE = ${disable}`));
    assert.equal(app.state.version, "0.4.0");
  }
});

test("copying reports success in the hint and failure on the console only", async () => {
  const { app, shell } = await started({ get_state: "" });
  await app.copy("12.70 cm");
  assert.deepEqual(shell.named("clipboard_write_text"), [{ text: "12.70 cm" }]);
  assert.equal(app.state.hint, "Copied!");

  const failing = await started({ get_state: "", clipboard_write_text: new Error("no clipboard") });
  await failing.app.copy("1");
  assert.equal(failing.app.state.hint, null);
  assert.ok(failing.log.lines.some((line) => line.startsWith("Failed to copy: ")));
});

test("an update installs and then relaunches; a failure is shown", async () => {
  const { app, shell } = await started({ get_state: "" });
  await app.installUpdate();
  assert.deepEqual(shell.calls.filter(({ cmd }) => cmd === "update_install" || cmd === "relaunch").map(({ cmd }) => cmd), ["update_install", "relaunch"]);
  assert.equal(app.state.updateError, null);

  const failing = await started({ get_state: "", update_install: new Error("the signature does not match the file") });
  await failing.app.installUpdate();
  assert.deepEqual(failing.shell.named("relaunch"), []);
  assert.equal(failing.app.state.updateError, "the signature does not match the file");
  assert.ok(failing.log.lines.some((line) => line.startsWith("Update failed:")));
});

test("a failed look for updates is kept for the version label", async () => {
  const shell = fakeShell({ answers: { get_state: "", calc_json: numberEngine } });
  shell.checkUpdate = async () => {
    throw new Error("download failed: Couldn't connect to server");
  };
  const app = new App(shell, fakeConsole());
  await app.start();
  assert.equal(app.state.updateCheckError, "download failed: Couldn't connect to server");
  assert.equal(app.showUpdateButton, false);
});

test("closing while the document is not saved waits for the user to close once more", async () => {
  const { app, shell } = await started({ get_state: saved(""), save_state: new Error("No space left on device.") });
  app.set({ text: "99" });
  await app.close();
  assert.deepEqual(shell.named("window_close"), []);
  assert.equal(app.state.closeHeld, true);
  await app.close({ unsaved: true });
  assert.deepEqual(shell.named("window_close"), [{}]);
});

test("closing waits until the newest document is saved", async () => {
  const { app, shell } = await started({ get_state: saved("") });
  app.set({ text: "99" });
  await app.close();
  const order = shell.calls.map(({ cmd }) => cmd);
  assert.ok(order.lastIndexOf("save_state") < order.indexOf("window_close"));
  assert.equal(savedTexts(shell).at(-1).text, "99");
});

test("typing is calculated edit by edit and saved once it has gone on a while; closing saves at once", async () => {
  const { app, shell } = await started({ get_state: saved("1\n5") });
  const saves = shell.named("save_state").length;
  let text = "1\n5";
  for (const key of ["2", "3"]) {
    text = text.replace("\n", key + "\n");
    const current = text;
    app.edit({ start: 0, removed: 1, lines: [current.split("\n")[0]] }, () => current);
  }
  await app.settled;
  assert.deepEqual([...app.state.results], ["123.00", "5.00"]);
  assert.equal(shell.named("save_state").length, saves);
  await new Promise((resolve) => setTimeout(resolve, SAVE_DELAY_MS + 50));
  await app.lastSave;
  assert.deepEqual(savedTexts(shell).slice(saves).map((state) => state.text), ["123\n5"]);

  text = "1234\n5";
  app.edit({ start: 0, removed: 1, lines: ["1234"] }, () => text);
  await app.close();
  assert.equal(savedTexts(shell).at(-1).text, "1234\n5");
  assert.deepEqual(shell.named("window_close"), [{}]);
});

test("rates arriving after the start recalculate the document and bring their hint", async () => {
  let rates = null;
  // A currency line answers only once the engine has rates.
  const engine = documentEngine((line) => ({ value: line === "$9 in Euro" && rates ? rates : "?" }));
  const { app, shell } = await started({
    get_state: saved("$9 in Euro"),
    calc_json: engine,
    rates_status: { hint: null },
  });
  assert.deepEqual([...app.state.results], [""]);
  assert.equal(app.state.ratesHint, null);

  rates = "€ 8.86";
  shell.emit("rates", { hint: "Rates of 2022-07-08 (ECB)" });
  await app.settled;
  assert.deepEqual([...app.state.results], ["€ 8.86"]);
  assert.equal(app.state.ratesHint, "Rates of 2022-07-08 (ECB)");

  // A start after the rates arrived reads their hint instead.
  const later = await started({ get_state: saved(""), rates_status: { hint: "Offline: rates of 2022-07-08 (ECB)" } });
  assert.equal(later.app.state.ratesHint, "Offline: rates of 2022-07-08 (ECB)");
});
