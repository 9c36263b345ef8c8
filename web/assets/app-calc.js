// SPDX-License-Identifier: MIT
// The calculation client: sends the whole document to the engine and returns one display string per line.

export const NORMAL_PRECISION = 2;
export const HIGH_PRECISION = 7;

export class AppCalc {
  constructor(invoke) {
    this.invoke = invoke;
    this.precision = NORMAL_PRECISION;
  }

  async calculate(text) {
    const lines = text.split("\n");
    const response = await this.invoke("calc_json", { input: lines, options: { precision: this.precision } });
    return lines.map((_, i) => {
      const value = response.result?.[i]?.value ?? "";
      // "?" means the line has no value; the editor shows nothing for it.
      return value === "?" ? "" : value;
    });
  }

  save(json = "") {
    return this.invoke("save_state", { json });
  }

  load() {
    return this.invoke("get_state");
  }
}
