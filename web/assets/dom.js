// SPDX-License-Identifier: MIT
// Creates an element with an optional class list and text.
export function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}
