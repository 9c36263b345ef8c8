// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { test } from "node:test";

import { LineList } from "../../web/assets/line-list.js";

// A small deterministic generator, so that a failure repeats.
function random(seed) {
  return (below) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % below;
  };
}

test("splices and changes agree with a plain list, across chunk borders and after many small edits", () => {
  const next = random(7);
  let model = Array.from({ length: 1500 }, (_, i) => i);
  let list = LineList.of(model);
  for (let step = 0; step < 3000; step++) {
    const start = next(model.length + 1);
    const removed = Math.min(next(step % 50 === 0 ? 700 : 3), model.length - start);
    const entries = Array.from({ length: next(step % 70 === 0 ? 900 : 3) }, () => -step);
    model = model.slice(0, start).concat(entries, model.slice(start + removed));
    list = list.splice(start, removed, entries);
    if (step % 10 === 0 && model.length > 0) {
      const changes = [[next(model.length), "x"], [next(model.length), "y"]];
      for (const [index, entry] of changes) model[index] = entry;
      list = list.with(changes);
    }
    assert.equal(list.length, model.length, `step ${step}`);
  }
  assert.deepEqual([...list], model);
  assert.equal(list.at(model.length), undefined);
  assert.equal(list.at(-1), undefined);
});

test("a version keeps its entries when a later one is edited", () => {
  const first = LineList.of(["a", "b", "c"]);
  const second = first.splice(1, 1, ["B", "b2"]).with([[0, "A"]]);
  assert.deepEqual([...first], ["a", "b", "c"]);
  assert.deepEqual([...second], ["A", "B", "b2", "c"]);
  assert.deepEqual([...LineList.of([]).splice(0, 0, ["x"])], ["x"]);
});
