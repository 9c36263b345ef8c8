// The editor page: every change sends the whole document to the engine and shows one result per line.

const bridge = window.webkit.messageHandlers.bridge;

// Commands travel as one JSON string so the shell never has to walk JavaScript values.
function invoke(cmd, args = {}) {
  return bridge.postMessage(JSON.stringify({ cmd, args }));
}

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function titleBar() {
  const bar = element("div", "titlebar");
  bar.append(element("div", "title", "Sumlet"));
  const controls = element("div", "controls");
  for (const [name, glyph, cmd] of [
    ["minimize", "\u2013", "window_minimize"],
    ["maximize", "\u25a1", "window_toggle_maximize"],
    ["close", "\u00d7", "window_close"],
  ]) {
    const button = element("button", `control ${name}`, glyph);
    button.addEventListener("click", () => invoke(cmd));
    controls.append(button);
  }
  bar.append(controls);
  bar.addEventListener("mousedown", (event) => {
    if (event.button === 0 && !event.target.closest(".control")) invoke("window_start_drag");
  });
  return bar;
}

function editor() {
  const box = element("div", "editor");
  const input = element("textarea", "input");
  input.spellcheck = false;
  input.wrap = "off";
  const results = element("div", "results");
  box.append(input, results);

  const show = (values) => {
    results.replaceChildren(
      ...values.map((value) => {
        const line = element("div", "line");
        if (value) {
          const pill = element("span", "result", value);
          pill.addEventListener("click", () => invoke("clipboard_write_text", { text: value }));
          line.append(pill);
        }
        return line;
      }),
    );
    results.scrollTop = input.scrollTop;
  };

  // Answers may come back out of order; only the newest request may draw.
  let latest = 0;
  const calculate = async () => {
    const id = ++latest;
    const lines = input.value.split("\n");
    const request = JSON.stringify({ input: lines, options: { precision: 2 } });
    try {
      const response = JSON.parse(await invoke("calc_json", { text: request }));
      if (id !== latest) return;
      show(lines.map((_, i) => {
        const value = response.result?.[i]?.value ?? "";
        return value === "?" ? "" : value;
      }));
    } catch (error) {
      console.error("calc_json failed:", error);
    }
  };

  input.addEventListener("input", calculate);
  input.addEventListener("scroll", () => (results.scrollTop = input.scrollTop));
  calculate();
  return { box, input };
}

async function start() {
  const { box, input } = editor();
  document.getElementById("root").append(titleBar(), box);
  input.focus();
  // The window controls are drawn by the page everywhere but on macOS.
  if ((await invoke("platform")) !== "darwin") document.body.classList.add("windows");
}

start();
