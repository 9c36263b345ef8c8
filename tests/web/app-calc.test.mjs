// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { AppCalc } from "../../web/assets/app-calc.js";

function client(...answers) {
  const requests = [];
  const calc = new AppCalc(async (cmd, args = {}) => {
    requests.push({ cmd, args });
    return answers.length > 1 ? answers.shift() : answers[0];
  });
  const sent = () => requests.map(({ args }) => args);
  return { calc, sent, requests };
}

const changed = (revision, lines, changes) => ({ revision, lines, changed: changes });

test("the engine gets the whole document first, then only the lines that changed", async () => {
  const { calc, sent } = client(
    changed(1, 3, [[0, { value: "1" }], [1, { value: "2" }], [2, { value: "3" }]]),
    changed(2, 4, [[1, { value: "5" }], [2, { value: "?" }], [3, { value: "8" }]]),
  );
  calc.precision = 7;
  assert.deepEqual([...(await calc.calculate("1\n2\nsum"))], ["1", "2", "3"]);
  // Line 2 changed and a line was put in after it; the sum moves down with its result until its new one.
  assert.deepEqual([...(await calc.calculate("1\n5\nx\nsum"))], ["1", "5", "", "8"]);
  assert.deepEqual(sent(), [
    { input: ["1", "2", "sum"], options: { precision: 7, tokens: true, locale: "", group_digits: false }, edit: { base: 0, start: 0, removed: 0 } },
    { input: ["5", "x"], options: { precision: 7, tokens: true, locale: "", group_digits: false }, edit: { base: 1, start: 1, removed: 1 } },
  ]);
});

test("lines the answer does not list keep their results, moved with their lines", async () => {
  const { calc } = client(
    changed(1, 3, [[0, { value: "1" }], [1, { value: "2" }], [2, { value: "3" }]]),
    changed(2, 4, [[0, { value: "?" }]]),
  );
  await calc.calculate("1\n2\n3");
  assert.deepEqual([...(await calc.calculate("a\n1\n2\n3"))], ["", "1", "2", "3"]);
});

test("each line's tokens come with its result and move with their line", async () => {
  const { calc } = client(
    changed(1, 2, [[0, { value: "1", tokens: [[0, 1, "number"]] }], [1, { value: "?", tokens: [[0, 4, "comment"]] }]]),
    changed(2, 3, [[0, { value: "?", tokens: [] }]]),
  );
  await calc.calculate("1\nnote");
  assert.deepEqual([...calc.tokens], [[[0, 1, "number"]], [[0, 4, "comment"]]]);
  await calc.calculate("\n1\nnote");
  assert.deepEqual([...calc.tokens], [[], [[0, 1, "number"]], [[0, 4, "comment"]]]);
});

test("a line without a result keeps the engine's hint, and a line with one has none", async () => {
  const { calc } = client(
    changed(1, 2, [[0, { value: "?", error: "kg and m cannot be added" }], [1, { value: "2", error: null }]]),
    changed(2, 2, [[0, { value: "3", error: null }]]),
  );
  await calc.calculate("1 kg + 1 m\n2");
  assert.deepEqual([...calc.hints], ["kg and m cannot be added", ""]);
  await calc.calculate("1 kg + 2 kg\n2");
  assert.deepEqual([...calc.hints], ["", ""]);
});

test("an engine that holds another document gets this one whole", async () => {
  const { calc, sent } = client(
    changed(1, 1, [[0, { value: "1" }]]),
    changed(0, 0, []),
    changed(1, 1, [[0, { value: "2" }]]),
  );
  await calc.calculate("1");
  assert.deepEqual([...(await calc.calculate("2"))], ["2"]);
  assert.deepEqual(sent().map(({ input, edit }) => [input, edit.base]), [[["1"], 0], [["2"], 1], [["2"], 0]]);
});

test("an answer that is no answer to an edit fails the calculation, and the next one starts afresh", async () => {
  const { calc, sent } = client({ value: null, error: "Parse error: x" }, changed(1, 1, [[0, { value: "1" }]]));
  await assert.rejects(calc.calculate("1"), /Parse error/);
  assert.deepEqual([...(await calc.calculate("1"))], ["1"]);
  assert.deepEqual(sent().map(({ edit }) => edit.base), [0, 0]);
});

test("an edit is answered while the page waits, a whole document by message, and a failed wait by message too", async () => {
  const answers = [changed(1, 1, [[0, { value: "1" }]]), changed(2, 1, [[0, { value: "2" }]]), changed(3, 1, [[0, { value: "3" }]])];
  const ways = [];
  const calc = new AppCalc(
    async () => (ways.push("message"), answers.shift()),
    () => {
      ways.push("waited");
      if (ways.length === 3) throw new Error("NetworkError");
      return answers.shift();
    },
  );
  assert.deepEqual([...(await calc.calculate("1"))], ["1"]);
  assert.deepEqual([...(await calc.edit({ start: 0, removed: 1, lines: ["2"] }))], ["2"]);
  assert.deepEqual([...(await calc.edit({ start: 0, removed: 1, lines: ["3"] }))], ["3"]);
  assert.deepEqual(ways, ["message", "waited", "waited", "message"]);
});

test("save and load go through the state commands", async () => {
  const { calc, requests } = client("saved");
  await calc.save('{"text":"1"}');
  await calc.save();
  assert.equal(await calc.load(), "saved");
  assert.deepEqual(requests, [
    { cmd: "save_state", args: { json: '{"text":"1"}' } },
    { cmd: "save_state", args: { json: "" } },
    { cmd: "get_state", args: {} },
  ]);
});
