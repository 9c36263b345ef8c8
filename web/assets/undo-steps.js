// SPDX-License-Identifier: MIT
// Undo steps as a native editor takes them: typing joins the step before it until a pause of half a second
// or a new line; a paste, a cut, a drop, an indentation and a deleted selection are steps of their own.

import { EditorState, history, isolateHistory } from "./codemirror.js";

export const PAUSE_MS = 500;

const OWN_STEPS = ["input.paste", "input.drop", "input.indent", "delete.cut", "delete.dedent", "delete.selection"];

// How a transaction stands to the steps around it: "full" (its own step), "before" (starts a step),
// "after" (ends its step) or null (joins as the history sees fit).
export function isolation(tr) {
  if (!tr.docChanged) return null;
  if (OWN_STEPS.some((type) => tr.isUserEvent(type))) return "full";
  if (!tr.isUserEvent("input.type")) return null;
  let replacedSelection = false;
  let newLine = false;
  tr.changes.iterChanges((fromA, toA, _fromB, _toB, inserted) => {
    if (toA > fromA) replacedSelection = true;
    if (inserted.lines > 1) newLine = true;
  });
  // Typing over a selection deletes it as a step of its own; what follows it joins it.
  if (replacedSelection && !tr.startState.selection.main.empty) return newLine ? "full" : "before";
  return newLine ? "after" : null;
}

export const undoSteps = [
  history({ newGroupDelay: PAUSE_MS }),
  EditorState.transactionExtender.of((tr) => {
    const isolate = isolation(tr);
    return isolate ? { annotations: isolateHistory.of(isolate) } : null;
  }),
];
