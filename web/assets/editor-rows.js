// The mirror's rows, one per line of the text, each with its result. An update touches only the rows
// whose text or result changed, and rows sit in chunks that contain their own layout: typing in a long
// document lays out one chunk and the list of chunks, never every row.

import { lineChanges } from "./line-changes.js";

export const CHUNK_ROWS = 64;

export class EditorRows {
  // `createRow()` answers {element, setText(text), setResult(result)}; `createChunk()` an element the
  // rows go into, in order; chunks go into `container`.
  constructor(container, { createRow, createChunk }) {
    this.container = container;
    this.createRow = createRow;
    this.createChunk = createChunk;
    this.rows = [];
    this.chunks = 0;
  }

  get length() {
    return this.rows.length;
  }

  row(index) {
    return this.rows[index];
  }

  // Lines that stay keep their rows and results: an inserted line does not shift the results below
  // it while the new results are on their way.
  setTexts(texts) {
    const { start, removed, added } = lineChanges(
      this.rows.map((row) => row.text),
      texts,
    );
    const reused = Math.min(removed, added);
    for (let i = start; i < start + reused; i++) this.write(this.rows[i], texts[i]);
    for (const row of this.rows.splice(start + reused, removed - reused)) this.detach(row);
    if (added > reused) {
      const fresh = [];
      for (let i = start + reused; i < start + added; i++) {
        const row = { ...this.createRow(), text: null, result: "", chunk: null };
        this.write(row, texts[i]);
        fresh.push(row);
      }
      this.rows.splice(start + reused, 0, ...fresh);
      this.attach(start + reused, fresh.length);
    }
    // Many edits can leave many small chunks; laying them out afresh is rare and linear.
    if (this.chunks > 2 * Math.ceil(this.rows.length / CHUNK_ROWS) + 4) this.rechunk();
  }

  // One result per row; a missing one shows as nothing.
  setResults(results) {
    this.rows.forEach((row, i) => {
      const result = results[i] ?? "";
      if (row.result === result) return;
      row.result = result;
      row.setResult(result);
    });
  }

  write(row, text) {
    if (row.text === text) return;
    row.text = text;
    row.setText(text);
  }

  // Puts the new rows [first, first + count) into the chunk of their neighbours; a chunk that would
  // grow past twice the size gives way to a new one, and rows after the new ones move out of it first.
  attach(first, count) {
    const before = this.rows[first - 1];
    const after = this.rows[first + count];
    // The chunk the rows go into, and the row element they go before (null: the chunk's end).
    let chunk = before?.chunk ?? after?.chunk ?? null;
    let next = before ? (after?.chunk === before.chunk ? after.element : null) : (after?.element ?? null);
    for (let i = first; i < first + count; i++) {
      if (chunk === null || chunk.rows >= 2 * CHUNK_ROWS) {
        if (next === null) {
          chunk = this.newChunk(chunk ? chunk.element.nextSibling : null);
        } else if (next === chunk.element.firstChild) {
          chunk = this.newChunk(chunk.element);
          next = null;
        } else {
          this.splitFrom(first + count);
          chunk = this.newChunk(chunk.element.nextSibling);
          next = null;
        }
      }
      const row = this.rows[i];
      chunk.element.insertBefore(row.element, next);
      row.chunk = chunk;
      chunk.rows++;
    }
  }

  newChunk(nextElement) {
    const chunk = { element: this.createChunk(), rows: 0 };
    this.container.insertBefore(chunk.element, nextElement);
    this.chunks++;
    return chunk;
  }

  // Moves row `index` and the rows after it in its chunk into a new chunk right after that one.
  splitFrom(index) {
    const from = this.rows[index].chunk;
    const moved = this.newChunk(from.element.nextSibling);
    for (let i = index; i < this.rows.length && this.rows[i].chunk === from; i++) {
      moved.element.insertBefore(this.rows[i].element, null);
      this.rows[i].chunk = moved;
      from.rows--;
      moved.rows++;
    }
  }

  detach(row) {
    row.element.remove();
    if (--row.chunk.rows === 0) {
      row.chunk.element.remove();
      this.chunks--;
    }
  }

  rechunk() {
    for (const row of this.rows) row.element.remove();
    while (this.container.firstChild) this.container.firstChild.remove();
    this.chunks = 0;
    let chunk = null;
    this.rows.forEach((row, i) => {
      if (i % CHUNK_ROWS === 0) chunk = this.newChunk(null);
      chunk.element.insertBefore(row.element, null);
      row.chunk = chunk;
      chunk.rows++;
    });
  }
}
