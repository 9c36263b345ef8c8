// SPDX-License-Identifier: MIT
// The results in a column of their own beside the lines, each at the foot of its line (the stylesheet puts it on
// the line's last visual row, right-aligned), for the lines in view only. Not inside the lines: with an element
// of its own in a line, a change of that line's text made the browser repaint the whole editor, some 10 ms of
// each keystroke.

import { GutterMarker, gutter } from "./codemirror.js";
import { lineResults } from "./line-results.js";
import { createResultPill } from "./result-pill.js";

class ResultMarker extends GutterMarker {
  constructor(value, handlers) {
    super();
    this.value = value;
    this.handlers = handlers;
  }

  eq(other) {
    return other.value === this.value;
  }

  toDOM() {
    const cell = document.createElement("span");
    cell.className = "editor-result";
    const pill = createResultPill(this.handlers);
    pill.textContent = this.value;
    cell.append(pill);
    return cell;
  }
}

export function resultColumn(handlers) {
  return gutter({
    class: "result-column",
    side: "after",
    lineMarker(view, block) {
      const value = view.state.field(lineResults).values.at(view.state.doc.lineAt(block.from).number - 1);
      return value ? new ResultMarker(value, handlers) : null;
    },
    lineMarkerChange: (update) => update.startState.field(lineResults) !== update.state.field(lineResults),
  });
}
