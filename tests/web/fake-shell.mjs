// SPDX-License-Identifier: MIT
// A window shell answering from tables, recording every command the page sends.

export function fakeShell({ answers = {}, monitor = { x: 0, y: 0, width: 1920, height: 1080 }, scale = 1 } = {}) {
  const calls = [];
  const handlers = {};
  const geometry = { position: { x: 0, y: 0 }, size: { width: 800, height: 600 } };
  const invoke = async (cmd, args = {}) => {
    calls.push({ cmd, args });
    const answer = answers[cmd];
    if (answer instanceof Error) throw answer;
    return typeof answer === "function" ? answer(args) : answer ?? null;
  };
  return {
    calls,
    geometry,
    named: (cmd) => calls.filter((call) => call.cmd === cmd).map((call) => call.args),
    emit: (name, detail) => handlers[name](detail),
    invoke,
    scaleFactor: async () => scale,
    currentMonitor: async () => monitor,
    outerPosition: async () => ({ x: geometry.position.x * scale, y: geometry.position.y * scale }),
    outerSize: async () => ({ width: geometry.size.width * scale, height: geometry.size.height * scale }),
    setPosition: async ({ x, y }) => {
      geometry.position = { x, y };
      calls.push({ cmd: "setPosition", args: { x, y } });
    },
    setSize: async ({ width, height }) => {
      geometry.size = { width, height };
      calls.push({ cmd: "setSize", args: { width, height } });
    },
    onMoved: (handler) => (handlers.moved = handler),
    onResized: (handler) => (handlers.resized = handler),
    onRates: (handler) => (handlers.rates = handler),
    ratesStatus: () => invoke("rates_status"),
    version: async () => "0.4.0",
    checkUpdate: async () => answers.update_available === true,
    installUpdate: () => invoke("update_install"),
    relaunch: () => invoke("relaunch"),
    writeClipboard: (text) => invoke("clipboard_write_text", { text }),
    close: () => invoke("window_close"),
  };
}

// Records console lines instead of printing them.
export function fakeConsole() {
  const lines = [];
  return { lines, log: (...parts) => lines.push(parts.join(" ")), error: (...parts) => lines.push(parts.join(" ")) };
}

// Answers calc_json like the engine would, `answer(line, options)` giving each line's {value}: a request
// with an edit edits the document the last one left (one engine for all the tests, as a new client starts with
// the whole document), and the answer lists every line as changed, which an engine may.
const engineDocument = { revision: 0, lines: [] };
export function documentEngine(answer) {
  return ({ input, options, edit }) => {
    if (!edit) return { result: input.map((line) => answer(line, options)) };
    if (edit.base !== 0 && edit.base !== engineDocument.revision) return { revision: 0, lines: 0, changed: [] };
    const lines =
      edit.base === 0 ? input : [...engineDocument.lines.slice(0, edit.start), ...input, ...engineDocument.lines.slice(edit.start + edit.removed)];
    Object.assign(engineDocument, { revision: engineDocument.revision + 1, lines });
    const changed = lines.map((line, i) => [i, answer(line, options)]);
    return { revision: engineDocument.revision, lines: lines.length, changed };
  };
}

// Plain numbers answer with the precision's digits, the rest "?".
export const numberEngine = documentEngine((line, options) => ({
  value: /^\d+(\.\d+)?$/.test(line) ? Number(line).toFixed(options.precision) : "?",
}));
