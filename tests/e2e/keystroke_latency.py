#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures, in the real window, the time from a keystroke to the repainted results of a document of a given
length, and the parts of it: the bridge's round trip (a one-line calculation) and the engine's calculation of
the same document.

Usage: keystroke_latency.py path/to/sumlet [lines (200)] [keystrokes (100)]
Prints medians and 95th percentiles in milliseconds; asserts nothing.
"""

import json
import os
import statistics
import sys

from harness import EDITOR, Desktop, poll

LINES = ["Budget", "rent 1200", "power 84.50 + 12%", "phone 2 * 19.99", "sum", "", "Kitchen",
         "5 inches in cm", "3 cups in mL", "350 °F in °C", "2.5 kg in lb", "", "Maths", "8 / (45 - 20%)",
         "sqrt(2) * 10", "2^32", "15% of 200", "255 in hex", "ln(10)", "notes without numbers"]

# The last line's result: the results' column holds one for each line in view that has one, and the document's
# last line always has one here.
LAST_RESULT = '[...document.querySelectorAll(".result-column .result")].pop()?.textContent ?? ""'

# Starts a clock at each key press and stops it once the last line's changed result has been painted.
PROBE = """
const content = document.querySelector(".cm-content");
const last = () => LAST_RESULT;
window.latencies = [];
let pressed = null;
let before = null;
content.addEventListener("keydown", (event) => { pressed = event.timeStamp; before = last(); }, true);
new MutationObserver(() => {
  if (pressed === null || last() === before) return;
  const start = pressed;
  pressed = null;
  // A task queued from the frame callback runs once that frame has been painted.
  requestAnimationFrame(() => setTimeout(() => window.latencies.push(performance.now() - start)));
}).observe(document.querySelector(".cm-scroller"), {subtree: true, childList: true, characterData: true});
""".replace("LAST_RESULT", LAST_RESULT)

ROUND_TRIP = """
const [count, done] = arguments;
const times = [];
(async () => {
  const bridge = await import("/assets/bridge.js");
  for (let i = 0; i < count; ++i) {
    const start = performance.now();
    await bridge.invoke("calc_json", {input: ["1"], options: {precision: 2}});
    times.push(performance.now() - start);
  }
  done(times);
})();
"""

CALC = """
const [text, count, done] = arguments;
const request = {input: text.split("\\n"), options: {precision: 2}};
const times = [];
(async () => {
  const bridge = await import("/assets/bridge.js");
  for (let i = 0; i < count; ++i) {
    const start = performance.now();
    await bridge.invoke("calc_json", request);
    times.push(performance.now() - start);
  }
  done(times);
})();
"""


def summary(name, times):
    times = sorted(times)
    p95 = times[min(len(times) - 1, int(round(0.95 * len(times))) - 1)]
    print(f"{name:<44} median {statistics.median(times):7.2f} ms   p95 {p95:7.2f} ms   n={len(times)}")


def main():
    binary = os.path.abspath(sys.argv[1])
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    keystrokes = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    document = "\n".join(LINES[i % len(LINES)] for i in range(lines - 1)) + "\n1"
    with Desktop(binary) as desktop, desktop.open() as session:
        editor = session.find(EDITOR)
        poll(lambda: session.bridge("window_size"), {"width": 300, "height": 250})
        session.bridge("window_set_size", width=600, height=700)
        session.set_text(document)
        poll(lambda: session.run("return " + LAST_RESULT), "1")
        session.run(PROBE)
        for i in range(keystrokes):
            # A digit and a backspace in turn change the last line's result with every keystroke.
            session.type(editor, "\ue003" if i % 2 else "7")
            poll(lambda: session.run("return window.latencies.length"), i + 1, seconds=5)
        latencies = session.run("return window.latencies")
        summary(f"keystroke to painted results ({lines} lines)", latencies)
        summary("bridge round trip (calc_json, one line)", session.run_async(ROUND_TRIP, 200))
        # The whole document at once, as a first start sends it.
        summary(f"calc_json through the bridge ({lines} lines)", session.run_async(CALC, document, 50 if lines <= 5000 else 5))
        print(json.dumps({"latencies_ms": [round(t, 3) for t in latencies]}))


if __name__ == "__main__":
    main()
