// SPDX-License-Identifier: MIT
// Creates an element with an optional class list and text.
export function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// A button showing `text`, named `label` for screen readers and in its tooltip.
export function button(className, text, label) {
  const node = element("button", className, text);
  node.type = "button";
  node.title = label;
  node.setAttribute("aria-label", label);
  return node;
}
