// SPDX-License-Identifier: MIT
// The calculation client: sends the engine only the lines that changed since its last answer and returns one
// display string per line. The engine keeps the document and answers only the results that changed, so a
// keystroke costs the same in a long document as in a short one.

import { lineChanges } from "./line-changes.js";

export const NORMAL_PRECISION = 2;
export const HIGH_PRECISION = 7;

export class AppCalc {
  constructor(invoke) {
    this.invoke = invoke;
    this.precision = NORMAL_PRECISION;
    // The document the engine holds as `revision` (0: none yet), and its results for display.
    this.lines = [];
    this.results = [];
    this.revision = 0;
    // One request at a time: each edit is made to the document the answer before it left.
    this.queue = Promise.resolve();
  }

  calculate(text) {
    const answer = this.queue.then(() => this.send(text.split("\n")));
    this.queue = answer.catch(() => {});
    return answer;
  }

  async send(lines) {
    let response = await this.request(lines, this.revision);
    // The engine holds another document (another caller, a restart): it gets this one whole.
    if (response.revision === 0 && this.revision !== 0) response = await this.request(lines, 0);
    if (typeof response.revision !== "number" || response.revision === 0) {
      this.revision = 0;
      throw new Error(response.error ?? "The engine did not answer the edit");
    }
    // Results stay with their lines; the engine lists the lines the edit put in and the others that changed.
    const { start, removed, added } = response.edit;
    const kept = response.base === 0 ? [] : this.results;
    const results = kept.slice(0, start).concat(new Array(added).fill(""), kept.slice(start + removed));
    results.length = lines.length;
    for (const [line, { value }] of response.changed) {
      // "?" means the line has no value; the editor shows nothing for it.
      results[line] = value === "?" || value == null ? "" : value;
    }
    this.lines = lines;
    this.results = Array.from(results, (value) => value ?? "");
    this.revision = response.revision;
    return this.results;
  }

  // The engine's answer, with the edit it answers and the base it was made to.
  async request(lines, base) {
    const edit = base === 0 ? { start: 0, removed: 0, added: lines.length } : lineChanges(this.lines, lines);
    const input = lines.slice(edit.start, edit.start + edit.added);
    const response = await this.invoke("calc_json", {
      input,
      options: { precision: this.precision },
      edit: { base, start: edit.start, removed: edit.removed },
    });
    return { ...response, base, edit };
  }

  save(json = "") {
    return this.invoke("save_state", { json });
  }

  load() {
    return this.invoke("get_state");
  }
}
