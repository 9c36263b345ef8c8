#!/usr/bin/env python3
"""End-to-end checks of the desktop program: the real window under a virtual X server, driven through
WebKitWebDriver with its own key and pointer input.

Usage: window_test.py path/to/sumlet [artefact-dir]
The screenshot of a sample document goes to artefact-dir (default: the current directory).
"""

import os
import shutil
import sys
import time

from harness import BACKSPACE, ELEMENT, ENTER, Desktop, poll

HERE = os.path.dirname(os.path.abspath(__file__))
RATES = os.path.join(HERE, "..", "fixtures", "rates.json")

# Where each line's text and its result sit, in page pixels, and whether the text area and its mirror
# have the same height (the same wrapping).
LAYOUT = """
const input = document.querySelector(".editor-input");
const lines = [...document.querySelectorAll(".editor-line")].map(line => {
  const box = line.getBoundingClientRect();
  const pill = line.querySelector(".result");
  const result = pill.hidden ? null : pill.getBoundingClientRect();
  return {top: box.top, bottom: box.bottom, resultBottom: result && result.bottom, resultLeft: result && result.left,
          textRight: box.right - parseFloat(getComputedStyle(line).paddingRight)};
});
const list = document.querySelector(".editor-lines");
const style = getComputedStyle(document.querySelector(".editor-mirror"));
const mirrorHeight = list.offsetHeight - parseFloat(getComputedStyle(list).paddingBottom)
  + parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
// Without its own height the text area's scroll height is the height of its text.
input.style.height = "0px";
const inputHeight = input.scrollHeight;
input.style.height = "";
return {lines, inputHeight, mirrorHeight};
"""


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, what, expected, got):
        if got == expected:
            print("ok   " + what)
        else:
            print(f"FAIL {what}: expected {expected!r}, got {got!r}")
            self.failures.append(what)


def results(session):
    return session.texts(".editor-line .result")


def hint(session):
    return session.run("const h = document.querySelector('.hint');"
                       "return h.classList.contains('faded') ? null : h.textContent")


def geometry(session):
    position = session.bridge("window_position")
    size = session.bridge("window_size")
    return [position["x"], position["y"], size["width"], size["height"]]

# 300 × 250 in the middle of the virtual 1280 × 1024 screen.
CENTRED = [490, 387, 300, 250]


def window_alive(session):
    try:
        session.call("GET", session.path("/window"), timeout=5)
        return True
    except (OSError, AssertionError):
        return False


def first_start(desktop, checks):
    """No state file yet: the window opens centred at 300 × 250, empty, and starts saving."""
    with desktop.open() as session:
        checks.expect("the page's title", "Sumlet", session.call("GET", session.path("/title")))
        checks.expect("a first start opens centred at 300 × 250", CENTRED, poll(lambda: geometry(session), CENTRED))
        checks.expect("an empty document shows one empty result", [""], results(session))
        checks.expect("the editor has the focus", True,
                      session.run("return document.activeElement.classList.contains('editor-input')"))
        checks.expect("the window controls are shown", "flex",
                      session.run("return getComputedStyle(document.querySelector('.controls')).display"))
        checks.expect("the version beside the update button", "v0.4.0",
                      poll(lambda: session.texts(".version"), ["v0.4.0"])[0])
        saved = poll(desktop.state, {"text": "", "highPrecision": False,
                                     "window": {"position": {"x": 490, "y": 387},
                                                "size": {"width": 300, "height": 250}}})
        checks.expect("saving starts right after the first start", 490, (saved or {}).get("window", {})
                      .get("position", {}).get("x"))


def editing(desktop, checks):
    """Typing, results on their lines, copying, high precision, and the state at exit."""
    with desktop.open() as session:
        editor = session.find(".editor-input")
        # The restore places the window first.
        poll(lambda: geometry(session), CENTRED)
        session.bridge("window_set_size", width=520, height=420)
        session.type(editor, "8 / (45 - 20%)" + ENTER + "5 inches in cm" + ENTER + "what is this" + ENTER
                     + "1/3" + ENTER + "bus ticket 2 + 2 and some more words to make this line wrap around"
                     + ENTER)
        expected = ["0.22", "12.70 cm", "", "0.33", "4", ""]
        checks.expect("each line shows its result, '?' as nothing, a trailing newline an empty one",
                      expected, poll(lambda: results(session), expected))

        layout = session.run(LAYOUT)
        checks.expect("the mirror wraps exactly like the text area", layout["inputHeight"], round(layout["mirrorHeight"]))
        lines = layout["lines"]
        row = lines[0]["bottom"] - lines[0]["top"]
        checks.expect("the long line wraps", True, lines[4]["bottom"] - lines[4]["top"] > 1.5 * row)
        checks.expect("each result sits on the last row of its line", [True] * 4,
                      [abs(line["resultBottom"] - line["bottom"]) < 1 for line in lines if line["resultBottom"]])
        checks.expect("results stay right of the text", [True] * 4,
                      [line["resultLeft"] >= line["textRight"] - 1 for line in lines if line["resultLeft"]])

        checks.expect("the result column takes a quarter of the editor's width", "130px",
                      session.run("return getComputedStyle(document.querySelector('.editor'))"
                                  ".getPropertyValue('--result-width').trim()"))

        pill = session.find(".editor-line:nth-child(2) .result")
        session.hover(pill)
        checks.expect("pointing at a result offers a copy", "Tap to copy", poll(lambda: hint(session), "Tap to copy"))
        session.click(pill)
        checks.expect("a click copies the result", "12.70 cm", poll(desktop.clipboard, "12.70 cm"))
        checks.expect("and says so", "Copied!", hint(session))

        switch = session.find(".precision-switch")
        session.hover(switch)
        checks.expect("the switch names itself", "High Precision", poll(lambda: hint(session), "High Precision"))
        session.click(switch)
        checks.expect("high precision shows 7 digits", "0.3333333",
                      poll(lambda: results(session)[3], "0.3333333"))

        session.bridge("window_set_position", x=200, y=150)
        session.type(editor, "2 * 21")
        checks.expect("typing goes on at the end", "42", poll(lambda: results(session)[-1], "42"))
        text = session.run("return document.querySelector('.editor-input').value")
        # The close control waits for the newest document to be saved before the window goes; the driver
        # loses its window on the way.
        try:
            session.click(session.find(".control.close"))
        except AssertionError:
            pass
        checks.expect("the close control ends the program", False, poll(lambda: window_alive(session), False))
        saved = desktop.state() or {}
        checks.expect("closing keeps the newest document", text, saved.get("text"))
        checks.expect("and the window's place and size", {"position": {"x": 200, "y": 150},
                                                          "size": {"width": 520, "height": 420}}, saved.get("window"))
        return text


def restart(desktop, checks, text):
    """The next start finds the text, the switch and the window as they were."""
    with desktop.open() as session:
        session.find(".editor-input")
        checks.expect("the text is restored", text,
                      poll(lambda: session.run("return document.querySelector('.editor-input').value"), text))
        checks.expect("the switch is restored", "true",
                      session.run("return document.querySelector('.precision-switch').getAttribute('aria-checked')"))
        checks.expect("the results are calculated at once", "0.3333333", poll(lambda: results(session)[3], "0.3333333"))
        checks.expect("the window's place and size are restored", [200, 150, 520, 420],
                      poll(lambda: geometry(session), [200, 150, 520, 420]))


def update_switch(desktop, checks):
    """DISABLE_UPDATE=1 reaches the page, which then never shows the update button."""
    with desktop.open(DISABLE_UPDATE="1") as session:
        poll(lambda: session.texts(".version"), ["v0.4.0"])
        checks.expect("the page reads DISABLE_UPDATE", "1", session.bridge("get_env_var", name="DISABLE_UPDATE"))
        checks.expect("no update button with DISABLE_UPDATE=1", True,
                      session.run("return document.querySelector('.update').hidden"))


def bridge_guards(desktop, checks):
    with desktop.open() as session:
        try:
            session.bridge("nope")
            checks.expect("an unknown command is rejected", "rejected", "answered")
        except AssertionError as error:
            checks.expect("an unknown command is rejected", True, "command nope not found" in str(error))
        # JavaScriptCore once ended the program after some hundred keystrokes into a long document.
        editor = session.find(".editor-input")
        # The restore replaces the text once it has read the state file.
        poll(lambda: session.run("return arguments[0].value", {ELEMENT: editor}), desktop.state()["text"])
        session.run("const input = arguments[0]; input.value = 'rent 1200\\n5 inches in cm\\n'.repeat(100);"
                    "input.dispatchEvent(new Event('input'))", {ELEMENT: editor})
        for i in range(300):
            session.type(editor, BACKSPACE if i % 2 else "7")
        checks.expect("hundreds of keystrokes leave the program running", "12.70 cm",
                      poll(lambda: results(session)[-2], "12.70 cm"))
        # Not a web, mail or phone address either, so nothing is handed to another program.
        session.run("window.stayed = true; location.href = 'about:blank'")
        time.sleep(1)
        checks.expect("the view stays on the app's own pages", ["app://localhost/index.html", True],
                      [session.call("GET", session.path("/url")), session.run("return window.stayed")])


def dates(desktop, checks, artefacts):
    """Dates, times and zones show and copy like any result (lines that do not depend on the day), saved as a
    picture too."""
    state = os.path.join(desktop.tmp, "sumlet.json")
    os.remove(state)  # an empty document to start with
    with desktop.open(TZ="Europe/Lisbon") as session:
        poll(lambda: geometry(session), CENTRED)
        session.bridge("window_set_size", width=1000, height=300)  # a result column wide enough for a date and time
        session.type(session.find(".editor-input"), ENTER.join(
            ["2025-12-25 - 2025-11-01", "March 3, 2025 + 30 days", "5:30 pm - 9:00 am", "11pm + 2 h",
             "2026-07-01 12:00 London in New York", "prev + 1 week", "weekday of 2000-01-01"]))
        expected = ["54 day", "Wed, Apr 2, 2025", "8 h 30 min", "01:00 (+1 day)", "Wed, Jul 1, 2026 07:00 EDT",
                    "Wed, Jul 8, 2026 07:00 EDT", "Saturday"]
        checks.expect("dates, times and zones show their results", expected, poll(lambda: results(session), expected))
        session.click(session.find(".editor-line:nth-child(5) .result"))
        checks.expect("a date is copied as shown", expected[4], poll(desktop.clipboard, expected[4]))
        time.sleep(0.5)
        os.makedirs(artefacts, exist_ok=True)
        session.screenshot(os.path.join(artefacts, "sumlet-dates.png"))
    os.remove(state)


SAMPLE = ["Lisbon trip", "flights 2 * 189.99", "hotel 3 * 84", "taxi 25 + 15%", "sum", "", "$9 in Euro",
          "5 inches in cm", "8 / (45 - 20%)", "15% of 200", "255 in hex"]


def screenshot(desktop, checks, artefacts):
    """A sample document, with rates from a fresh cached copy, saved as a picture for people to look at."""
    shutil.copy(RATES, os.path.join(desktop.tmp, "currency.json"))
    with desktop.open() as session:
        # The restore places the window first.
        poll(lambda: geometry(session), CENTRED)
        session.bridge("window_set_size", width=440, height=400)
        session.type(session.find(".editor-input"), ENTER.join(SAMPLE))
        checks.expect("a currency line converts with cached rates", "€ 8.28", poll(lambda: results(session)[6], "€ 8.28"))
        time.sleep(0.5)
        os.makedirs(artefacts, exist_ok=True)
        path = os.path.join(artefacts, "sumlet-window.png")
        session.screenshot(path)
        print("screenshot: " + path)

        session.type(session.find(".editor-input"), ENTER * 20 + "6 * 7")
        poll(lambda: results(session)[-1], "42")
        scroll = session.run("return [document.querySelector('.editor-input').scrollTop,"
                             " document.querySelector('.editor-mirror').scrollTop]")
        checks.expect("the mirror follows the text area's scroll", [True, True],
                      [scroll[0] > 0, scroll[0] == scroll[1]])


def main():
    binary = os.path.abspath(sys.argv[1])
    artefacts = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    checks = Checks()
    with Desktop(binary) as desktop:
        try:
            first_start(desktop, checks)
            text = editing(desktop, checks)
            restart(desktop, checks, text)
            update_switch(desktop, checks)
            bridge_guards(desktop, checks)
            dates(desktop, checks, artefacts)
            screenshot(desktop, checks, artefacts)
        except Exception as error:  # any failure still ends the processes and shows their output
            print("FAIL", repr(error))
            checks.failures.append(repr(error))
        if checks.failures:
            print("--- driver and program output ---\n" + "\n".join(desktop.output))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
