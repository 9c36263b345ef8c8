// SPDX-License-Identifier: MIT
// The saved-state document: the text, the precision switch, the number settings and the window's rectangle in
// logical pixels.

import { DEFAULT_NUMBER_FORMAT, isNumberFormat } from "./number-format.js";

// Throws when `json` is not a JSON object; fields of the wrong type fall back to the defaults.
export function parseSavedState(json) {
  const saved = JSON.parse(json);
  if (saved === null || typeof saved !== "object" || Array.isArray(saved)) {
    throw new TypeError("the saved state is not an object");
  }
  const { position, size } = saved.window ?? {};
  const rect = isPoint(position) && isSize(size) ? { ...pick(position, "x", "y"), ...pick(size, "width", "height") } : null;
  return {
    text: typeof saved.text === "string" ? saved.text : "",
    highPrecision: saved.highPrecision === true,
    numberFormat: isNumberFormat(saved.numberFormat) ? saved.numberFormat : DEFAULT_NUMBER_FORMAT,
    // Grouped unless the user turned it off.
    groupDigits: saved.groupDigits !== false,
    rect,
  };
}

// A lone surrogate half in the text becomes U+FFFD: the file is UTF-8, which cannot hold one.
export function savedStateJson({ text, highPrecision, numberFormat, groupDigits, position, size }) {
  return JSON.stringify({ text: text.toWellFormed(), highPrecision, numberFormat, groupDigits, window: { position, size } });
}

const isNumber = (value) => typeof value === "number" && Number.isFinite(value);
const isPoint = (value) => isNumber(value?.x) && isNumber(value?.y);
const isSize = (value) => isNumber(value?.width) && isNumber(value?.height) && value.width > 0 && value.height > 0;
const pick = (object, ...keys) => Object.fromEntries(keys.map((key) => [key, object[key]]));
