// SPDX-License-Identifier: MIT
// The note as text with each result after its line, right-aligned in one column: what "Copy with results" puts
// on the clipboard, the same text `sumlet-cli --with-results` prints.

// Code points, as a terminal or a monospaced editor counts columns for most text.
const width = (text) => [...text].length;

export function withResults(text, results) {
  const lines = text.split("\n");
  const lineWidth = Math.max(0, ...lines.map(width));
  const resultWidth = Math.max(0, ...results.map((result) => (result ? width(result) : 0)));
  return lines
    .map((line, i) => {
      const result = results[i] ?? "";
      if (result === "") return line;
      return line + " ".repeat(lineWidth - width(line) + 2 + resultWidth - width(result)) + result;
    })
    .join("\n") + "\n";
}
