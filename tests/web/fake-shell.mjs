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

// Answers calc_json like the engine would for lines that are plain numbers, "?" for the rest.
export function numberEngine({ input, options }) {
  const result = input.map((line) => ({ value: /^\d+(\.\d+)?$/.test(line) ? Number(line).toFixed(options.precision) : "?" }));
  return { result };
}
