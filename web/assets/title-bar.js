// SPDX-License-Identifier: MIT
// The custom title bar: a drag region with the title in the middle and the window controls on the right.

import { element } from "./dom.js";

// Pixels the pointer moves, pressed, before the window follows it.
const DRAG_THRESHOLD = 4;

export function createTitleBar({ shell, close, toggleNotes }) {
  const bar = element("header", "titlebar");
  const notes = element("button", "control notes-toggle", "☰");
  notes.type = "button";
  notes.title = "Notes (Ctrl+B)";
  notes.setAttribute("aria-label", "Show the notes list");
  notes.addEventListener("click", toggleNotes);
  bar.append(notes);
  bar.append(element("div", "title", "Sumlet"));
  const controls = element("div", "controls");
  for (const [name, label, action] of [
    ["minimize", "Minimize", () => shell.minimize()],
    ["maximize", "Maximize", () => shell.toggleMaximize()],
    ["close", "Close", close],
  ]) {
    const button = element("button", `control ${name}`);
    button.type = "button";
    button.title = label;
    button.setAttribute("aria-label", label);
    const icon = element("img");
    icon.src = `/${name}.svg`;
    icon.alt = "";
    icon.draggable = false;
    button.append(icon);
    button.addEventListener("click", action);
    controls.append(button);
  }
  bar.append(controls);

  const onControl = (event) => event.target.closest(".control") !== null;
  // The move starts once the pointer has moved a little, as on a native title bar: a window manager that
  // took the pointer at the press would swallow the second click of a double-click.
  let press = null;
  bar.addEventListener("mousedown", (event) => {
    press = event.button === 0 && event.detail === 1 && !onControl(event) ? event : null;
  });
  // On the window: a quick move may leave the bar before it counts.
  window.addEventListener("mousemove", (event) => {
    if (press === null || Math.hypot(event.screenX - press.screenX, event.screenY - press.screenY) < DRAG_THRESHOLD) {
      return;
    }
    press = null;
    shell.startDrag();
  });
  window.addEventListener("mouseup", () => (press = null));
  bar.addEventListener("dblclick", (event) => {
    if (!onControl(event)) shell.toggleMaximize();
  });
  return bar;
}
