// SPDX-License-Identifier: MIT
// The saved-state document: the text, the precision switch and the window's rectangle in logical pixels.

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
    rect,
  };
}

// A lone surrogate half in the text becomes U+FFFD: the file is UTF-8, which cannot hold one.
export function savedStateJson({ text, highPrecision, position, size }) {
  return JSON.stringify({ text: text.toWellFormed(), highPrecision, window: { position, size } });
}

const isNumber = (value) => typeof value === "number" && Number.isFinite(value);
const isPoint = (value) => isNumber(value?.x) && isNumber(value?.y);
const isSize = (value) => isNumber(value?.width) && isNumber(value?.height) && value.width > 0 && value.height > 0;
const pick = (object, ...keys) => Object.fromEntries(keys.map((key) => [key, object[key]]));
