import assert from "node:assert/strict";
import { test } from "node:test";

import { CHUNK_ROWS, EditorRows } from "../../web/assets/editor-rows.js";
import { lineChanges } from "../../web/assets/line-changes.js";

test("line changes: the differing stretch between the common start and end", () => {
  const cases = [
    [[], [], { start: 0, removed: 0, added: 0, kept: 0 }],
    [["a", "b", "c"], ["a", "b", "c"], { start: 3, removed: 0, added: 0, kept: 0 }],
    [["a", "b", "c"], ["a", "x", "c"], { start: 1, removed: 1, added: 1, kept: 1 }],
    [["a", "b", "c"], ["a", "b", "n", "c"], { start: 2, removed: 0, added: 1, kept: 1 }],
    [["a", "b", "c"], ["a", "c"], { start: 1, removed: 1, added: 0, kept: 1 }],
    // Repeated lines: the common start wins, and the end never overlaps it.
    [["x", "x"], ["x", "x", "x"], { start: 2, removed: 0, added: 1, kept: 0 }],
    [["a"], ["b", "c", "d"], { start: 0, removed: 1, added: 3, kept: 0 }],
  ];
  for (const [before, after, expected] of cases) assert.deepEqual(lineChanges(before, after), expected);
});

// Just enough of the DOM for the rows: nodes in a tree, and a count of every write.
class FakeNode {
  constructor(fields = {}) {
    Object.assign(this, fields);
    this.children = [];
    this.parentNode = null;
  }
  get firstChild() {
    return this.children[0] ?? null;
  }
  get nextSibling() {
    const siblings = this.parentNode?.children ?? [];
    return siblings[siblings.indexOf(this) + 1] ?? null;
  }
  insertBefore(node, next) {
    node.remove();
    this.children.splice(next === null ? this.children.length : this.children.indexOf(next), 0, node);
    node.parentNode = this;
  }
  remove() {
    if (this.parentNode) this.parentNode.children.splice(this.parentNode.children.indexOf(this), 1);
    this.parentNode = null;
  }
}

function fakeMirror() {
  const container = new FakeNode();
  const writes = [];
  const createRow = () => {
    const node = new FakeNode({ text: null, result: "" });
    return {
      element: node,
      setText: (text) => {
        writes.push(["text", text]);
        node.text = text;
      },
      setResult: (result) => {
        writes.push(["result", result]);
        node.result = result;
      },
    };
  };
  const rows = new EditorRows(container, { createRow, createChunk: () => new FakeNode({ chunk: true }) });
  const shown = () => container.children.flatMap((chunk) => chunk.children.map((row) => [row.text, row.result]));
  return { rows, writes, shown, container };
}

test("rows: only lines whose text or result changed are written", () => {
  const { rows, writes, shown } = fakeMirror();
  const lines = Array.from({ length: 1000 }, (_, i) => `${i} + 1`);
  rows.setTexts(lines);
  rows.setResults(lines.map((_, i) => String(i + 1)));
  assert.equal(writes.length, 2000);

  const typed = [...lines];
  typed[500] = "500 + 12";
  writes.length = 0;
  rows.setTexts(typed);
  assert.deepEqual(writes, [["text", "500 + 12"]]);
  writes.length = 0;
  rows.setResults(typed.map((_, i) => (i === 500 ? "512" : String(i + 1))));
  assert.deepEqual(writes, [["result", "512"]]);
  assert.deepEqual(shown()[500], ["500 + 12", "512"]);
  assert.equal(shown().length, 1000);
});

test("rows: inserted and removed lines keep the rows and results around them in place", () => {
  const { rows, writes, shown } = fakeMirror();
  rows.setTexts(["1", "2", "sum"]);
  rows.setResults(["1", "2", "3"]);
  writes.length = 0;

  // Before the new results arrive, each result stays beside its own line.
  rows.setTexts(["1", "2", "", "4", "sum"]);
  assert.deepEqual(writes, [["text", ""], ["text", "4"]]);
  assert.deepEqual(shown(), [["1", "1"], ["2", "2"], ["", ""], ["4", ""], ["sum", "3"]]);
  rows.setResults(["1", "2", "", "4", "4"]);
  assert.deepEqual(shown(), [["1", "1"], ["2", "2"], ["", ""], ["4", "4"], ["sum", "4"]]);

  writes.length = 0;
  rows.setTexts(["1", "sum"]);
  assert.deepEqual(writes, []);
  assert.deepEqual(shown(), [["1", "1"], ["sum", "4"]]);

  // A line replaced in place reuses its row; missing results show as nothing.
  rows.setTexts(["7", "sum", "x"]);
  rows.setResults(["7"]);
  assert.deepEqual(shown(), [["7", "7"], ["sum", ""], ["x", ""]]);
  rows.setTexts([]);
  assert.deepEqual(shown(), []);
});

test("rows: chunks keep every row in order, none empty or much over their size, through any edits", () => {
  const { rows, shown, container } = fakeMirror();
  let seed = 18;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2 ** 31;
    return seed % n;
  };
  let texts = [];
  let counter = 0;
  for (let step = 0; step < 400; step++) {
    const at = random(texts.length + 1);
    const next = [...texts];
    const kind = random(5);
    if (kind <= 1) next.splice(at, 0, ...Array.from({ length: 1 + random(kind ? 3 : 200) }, () => `line ${counter++}`));
    else if (kind === 2) next.splice(at, random(kind ? 150 : 3));
    else if (kind === 3 && next.length) next[Math.min(at, next.length - 1)] = `line ${counter++}`;
    else next.splice(0, next.length, ...Array.from({ length: random(300) }, () => `line ${counter++}`));
    rows.setTexts(next);
    rows.setResults(next.map((text) => text.toUpperCase()));
    texts = next;
    assert.deepEqual(shown(), texts.map((text) => [text, text.toUpperCase()]), `step ${step}`);
    for (const chunk of container.children) {
      assert.ok(chunk.children.length > 0 && chunk.children.length <= 2 * CHUNK_ROWS, `step ${step}`);
    }
    assert.ok(container.children.length <= 2 * Math.ceil(texts.length / CHUNK_ROWS) + 4, `step ${step}`);
  }
});
