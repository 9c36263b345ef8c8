// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { AppCalc } from "../../web/assets/app-calc.js";

function client(answer) {
  const requests = [];
  const calc = new AppCalc(async (cmd, args = {}) => {
    requests.push({ cmd, args });
    return answer;
  });
  return { calc, requests };
}

test("one calc_json request carries every line and the precision", async () => {
  const { calc, requests } = client({ result: [{ value: "1" }, { value: "2" }] });
  calc.precision = 7;
  await calc.calculate("1\n2");
  assert.equal(requests.length, 1);
  assert.equal(requests[0].cmd, "calc_json");
  assert.deepEqual(requests[0].args, { input: ["1", "2"], options: { precision: 7 } });
});

test("there is one result per line: '?' and missing entries show as nothing", async () => {
  const cases = [
    ["", { result: [{ value: "?" }] }, [""]],
    ["1\n", { result: [{ value: "1" }, { value: "?" }] }, ["1", ""]],
    ["a\nb\nc", { result: [{ value: "5 cm" }] }, ["5 cm", "", ""]],
    ["a", { error: "missing field `input`" }, [""]],
  ];
  for (const [text, answer, expected] of cases) {
    assert.deepEqual(await client(answer).calc.calculate(text), expected, JSON.stringify(text));
  }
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
