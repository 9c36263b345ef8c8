// SPDX-License-Identifier: MIT
// The page's only way out of the web view: named commands answered by the shell, and the shell's
// notifications about the window.

// The shell's handler is not in the page's reach: a relay the shell runs beside the page, in the top frame
// only, carries each request from a DOM event to the handler and the answer back the same way.
const pending = new Map();
const CALL_PATH = "/bridge/call";
let lastId = 0;

document.addEventListener("sumlet:bridge-reply", (event) => {
  const { id, value, error } = JSON.parse(event.detail);
  const call = pending.get(id);
  if (!call) return;
  pending.delete(id);
  if (error !== undefined) call.reject(new Error(error));
  else call.resolve(value);
});

// Commands travel as one JSON string so the shell never has to walk JavaScript values.
export function invoke(cmd, args = {}) {
  return new Promise((resolve, reject) => {
    const id = ++lastId;
    pending.set(id, { resolve, reject });
    const detail = `${id} ${JSON.stringify({ cmd, args })}`;
    document.dispatchEvent(new CustomEvent("sumlet:bridge-request", { detail }));
  });
}

// The shell's answer to a calculation, while the page waits: the result of a keystroke is then painted in the
// same frame as the character. Only calculations are answered this way, and they take a millisecond or two.
export function invokeNow(cmd, args = {}) {
  const request = new XMLHttpRequest();
  request.open("POST", CALL_PATH, false);
  request.send(JSON.stringify({ cmd, args }));
  const { value, error } = JSON.parse(request.responseText);
  if (error !== undefined) throw new Error(error);
  return value;
}

// Calls `handler` with the details of each "moved", "resized" or "rates" notification; returns the unsubscribe.
export function listen(name, handler) {
  const forward = (event) => handler(event.detail);
  window.addEventListener(`sumlet:${name}`, forward);
  return () => window.removeEventListener(`sumlet:${name}`, forward);
}
