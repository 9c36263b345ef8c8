// Tab and Shift+Tab in the editor, as a code editor has them: indent or outdent the lines a selection
// touches, or at a bare caret insert spaces to the next tab stop and outdent the caret's line.
// Each answers the edit as {from, to, text} (replace text[from, to) by `text`) and the selection after
// it, or null when there is nothing to change.

export const TAB_WIDTH = 4;

// The lines that [start, end) touches, as [lineStart, lineEnd): a selection that ends at the very start
// of a line does not touch that line.
function touchedLines(text, start, end) {
  const lineStart = text.lastIndexOf("\n", start - 1) + 1;
  const last = end > start && text[end - 1] === "\n" ? end - 1 : end;
  const next = text.indexOf("\n", last);
  return [lineStart, next === -1 ? text.length : next];
}

export function indent(text, start, end) {
  const [from, to] = touchedLines(text, start, end);
  if (!text.slice(start, end).includes("\n")) {
    const column = start - from;
    const spaces = " ".repeat(TAB_WIDTH - (column % TAB_WIDTH));
    return { from: start, to: end, text: spaces, selection: [start + spaces.length, start + spaces.length] };
  }
  const lines = text.slice(from, to).split("\n");
  const indented = lines.map((line) => " ".repeat(TAB_WIDTH) + line).join("\n");
  return { from, to, text: indented, selection: [from, from + indented.length] };
}

// Up to TAB_WIDTH leading spaces, or one tab, come off each touched line.
export function outdent(text, start, end) {
  const [from, to] = touchedLines(text, start, end);
  const lines = text.slice(from, to).split("\n");
  const cut = lines.map((line) => (line.startsWith("\t") ? 1 : line.length - line.replace(/^ {1,4}/, "").length));
  if (cut.every((n) => n === 0)) return null;
  const outdented = lines.map((line, i) => line.slice(cut[i])).join("\n");
  const selection =
    lines.length === 1
      ? [Math.max(from, start - cut[0]), Math.max(from, end - cut[0])]
      : [from, from + outdented.length];
  return { from, to, text: outdented, selection };
}
