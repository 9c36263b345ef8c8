// SPDX-License-Identifier: MIT
// The calculation client: sends the engine only the lines that changed since its last answer and returns one
// display string per line. The engine keeps the document and answers only the results that changed, and the
// per-line lists take in only those, so a keystroke costs the same in a long document as in a short one.

import { lineChanges } from "./line-changes.js";
import { LineList, NO_LINES } from "./line-list.js";

export const NORMAL_PRECISION = 2;
export const HIGH_PRECISION = 7;
// Shared by every line without tokens, so that blank lines cost no list each.
const NO_TOKENS = Object.freeze([]);

export class AppCalc {
  // `invokeNow`, when given, answers a command before it returns (bridge.js); edits go that way.
  constructor(invoke, invokeNow = null) {
    this.invoke = invoke;
    this.invokeNow = invokeNow;
    this.precision = NORMAL_PRECISION;
    // The locale numbers are read and shown in ("": the point format) and whether results group their digits.
    this.locale = "";
    this.groupDigits = false;
    // The document the engine holds as `revision` (0: none yet), its results for display, and each line's
    // tokens: [[from, to, kind], ...] in bytes of the line's UTF-8; each a LineList.
    this.lines = NO_LINES;
    this.results = NO_LINES;
    this.tokens = NO_LINES;
    // Why a line has no result, where the engine can say: "" for the others.
    this.hints = NO_LINES;
    this.revision = 0;
    // One request at a time: each edit is made to the document the answer before it left.
    this.queue = Promise.resolve();
  }

  // A whole document (a restore, new options): what differs from the last one is sent.
  calculate(text) {
    return this.enqueue(() => {
      const lines = text.split("\n");
      const { start, removed, added } = lineChanges([...this.lines], lines);
      return this.send({ start, removed, lines: lines.slice(start, start + added) });
    });
  }

  // An editor's edit: lines [start, start + removed) gave way to `lines`.
  edit(change) {
    return this.enqueue(() => this.send(change));
  }

  enqueue(step) {
    const answer = this.queue.then(step);
    this.queue = answer.catch(() => {});
    return answer;
  }

  async send(edit) {
    const { start, removed, lines } = edit;
    this.lines = this.lines.splice(start, removed, lines);
    const whole = () => ({ start: 0, removed: 0, lines: [...this.lines] });
    let base = this.revision;
    let response = await this.request(base === 0 ? whole() : edit, base);
    // The engine holds another document (another caller, a restart): it gets this one whole.
    if (response.revision === 0 && base !== 0) response = await this.request(whole(), (base = 0));
    if (typeof response.revision !== "number" || response.revision === 0) {
      this.revision = 0;
      throw new Error(response.error ?? "The engine did not answer the edit");
    }
    // Results stay with their lines; the engine lists the lines the edit put in and the others that changed.
    const moved = (kept, blank) => {
      const fresh = (count) => new Array(count).fill(blank);
      return base === 0 ? LineList.of(fresh(this.lines.length)) : kept.splice(start, removed, fresh(lines.length));
    };
    const results = [];
    const tokens = [];
    const hints = [];
    for (const [line, answer] of response.changed) {
      // "?" means the line has no value; the editor shows nothing for it but the hint, when there is one.
      const none = answer.value === "?" || answer.value == null;
      results.push([line, none ? "" : answer.value]);
      hints.push([line, none ? (answer.error ?? "") : ""]);
      tokens.push([line, answer.tokens ?? NO_TOKENS]);
    }
    this.results = moved(this.results, "").with(results);
    this.tokens = moved(this.tokens, NO_TOKENS).with(tokens);
    this.hints = moved(this.hints, "").with(hints);
    this.revision = response.revision;
    return this.results;
  }

  // An edit of the document the engine holds is answered while the page waits, so that its result is painted
  // with the keystroke; a whole document, which may be long, leaves the page free while it is calculated.
  request({ start, removed, lines }, base) {
    const args = {
      input: lines,
      options: { precision: this.precision, tokens: true, locale: this.locale, group_digits: this.groupDigits },
      edit: { base, start, removed },
    };
    if (base === 0 || !this.invokeNow) return this.invoke("calc_json", args);
    try {
      return Promise.resolve(this.invokeNow("calc_json", args));
    } catch {
      // Late is better than never: the message bridge answers the same request.
      return this.invoke("calc_json", args);
    }
  }

  save(json = "") {
    return this.invoke("save_state", { json });
  }

  load() {
    return this.invoke("get_state");
  }
}
