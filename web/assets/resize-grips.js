// Grips along the frameless window's edges and corners: pressing one hands the resize to the window
// manager, as a native frame's border would. A maximized window has none.

import { element } from "./dom.js";

const EDGES = ["n", "s", "w", "e", "nw", "ne", "sw", "se"];

export function createResizeGrips(shell) {
  const grips = element("div", "resize-grips");
  grips.setAttribute("aria-hidden", "true");
  for (const edge of EDGES) {
    const grip = element("div", `resize-grip ${edge}`);
    grip.addEventListener("mousedown", (event) => {
      if (event.button !== 0) return;
      // Keeps the press from starting a selection in the page.
      event.preventDefault();
      shell.startResize(edge);
    });
    grips.append(grip);
  }
  shell.onMaximized((maximized) => (grips.hidden = maximized));
  return grips;
}
