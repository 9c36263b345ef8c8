// SPDX-License-Identifier: MIT
// Creates an element with an optional class list and text.
export function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// Writes a text only when it differs: a text replaced by the same text still costs the page a new layout.
export function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

// A button showing `text`, named `label` for screen readers and in its tooltip.
export function button(className, text, label) {
  const node = element("button", className, text);
  node.type = "button";
  node.title = label;
  node.setAttribute("aria-label", label);
  return node;
}
