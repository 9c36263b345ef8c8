// SPDX-License-Identifier: MIT
// The strip under the title bar that tells the user what they must know: that the newest document is not
// saved and why, where notes that could not be read were kept, and why an update failed.

import { element } from "./dom.js";

// What to show for a state, most urgent first. "Not saved" stays until a save succeeds; the others until the
// user closes them.
export function noticesOf(state) {
  const notices = [];
  if (state.saveError) {
    const action = state.closeHeld ? "Close without saving" : undefined;
    notices.push({ key: "saveError", kind: "error", title: "Not saved", text: state.saveError, action });
  }
  if (state.notice) notices.push({ key: "notice", kind: "warning", title: "", text: state.notice, closable: true });
  if (state.trashed) {
    const text = `“${state.trashed}” is in the trash.`;
    notices.push({ key: "trashed", kind: "warning", title: "", text, action: "Undo", closable: true });
  }
  if (state.updateError) {
    notices.push({ key: "updateError", kind: "warning", title: "Update failed", text: state.updateError, closable: true });
  }
  return notices;
}

export class Notices {
  constructor({ onClose, onAction }) {
    this.onClose = onClose;
    this.onAction = onAction;
    this.element = element("div", "notices");
    this.element.setAttribute("role", "status");
    this.shown = "";
  }

  show(state) {
    const notices = noticesOf(state);
    const shown = JSON.stringify(notices);
    if (shown === this.shown) return;
    this.shown = shown;
    this.element.replaceChildren(...notices.map((notice) => this.create(notice)));
  }

  create({ key, kind, title, text, closable, action }) {
    const box = element("div", `notice ${kind}`);
    const words = element("span", "notice-text");
    if (title) words.append(element("strong", "notice-title", title), " — ");
    words.append(text);
    box.append(words);
    if (action) {
      const button = element("button", "notice-action", action);
      button.type = "button";
      button.addEventListener("click", () => this.onAction(key));
      box.append(button);
    }
    if (closable) {
      const close = element("button", "notice-close", "×");
      close.type = "button";
      close.title = "Close";
      close.setAttribute("aria-label", "Close");
      close.addEventListener("click", () => this.onClose(key));
      box.append(close);
    }
    return box;
  }
}
