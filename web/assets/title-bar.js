// SPDX-License-Identifier: MIT
// The custom title bar: a drag region with the title in the middle and the window controls on the right.

import { element } from "./dom.js";

export function createTitleBar({ shell, close }) {
  const bar = element("header", "titlebar");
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
  bar.addEventListener("mousedown", (event) => {
    if (event.button === 0 && event.detail === 1 && !onControl(event)) shell.startDrag();
  });
  bar.addEventListener("dblclick", (event) => {
    if (!onControl(event)) shell.toggleMaximize();
  });
  return bar;
}
