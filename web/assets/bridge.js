// SPDX-License-Identifier: MIT
// The page's only way out of the web view: named commands answered by the shell, and the shell's
// notifications about the window.

// Commands travel as one JSON string so the shell never has to walk JavaScript values.
export function invoke(cmd, args = {}) {
  return window.webkit.messageHandlers.bridge.postMessage(JSON.stringify({ cmd, args }));
}

// Calls `handler` with the details of each "moved", "resized" or "rates" notification; returns the unsubscribe.
export function listen(name, handler) {
  const forward = (event) => handler(event.detail);
  window.addEventListener(`sumlet:${name}`, forward);
  return () => window.removeEventListener(`sumlet:${name}`, forward);
}
