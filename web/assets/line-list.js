// SPDX-License-Identifier: MIT
// Per-line entries (results, tokens, hints) that an edit replaces without copying the whole list: the entries
// sit in chunks, and a new version shares every chunk the edit did not touch. A keystroke in a note of 50,000
// lines copies one chunk and the list of chunks instead of three lists of 50,000 entries.

const CHUNK = 512;

export class LineList {
  // `chunks` are never changed once a list holds them.
  constructor(chunks = []) {
    this.chunks = chunks.filter((chunk) => chunk.length > 0);
    this.starts = [];
    let length = 0;
    for (const chunk of this.chunks) {
      this.starts.push(length);
      length += chunk.length;
    }
    this.length = length;
  }

  static of(entries) {
    const chunks = [];
    for (let at = 0; at < entries.length; at += CHUNK) chunks.push(entries.slice(at, at + CHUNK));
    return new LineList(chunks);
  }

  // The entry of line `index` (from 0); undefined past the end.
  at(index) {
    if (index < 0 || index >= this.length) return undefined;
    const chunk = this.chunkOf(index);
    return this.chunks[chunk][index - this.starts[chunk]];
  }

  // A list in which entries [start, start + removed) gave way to `entries`.
  splice(start, removed, entries) {
    if (removed === 0 && entries.length === 0) return this;
    if (this.length === 0) return LineList.of(entries);
    // The chunks the change touches, from the one holding `start` to the one holding its last removed entry.
    const first = this.chunkOf(Math.min(start, this.length - 1));
    const last = this.chunkOf(Math.min(start + Math.max(removed, 1) - 1, this.length - 1));
    const head = this.chunks[first].slice(0, start - this.starts[first]);
    const tail = this.chunks[last].slice(start + removed - this.starts[last]);
    const middle = head.concat(entries, tail);
    const replaced = [];
    for (let at = 0; at < middle.length; at += CHUNK) replaced.push(middle.slice(at, at + CHUNK));
    const chunks = this.chunks.slice(0, first).concat(replaced, this.chunks.slice(last + 1));
    // Many small edits leave many small chunks: once they are more than twice as many as needed, one pass
    // packs them again.
    const length = this.length - removed + entries.length;
    if (chunks.length > 2 * Math.ceil(length / CHUNK) + 2) return LineList.of(chunks.flat());
    return new LineList(chunks);
  }

  // A list with the entries of `changes` ([index, entry], ...) in place of the ones there.
  with(changes) {
    if (changes.length === 0) return this;
    const chunks = this.chunks.slice();
    const copied = new Set();
    for (const [index, entry] of changes) {
      if (index < 0 || index >= this.length) continue;
      const chunk = this.chunkOf(index);
      if (!copied.has(chunk)) {
        chunks[chunk] = chunks[chunk].slice();
        copied.add(chunk);
      }
      chunks[chunk][index - this.starts[chunk]] = entry;
    }
    return new LineList(chunks);
  }

  *[Symbol.iterator]() {
    for (const chunk of this.chunks) yield* chunk;
  }

  chunkOf(index) {
    let low = 0;
    let high = this.starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.starts[middle] <= index) low = middle;
      else high = middle - 1;
    }
    return low;
  }
}

export const NO_LINES = new LineList();
