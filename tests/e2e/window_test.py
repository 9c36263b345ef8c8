#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end checks of the desktop program: the real window under a virtual X server, driven through
WebKitWebDriver with its own key and pointer input.

Usage: window_test.py path/to/sumlet [artefact-dir]
The screenshot of a sample document goes to artefact-dir (default: the current directory).
"""

import json
import os
import re
import shutil
import socket
import sys
import threading
import time
import traceback

from harness import BACKSPACE, CONTROL, EDITOR, ELEMENT, ENTER, ESCAPE, HOME, SHIFT, TAB, Desktop, poll, stop_group

HERE = os.path.dirname(os.path.abspath(__file__))
RATES = os.path.join(HERE, "..", "fixtures", "rates.json")
# The version the window shows is project(VERSION), the tree's one place for it.
with open(os.path.join(HERE, "..", "..", "CMakeLists.txt"), encoding="utf-8") as cmake_lists:
    VERSION = "v" + re.search(r"project\(\w+ VERSION ([0-9.]+)", cmake_lists.read()).group(1)

# The result pill beside each line in view, or null: results sit in a column of their own, level with their lines.
PILLS = """
const cells = [...document.querySelectorAll(".result-column .cm-gutterElement")].map(cell => [cell.getBoundingClientRect(), cell]);
const pills = [...document.querySelectorAll(".cm-line")].map(line => {
  const box = line.getBoundingClientRect();
  const level = cells.find(([cell]) => Math.abs(cell.top - box.top) < 1 && Math.abs(cell.bottom - box.bottom) < 1);
  return level ? level[1].querySelector(".result") : null;
});
"""

# Where each line's text and its result sit, in page pixels.
LAYOUT = PILLS + """
return [...document.querySelectorAll(".cm-line")].map((line, i) => {
  const box = line.getBoundingClientRect();
  const result = pills[i] && pills[i].getBoundingClientRect();
  // The line's own text: its text nodes and token spans, not the editor's buffers or its <br>.
  const text = [...line.childNodes].filter(node => node.nodeType === Node.TEXT_NODE || node.nodeName === "SPAN");
  const rights = text.flatMap(node => {
    const range = document.createRange();
    range.selectNode(node);
    return [...range.getClientRects()].map(r => r.right);
  });
  return {top: box.top, bottom: box.bottom, resultBottom: result && result.bottom, resultLeft: result && result.left,
          textRight: Math.max(0, ...rights), lineRight: box.right};
});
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
    """The result beside each line in view, "" where there is none."""
    return session.run(PILLS + "return pills.map(pill => pill?.textContent ?? '');")


def pill(session, line):
    """The result pill beside the line at `line` (from 0) among those in view."""
    return session.run(PILLS + "return pills[arguments[0]];", line)[ELEMENT]


def value(session):
    return session.text()


def emptied_editor(session):
    """The editor of a window placed as it opens, its text set empty as a user
    would leave it (an edit, so the page recalculates)."""
    editor = session.find(EDITOR)
    poll(lambda: geometry(session), CENTRED)
    session.set_text("")
    return editor


def hint(session):
    return session.run("const h = document.querySelector('.hint');"
                       "return h.classList.contains('faded') ? null : h.textContent")


def geometry(session):
    position = session.bridge("window_position")
    size = session.bridge("window_size")
    return [position["x"], position["y"], size["width"], size["height"]]

# 300 × 250 in the middle of the virtual 1280 × 1024 screen.
CENTRED = [490, 387, 300, 250]
# The welcome note's window, 640 × 760, there.
WELCOMING = [320, 132, 640, 760]


def saved_text(desktop):
    """The text of the note the state file names as open, or None."""
    name = (desktop.state() or {}).get("note")
    return note_file(desktop, name) if isinstance(name, str) else None


def remove_notes(desktop):
    if os.path.exists(desktop.state_file):
        os.remove(desktop.state_file)


def window_alive(session):
    try:
        session.call("GET", session.path("/window"), timeout=5)
        return True
    except (OSError, AssertionError):
        return False


def first_start(desktop, checks):
    """No state file and no notes yet: the window opens centred on the welcome note, and starts saving."""
    with desktop.open() as session:
        checks.expect("the page's title", "Sumlet", session.call("GET", session.path("/title")))
        checks.expect("a first start opens centred at 640 × 760", WELCOMING, poll(lambda: geometry(session), WELCOMING))
        checks.expect("the editor has the focus", True,
                      session.run(f"return document.activeElement.matches('{EDITOR}')"))
        checks.expect("the window controls are shown", "flex",
                      session.run("return getComputedStyle(document.querySelector('.controls')).display"))
        checks.expect("the version beside the update button", VERSION,
                      poll(lambda: session.texts(".version"), [VERSION])[0])
        saved = poll(desktop.state, {"note": "Welcome to Sumlet.txt", "highPrecision": False,
                                     "numberFormat": "system", "groupDigits": True,
                                     "window": {"position": {"x": 320, "y": 132},
                                                "size": {"width": 640, "height": 760}}})
        checks.expect("saving starts right after the first start", 320, (saved or {}).get("window", {})
                      .get("position", {}).get("x"))


def without_notes(desktop):
    """A start after the first, with no note left: an empty page in the default window."""
    remove_all_notes(desktop)
    write_text(desktop.state_file, "{}")


def editing(desktop, checks):
    """Typing, results on their lines, copying, high precision, and the state at exit."""
    with desktop.open() as session:
        editor = session.find(EDITOR)
        # The restore places the window first.
        poll(lambda: geometry(session), CENTRED)
        session.bridge("window_set_size", width=520, height=420)
        session.type(editor, "8 / (45 - 20%)" + ENTER + "5 inches in cm" + ENTER + "what is this" + ENTER
                     + "1/3" + ENTER + "bus ticket 2 + 2 and some more words to make this line wrap around"
                     + ENTER)
        expected = ["0.22", "12.70 cm", "", "0.33", "4", ""]
        checks.expect("each line shows its result, '?' as nothing, a trailing newline an empty one",
                      expected, poll(lambda: results(session), expected))

        lines = session.run(LAYOUT)
        row = lines[0]["bottom"] - lines[0]["top"]
        checks.expect("the long line wraps", True, lines[4]["bottom"] - lines[4]["top"] > 1.5 * row)
        checks.expect("each result sits on the last row of its line", [True] * 4,
                      [abs(line["resultBottom"] - line["bottom"]) < 1 for line in lines if line["resultBottom"]])
        checks.expect("results stay right of the text", [True] * 4,
                      [line["resultLeft"] >= line["textRight"] - 1 for line in lines if line["resultLeft"]])
        checks.expect("and right-aligned", [True] * 4,
                      [abs(line["lineRight"] - line["resultLeft"]) < 130 for line in lines if line["resultLeft"]])

        checks.expect("the result column takes a quarter of the editor's width", "130px",
                      session.run("return getComputedStyle(document.querySelector('.editor'))"
                                  ".getPropertyValue('--result-width').trim()"))

        copied = pill(session, 1)
        session.hover(copied)
        checks.expect("pointing at a result offers a copy", "Tap to copy", poll(lambda: hint(session), "Tap to copy"))
        session.click(copied)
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
        text = session.text()
        # The close control waits for the newest document to be saved before the window goes; the driver
        # loses its window on the way.
        try:
            session.click(session.find(".control.close"))
        except AssertionError:
            pass
        checks.expect("the close control ends the program", False, poll(lambda: window_alive(session), False))
        saved = desktop.state() or {}
        checks.expect("closing keeps the newest document", text, saved_text(desktop))
        checks.expect("and the window's place and size", {"position": {"x": 200, "y": 150},
                                                          "size": {"width": 520, "height": 420}}, saved.get("window"))
        return text


def restart(desktop, checks, text):
    """The next start finds the text, the switch and the window as they were."""
    with desktop.open() as session:
        session.find(EDITOR)
        checks.expect("the text is restored", text, poll(session.text, text))
        checks.expect("the switch is restored", "true",
                      session.run("return document.querySelector('.precision-switch').getAttribute('aria-checked')"))
        checks.expect("the results are calculated at once", "0.3333333", poll(lambda: results(session)[3], "0.3333333"))
        session.shortcut(session.find(EDITOR), CONTROL + "z")
        time.sleep(0.3)
        checks.expect("restoring the text is not a step to undo", text, value(session))
        checks.expect("the window's place and size are restored", [200, 150, 520, 420],
                      poll(lambda: geometry(session), [200, 150, 520, 420]))


def notices(session):
    return session.texts(".notice .notice-text")


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def text_of(path):
    """The file's text, or None while there is none."""
    try:
        return read_bytes(path).decode()
    except OSError:
        return None


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def mode(path):
    return oct(os.stat(path).st_mode & 0o777)


def survives_a_reboot(desktop, checks, text):
    """The notes live in the state folder, so a temporary folder emptied at boot takes nothing with it."""
    checks.expect("the state folder is the user's alone", "0o700", mode(desktop.state_dir))
    checks.expect("and so is the notes file", "0o600", mode(desktop.state_file))
    shutil.rmtree(desktop.temp)
    os.mkdir(desktop.temp)
    restart(desktop, checks, text)


CUT_SHORT = '{"text":"rent 1200\\n5 inches in cm","highPrecision":tr'


def unreadable_notes(desktop, checks, artefacts):
    """A cut-short state file is kept aside byte for byte, and the window says where; typing saves anew."""
    one_empty_note(desktop)
    write_text(desktop.state_file, CUT_SHORT)
    kept = desktop.state_file + ".unreadable"
    expected = ("Your notes could not be read (it is not valid JSON, perhaps cut short), so they were kept as "
                f"{kept}. Sumlet starts with an empty page.")
    with desktop.open() as session:
        session.find(EDITOR)
        checks.expect("a cut-short state file: the window says where it was kept", [expected],
                      poll(lambda: notices(session), [expected]))
        checks.expect("the notice is in sight, between the title bar and the editor", True, session.run(
            "const n = document.querySelector('.notice').getBoundingClientRect();"
            "const t = document.querySelector('.titlebar').getBoundingClientRect();"
            "const e = document.querySelector('.editor').getBoundingClientRect();"
            "return n.height > 20 && n.top >= t.bottom && n.bottom <= e.top && n.right <= innerWidth"))
        checks.expect("the cut-short file is kept byte for byte", CUT_SHORT.encode(), read_bytes(kept))
        checks.expect("and the page starts empty", "", session.text())
        poll(lambda: geometry(session), CENTRED)
        session.type(session.find(EDITOR), "6 * 7")
        checks.expect("typing saves anew", "6 * 7", poll(lambda: saved_text(desktop), "6 * 7"))
        checks.expect("beside the kept copy", CUT_SHORT.encode(), read_bytes(kept))
        time.sleep(0.3)
        os.makedirs(artefacts, exist_ok=True)
        session.screenshot(os.path.join(artefacts, "sumlet-notice.png"))
        session.click(session.find(".notice-close"))
        checks.expect("the notice closes", [], poll(lambda: notices(session), []))


def replace_with_folder(path):
    """The page saves when it starts, and a save may land between the removal
    and the new folder: both are tried again until the folder is there."""
    deadline = time.monotonic() + 5
    while True:
        try:
            os.remove(path)
        except FileNotFoundError:
            pass
        try:
            os.mkdir(path)
            return
        except FileExistsError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


def save_failure(desktop, checks, artefacts):
    """A save that fails says so, and why, until a later one succeeds."""
    with desktop.open() as session:
        editor = session.find(EDITOR)
        poll(lambda: geometry(session), CENTRED)
        # A folder in the file's place: the rename that completes a save fails even for root.
        replace_with_folder(desktop.state_file)
        write_text(os.path.join(desktop.state_file, "inside"), "x")
        session.type(editor, ENTER + "1 + 1")
        expected = [f"Not saved — The notes could not be written to {desktop.state_file}: Is a directory."]
        checks.expect("a failed save shows 'Not saved' and why", expected, poll(lambda: notices(session), expected))
        checks.expect("in the notice's alarm colours", 1, len(session.texts(".notice.error")))
        time.sleep(0.3)
        session.screenshot(os.path.join(artefacts, "sumlet-not-saved.png"))
        # (WebKitWebDriver takes no screenshot after this click, though the page goes on painting.)
        session.click(session.find(".control.close"))
        checks.expect("closing now would lose the text: the window stays and offers to close without saving",
                      ["Close without saving"], poll(lambda: session.texts(".notice-action"), ["Close without saving"]))
        checks.expect("the window is still open", True, window_alive(session))
        shutil.rmtree(desktop.state_file)
        session.type(editor, "0")
        checks.expect("the next save that succeeds clears it", [], poll(lambda: notices(session), []))
        checks.expect("and has the newest text", "6 * 7\n1 + 10", saved_text(desktop))


def notes_that_cannot_be_moved(desktop, checks):
    """When a file cannot even be moved aside, the window says so and nothing is saved over it."""
    write_text(desktop.state_file, CUT_SHORT)
    for n in range(100):
        write_text(desktop.state_file + ".unreadable" + (f".{n}" if n else ""), "older")
    with desktop.open() as session:
        session.find(EDITOR)
        shown = poll(lambda: len(notices(session)), 2)
        texts = notices(session)
        checks.expect("two notices: not saved, and why", 2, shown)
        checks.expect("'Not saved' says the notes are not saved over",
                      "Not saved — Sumlet does not save over notes it could not read.", texts[0] if texts else None)
        checks.expect("the other names the file and the cause", True,
                      len(texts) == 2 and desktop.state_file in texts[1] and "every name for a copy is taken" in texts[1])
        session.type(session.find(EDITOR), "5")
        poll(lambda: results(session), ["5"])
        time.sleep(1)
        checks.expect("the file is never saved over", CUT_SHORT.encode(), read_bytes(desktop.state_file))
    shutil.rmtree(desktop.state_dir)


def imported(desktop, checks):
    """Notes an earlier version left in the temporary folder move into the state folder at the first start."""
    old = os.path.join(desktop.temp, "sumlet.json")
    write_text(old, json.dumps({"text": "rent 1200\n5 inches in cm", "highPrecision": False}))
    with desktop.open() as session:
        session.find(EDITOR)
        checks.expect("notes from the old place are shown", "rent 1200\n5 inches in cm",
                      poll(session.text, "rent 1200\n5 inches in cm"))
        checks.expect("they now live in the state folder", "rent 1200\n5 inches in cm",
                      saved_text(desktop))
        checks.expect("and the old file is gone", False, os.path.exists(old))


def off_screen(desktop, checks):
    """A saved place on no monitor (one since unplugged) opens on the nearest one, where the title bar can be reached."""
    write_text(desktop.state_file, json.dumps({"text": "1", "window": {"position": {"x": -3000, "y": 200},
                                                                       "size": {"width": 300, "height": 250}}}))
    with desktop.open() as session:
        checks.expect("a window saved off-screen opens at the screen's edge", [0, 200, 300, 250],
                      poll(lambda: geometry(session), [0, 200, 300, 250]))
        session.bridge("window_set_position", x=5000, y=5000)
        checks.expect("and any place out of reach moves in", [980, 774, 300, 250],
                      poll(lambda: geometry(session), [980, 774, 300, 250]))


def update_switch(desktop, checks):
    """DISABLE_UPDATE=1 reaches the page, which then never shows the update button."""
    with desktop.open(DISABLE_UPDATE="1") as session:
        poll(lambda: session.texts(".version"), [VERSION])
        checks.expect("the page reads DISABLE_UPDATE", "1", session.bridge("get_env_var", name="DISABLE_UPDATE"))
        checks.expect("no update button with DISABLE_UPDATE=1", True,
                      session.run("return document.querySelector('.update').hidden"))
        # The button's own action, as a click would start it: a failed install is shown, not only logged.
        session.run("document.querySelector('.update').click()")
        expected = ["Update failed — updates are turned off in this build"]
        checks.expect("a failed update shows in the window", expected, poll(lambda: notices(session), expected))


def bridge_guards(desktop, checks):
    with desktop.open() as session:
        try:
            session.bridge("nope")
            checks.expect("an unknown command is rejected", "rejected", "answered")
        except AssertionError as error:
            checks.expect("an unknown command is rejected", True, "command nope not found" in str(error))
        # JavaScriptCore once ended the program after some hundred keystrokes into a long document.
        editor = session.find(EDITOR)
        # The restore replaces the text once it has read the state file.
        poll(session.text, saved_text(desktop))
        session.set_text("rent 1200\n5 inches in cm\n" * 100)
        for i in range(300):
            session.type(editor, BACKSPACE if i % 2 else "7")
        checks.expect("hundreds of keystrokes leave the program running", "12.70 cm",
                      poll(lambda: results(session)[-2], "12.70 cm"))
        # Not a web or mail address either, so nothing is handed to another program.
        session.run("window.stayed = true; location.href = 'about:blank'")
        time.sleep(1)
        checks.expect("the view stays on the app's own pages", ["app://localhost/index.html", True],
                      [session.call("GET", session.path("/url")), session.run("return window.stayed")])


def links(desktop, checks):
    """Only a link the user clicks opens, in the default browser; scripts cannot send the user anywhere."""
    opened = os.path.join(desktop.tmp, "opened-links")
    browser = os.path.join(desktop.tmp, "browser")
    write_text(browser, f"#!/bin/sh\necho \"$1\" >> {opened}\n")
    os.chmod(browser, 0o755)
    write_text(os.path.join(desktop.tmp, "applications", "test-browser.desktop"),
               f"[Desktop Entry]\nType=Application\nName=Test browser\nExec={browser} %u\n"
               "MimeType=x-scheme-handler/https;x-scheme-handler/mailto;\n")
    write_text(os.path.join(desktop.tmp, "mimeapps.list"),
               "[Default Applications]\nx-scheme-handler/https=test-browser.desktop\n"
               "x-scheme-handler/mailto=test-browser.desktop\n")
    with desktop.open() as session:
        session.find(EDITOR)
        session.run("""
            const link = (href, id) => {
              const a = document.createElement('a');
              a.href = href; a.id = id; a.textContent = id; a.style = 'position: fixed; left: 40px; top: 60px';
              document.body.append(a);
              return a;
            };
            link('https://example.org/by-script', 'scripted').click();
            location.href = 'https://example.org/assigned';
            window.open('https://example.org/window-open');
            link('https://example.org/clicked', 'clicked');""")
        session.click(session.find("#clicked"))
        session.run("document.getElementById('clicked').remove();"
                    "const a = document.createElement('a'); a.href = 'file:///etc/passwd'; a.id = 'file';"
                    "a.textContent = 'file'; a.style = 'position: fixed; left: 40px; top: 60px';"
                    "document.body.append(a)")
        session.click(session.find("#file"))
        expected = "https://example.org/clicked\n"
        got = poll(lambda: open(opened).read() if os.path.exists(opened) else "", expected)
        time.sleep(1)
        checks.expect("only the link the user clicked opens, in the default browser", expected,
                      open(opened).read() if os.path.exists(opened) else "")
        checks.expect("and the window stays on its page", "app://localhost/index.html",
                      session.call("GET", session.path("/url")))
        del got


def page_policy(desktop, checks):
    """The page runs its own files only: no inline or evaluated script, no frames."""
    with desktop.open() as session:
        session.find(EDITOR)
        checks.expect("the page's scripts cannot reach the shell's handler themselves", "undefined",
                      session.run("return typeof window.webkit?.messageHandlers?.bridge"))
        blocked = session.run_async("""
            const done = arguments[0];
            const seen = [];
            document.addEventListener('securitypolicyviolation', (e) => seen.push(e.violatedDirective));
            let evaluated = false;
            try { eval('1'); evaluated = true; } catch {}
            const frame = document.createElement('iframe');
            frame.src = '/index.html';
            document.body.append(frame);
            const script = document.createElement('script');
            script.textContent = 'window.inlineRan = true';
            document.body.append(script);
            setTimeout(() => done({evaluated, inline: window.inlineRan === true, seen: seen.sort(),
                                   framed: frame.contentDocument?.querySelector('.editor') != null}), 1000);""")
        checks.expect("the page's policy blocks eval, inline script and frames",
                      {"evaluated": False, "inline": False, "framed": False, "seen": ["frame-src", "script-src", "script-src-elem"]},
                      blocked)
        missing = session.run_async("""
            const done = arguments[0];
            const script = document.createElement('script');
            script.src = '/assets/missing.js';
            script.onerror = () => done('refused');
            script.onload = () => done('loaded');
            document.body.append(script);""")
        checks.expect("a file not in the bundle is not served", "refused", missing)
        calls = session.run("""
            const call = (method, body) => {
              const request = new XMLHttpRequest();
              request.open(method, '/bridge/call', false);
              request.send(body);
              return [request.status, JSON.parse(request.responseText)];
            };
            return [call('POST', JSON.stringify({cmd: 'calc_json', args: {input: ['6 * 7'], options: {precision: 2}}})),
                    call('POST', JSON.stringify({cmd: 'save_note', args: {name: 'x', text: 'y'}}))[0],
                    call('POST', 'not json')[0], call('GET')[0]];""")
        checks.expect("the page waits only for calculations: any other command, a malformed or a GET call is refused",
                      [[200, {"value": {"result": [{"value": "42", "error": None}]}}], 403, 400, 405], calls)


def dates(desktop, checks, artefacts):
    """Dates, times and zones show and copy like any result (lines that do not depend on the day), saved as a
    picture too."""
    one_empty_note(desktop)
    with desktop.open(TZ="Europe/Lisbon") as session:
        poll(lambda: geometry(session), CENTRED)
        session.bridge("window_set_size", width=1000, height=300)  # a result column wide enough for a date and time
        session.type(session.find(EDITOR), ENTER.join(
            ["2025-12-25 - 2025-11-01", "March 3, 2025 + 30 days", "5:30 pm - 9:00 am", "11pm + 2 h",
             "2026-07-01 12:00 London in New York", "prev + 1 week", "weekday of 2000-01-01"]))
        expected = ["54 day", "Wed, Apr 2, 2025", "8 h 30 min", "01:00 (+1 day)", "Wed, Jul 1, 2026 07:00 EDT",
                    "Wed, Jul 8, 2026 07:00 EDT", "Saturday"]
        checks.expect("dates, times and zones show their results", expected, poll(lambda: results(session), expected))
        session.click(pill(session, 4))
        checks.expect("a date is copied as shown", expected[4], poll(desktop.clipboard, expected[4]))
        time.sleep(0.5)
        os.makedirs(artefacts, exist_ok=True)
        session.screenshot(os.path.join(artefacts, "sumlet-dates.png"))
    os.remove(desktop.state_file)


def undo_redo(desktop, checks):
    """Undo steps as in a native editor, through WebDriver's own keys; the results follow the text each time."""
    with desktop.open() as session:
        editor = emptied_editor(session)

        def step(what, keys, text, expected):
            session.shortcut(editor, keys)
            checks.expect(what, [text, expected], [poll(lambda: value(session), text), poll(lambda: results(session), expected)])

        session.type(editor, "1 + 1" + ENTER + "2 * 3")
        poll(lambda: results(session), ["2", "6"])
        time.sleep(1)
        session.type(editor, " + 4")
        poll(lambda: results(session), ["2", "10"])
        step("Ctrl+Z after a pause undoes only what was typed since", CONTROL + "z", "1 + 1\n2 * 3", ["2", "6"])
        step("a new line ends a step", CONTROL + "z", "1 + 1\n", ["2", ""])
        step("Ctrl+Shift+Z redoes", CONTROL + SHIFT + "z", "1 + 1\n2 * 3", ["2", "6"])
        step("Ctrl+Y redoes too", CONTROL + "y", "1 + 1\n2 * 3 + 4", ["2", "10"])
        typed = "1 + 1\n2 * 3 + 4"

        session.bridge("clipboard_write_text", text="10\n20")
        session.type(editor, ENTER)
        step("a paste", CONTROL + "v", typed + "\n10\n20", ["2", "10", "10", "20"])
        step("is one step", CONTROL + "z", typed + "\n", ["2", "10", ""])

        session.shortcut(editor, CONTROL + "a")
        session.type(editor, "7")
        checks.expect("Ctrl+A and a key replace everything", ["7"], poll(lambda: results(session), ["7"]))
        step("and the whole text comes back", CONTROL + "z", typed + "\n", ["2", "10", ""])

        session.shortcut(editor, CONTROL + "a")
        step("a cut", CONTROL + "x", "", [""])
        checks.expect("goes to the clipboard", typed + "\n", poll(desktop.clipboard, typed + "\n"))
        step("is one step", CONTROL + "z", typed + "\n", ["2", "10", ""])


def find(desktop, checks):
    """Ctrl+F finds, Enter goes to the next match, Escape closes; Ctrl+H replaces."""
    with desktop.open() as session:
        editor = emptied_editor(session)
        session.set_text("rent 1200\npower 84\nrent 300")
        session.shortcut(editor, CONTROL + "f")
        field = session.find(".cm-search [name=search]")
        checks.expect("Ctrl+F opens find with the focus in its field", [True, "Find"],
                      session.run("const a = document.activeElement; return [a.name === 'search', a.getAttribute('aria-label')]"))
        session.type(field, "rent" + ENTER)
        selected = "return document.querySelector('.cm-searchMatch-selected')?.textContent"
        checks.expect("Enter selects the next match", "rent", poll(lambda: session.run(selected), "rent"))
        session.type(field, ESCAPE)
        checks.expect("Escape closes it", 0, poll(lambda: len(session.texts(".cm-search")), 0))
        session.shortcut(editor, CONTROL + "h")
        checks.expect("Ctrl+H opens it at the replacement", "replace",
                      poll(lambda: session.run("return document.activeElement.name"), "replace"))
        session.type(session.find(".cm-search [name=replace]"), "rate")
        session.click(session.find(".cm-search [name=replaceAll]"))
        checks.expect("Replace all replaces every match", "rate 1200\npower 84\nrate 300",
                      poll(lambda: value(session), "rate 1200\npower 84\nrate 300"))


# The focused control's name, whether it shows its focus and the ring's style.
FOCUSED = ("const a = document.activeElement;"
           "return [a.getAttribute('aria-label'), a.matches(':focus-visible'), getComputedStyle(a).outlineStyle]")


def keyboard(desktop, checks):
    """Tab indents instead of leaving the editor; Escape then Tab moves on to a control with a ring."""
    with desktop.open() as session:
        editor = emptied_editor(session)
        in_editor = f"return document.activeElement.matches('{EDITOR}')"
        session.type(editor, "1" + ENTER + "2 + 3")
        session.type(editor, TAB)
        # "2 + 3" ends in column 5: spaces to the tab stop at 8.
        checks.expect("Tab keeps the focus in the editor", [True, "1\n2 + 3   "],
                      [session.run(in_editor), value(session)])
        session.shortcut(editor, CONTROL + "a")
        session.type(editor, TAB)
        checks.expect("Tab indents the selected lines", "    1\n    2 + 3   ", value(session))
        session.shortcut(editor, SHIFT + TAB)
        checks.expect("Shift+Tab outdents them and keeps the focus too", [True, "1\n2 + 3   "],
                      [session.run(in_editor), value(session)])
        session.shortcut(editor, CONTROL + "z")
        checks.expect("outdenting is a step to undo", "    1\n    2 + 3   ",
                      poll(lambda: value(session), "    1\n    2 + 3   "))
        session.type(editor, ESCAPE + TAB)
        focused = session.run(FOCUSED)
        checks.expect("after Escape, Tab reaches the switch, named and with a focus ring",
                      ["High Precision", True, "solid"], focused)
        session.type(session.find(".precision-switch"), TAB)
        checks.expect("the next Tab reaches the settings, named and with a focus ring",
                      ["Settings", True, "solid"], session.run(FOCUSED))
        session.type(session.find(".settings-toggle"), ENTER)
        checks.expect("Enter opens them at the number format in use", ["As the system", "true"],
                      poll(lambda: session.run("return [document.activeElement.parentElement.textContent,"
                                               " document.querySelector('.settings-toggle').ariaExpanded]"),
                           ["As the system", "true"]))
        names = session.run("return [...document.querySelectorAll('.settings input, .settings button')]"
                            ".map(c => c.labels?.[0]?.textContent ?? c.getAttribute('aria-label'))")
        checks.expect("every setting has a name", [9, True], [len(names), all(names)])
        session.type(session.find(".settings input[value=system]"), TAB)
        checks.expect("Tab goes on through them with a ring", ["Group digits", True, "solid"],
                      session.run(FOCUSED.replace("a.getAttribute('aria-label')", "a.labels[0].textContent")))
        session.type(session.find(".settings input[type=checkbox]"), ESCAPE)
        checks.expect("Escape closes them and gives the focus back", [True, "Settings"],
                      poll(lambda: session.run("return [document.querySelector('.settings').hidden,"
                                               " document.activeElement.getAttribute('aria-label')]"),
                           [True, "Settings"]))


def drag(desktop, start, step):
    """Presses at `start` and moves by `step` four times, at a person's pace: the window manager takes the
    pointer over only once the page has asked for the resize."""
    desktop.pointer("mousemove", *start)
    desktop.pointer("mousedown", 1)
    time.sleep(0.3)
    for n in range(1, 5):
        desktop.pointer("mousemove", start[0] + step[0] * n, start[1] + step[1] * n)
        time.sleep(0.05)
    desktop.pointer("mouseup", 1)


def resizing(desktop, checks):
    """Under a window manager, the corners and edges resize the frameless window, down to its minimum."""
    # A start without state, at the size and place the drags below start from.
    one_empty_note(desktop)
    with desktop.open() as session:
        checks.expect("under a window manager the window opens centred too", CENTRED,
                      poll(lambda: geometry(session), CENTRED))
        x, y, width, height = CENTRED

        def size():
            answer = session.bridge("window_size")
            return [answer["width"], answer["height"]]

        # The bottom-right corner, 3 px inside the window, dragged 120 px right and 80 px down.
        drag(desktop, (x + width - 3, y + height - 3), (30, 20))
        checks.expect("dragging the bottom-right corner resizes the window", [420, 330],
                      poll(lambda: size(), [420, 330]))
        # The left edge, halfway down, far to the right: the window stops at its minimum width.
        drag(desktop, (x + 2, y + 150), (150, 0))
        checks.expect("the left edge resizes down to the minimum width", [280, 330],
                      poll(lambda: size(), [280, 330]))
        # The title bar still moves the window once the pointer moves.
        left = geometry(session)[0]
        drag(desktop, (left + 60, y + 14), (10, 10))
        checks.expect("the title bar moves the window", [left + 40, y + 40],
                      poll(lambda: geometry(session)[:2], [left + 40, y + 40]))
        # Its double-click still maximizes, and a maximized window has no grips.
        grips_hidden = "return document.querySelector('.resize-grips').hidden"
        desktop.pointer("mousemove", left + 100, y + 54)
        desktop.pointer("click", "--repeat", 2, "--delay", 80, 1)
        checks.expect("a double-click on the title bar maximizes", [[1280, 1024], True],
                      [poll(lambda: size(), [1280, 1024]), poll(lambda: session.run(grips_hidden), True)])
        desktop.pointer("mousemove", 640, 14)
        desktop.pointer("click", "--repeat", 2, "--delay", 80, 1)
        checks.expect("and another restores the window with its grips", [[280, 330], False],
                      [poll(lambda: size(), [280, 330]), poll(lambda: session.run(grips_hidden), False)])


def context_menu(desktop, checks):
    """The editor's context menu starts with Undo, which undoes."""
    one_empty_note(desktop)
    with desktop.open() as session:
        editor = emptied_editor(session)
        session.type(editor, "1 + 2")
        poll(lambda: results(session), ["3"])
        x, y = CENTRED[0] + 100, CENTRED[1] + 100
        desktop.pointer("mousemove", x, y)
        desktop.pointer("click", 3)
        time.sleep(0.5)
        desktop.pointer("key", "Down", "Return")
        checks.expect("the context menu's first item undoes", ["", [""]],
                      [poll(lambda: value(session), ""), poll(lambda: results(session), [""])])


SAMPLE = ["Lisbon trip", "flights 2 * 189.99", "hotel 3 * 84", "taxi 25 + 15%", "sum", "", "$9 in Euro",
          "5 inches in cm", "8 / (45 - 20%)", "15% of 200", "255 in hex", "", "Call mom at 5", "price = 20",
          "sqrt(16) * price", "Monthly rent: 1200", "2026-12-24 + 3 days"]

# The coloured stretches of the line that starts with the given text, as [kind, text].
TOKENS = """
const line = [...document.querySelectorAll(".cm-line")].find(l => l.textContent.startsWith(arguments[0]));
return [...line.querySelectorAll("[class^=tok-]")].map(s => [s.className.slice(4), s.textContent]);
"""


def rates_note(session):
    return session.run("const r = document.querySelector('.rates');"
                       "return r.classList.contains('faded') ? null : r.textContent")


def plant_rates(desktop, age_seconds):
    """The mirror's rate file as an earlier run kept it in the user's cache."""
    cache = os.path.join(desktop.tmp, "sumlet")
    os.makedirs(cache, mode=0o700, exist_ok=True)
    path = os.path.join(cache, "currency.json")
    shutil.copy(RATES, path)
    when = time.time() - age_seconds
    os.utime(path, (when, when))


class SilentServer:
    """Accepts connections and never says a word: each download waits out its connection time-out."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(8)
        self.port = self.socket.getsockname()[1]
        self.held = []
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                self.held.append(self.socket.accept()[0])
            except OSError:
                return

    def close(self):
        self.socket.close()
        for connection in self.held:
            connection.close()


def rates_offline(desktop, checks):
    """Rates download after the window shows: while the mirror hangs, the page already converts with the last good
    copy, a day old; once the downloads give up, the bottom bar says the rates are offline."""
    plant_rates(desktop, 86400)
    server = SilentServer()
    try:
        started = time.monotonic()
        with desktop.open(SUMLET_RATES_URL=f"https://127.0.0.1:{server.port}/") as session:
            editor = session.find(EDITOR)
            poll(session.text, saved_text(desktop))
            session.set_text("$9 in Euro")
            converted = poll(lambda: results(session), ["€ 8.28"])
            waited = time.monotonic() - started
            checks.expect("the page converts with the kept copy while the mirror hangs", ["€ 8.28"], converted)
            checks.expect("and says how old it is", "Rates of 2025-12-16 (127.0.0.1)", rates_note(session))
            # Two files, each held for the three-second connection time-out, one after the other: six seconds
            # before the window would show if it waited for them.
            checks.expect("the window started long before the downloads gave up", True, waited < 5)
            checks.expect("a failed download is shown as offline", "Offline: rates of 2025-12-16 (127.0.0.1)",
                          poll(lambda: rates_note(session), "Offline: rates of 2025-12-16 (127.0.0.1)", 20))
            checks.expect("and the copy stays in use", ["€ 8.28"], results(session))
    finally:
        server.close()


def screenshot(desktop, checks, artefacts):
    """A sample document, with rates from a fresh cached copy, saved as a picture for people to look at."""
    plant_rates(desktop, 0)
    with desktop.open() as session:
        # The restore places the window first.
        poll(lambda: geometry(session), CENTRED)
        session.bridge("window_set_size", width=440, height=400)
        session.type(session.find(EDITOR), ENTER.join(SAMPLE))
        checks.expect("a currency line converts with cached rates", "€ 8.28", poll(lambda: results(session)[6], "€ 8.28"))
        coloured = [
            ("Call mom at 5", [["number", "5"]]),
            ("$9 in Euro", [["currency", "$"], ["number", "9"], ["operator", "in"], ["currency", "Euro"]]),
            ("sqrt(16) * price", [["function", "sqrt"], ["operator", "("], ["number", "16"], ["operator", ")"],
                                  ["operator", "*"], ["variable", "price"]]),
            ("Lisbon trip", [["comment", "Lisbon trip"]]),
        ]
        for line, expected in coloured:
            # The lines typed last may still be on their way to the engine.
            checks.expect(f"the colours of {line!r}", expected, poll(lambda: session.run(TOKENS, line), expected))
        time.sleep(0.5)
        os.makedirs(artefacts, exist_ok=True)
        path = os.path.join(artefacts, "sumlet-window.png")
        session.screenshot(path)
        print("screenshot: " + path)

        session.type(session.find(EDITOR), ENTER * 20 + "6 * 7")
        poll(lambda: results(session)[-1], "42")
        time.sleep(0.5)
        path = os.path.join(artefacts, "sumlet-window-scrolled.png")
        session.screenshot(path)
        print("screenshot: " + path)
        in_view = session.run("const s = document.querySelector('.cm-scroller').getBoundingClientRect();"
                              "const c = document.querySelector('.cm-cursor').getBoundingClientRect();"
                              "return [document.querySelector('.cm-scroller').scrollTop > 0,"
                              " c.top >= s.top && c.bottom <= s.bottom]")
        checks.expect("the editor scrolls to keep the caret in view", [True, True], in_view)

        session.set_text("1 kg + 1 m\n1 kg + 2 kg")
        checks.expect("a line without a result says why after its text", ["kg and m cannot be added"],
                      poll(lambda: session.texts(".line-hint"), ["kg and m cannot be added"]))

        session.set_text("rent 900\nfood 300\nline 1 + line 2")
        # The window groups digits unless the settings say otherwise.
        poll(lambda: results(session)[-1], "1,200")
        session.shortcut(session.find(EDITOR), CONTROL + HOME)
        session.type(session.find(EDITOR), ENTER)
        checks.expect("a line put in above renumbers the references below it", "\nrent 900\nfood 300\nline 2 + line 3",
                      poll(session.text, "\nrent 900\nfood 300\nline 2 + line 3"))
        checks.expect("which keep their result", "1,200", poll(lambda: results(session)[-1], "1,200"))


def notes_dir(desktop):
    return os.path.join(desktop.tmp, "sumlet", "notes")


def note_file_path(desktop, name):
    return os.path.join(notes_dir(desktop), name)


def note_file(desktop, name):
    try:
        with open(note_file_path(desktop, name), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def remove_all_notes(desktop):
    remove_notes(desktop)
    shutil.rmtree(notes_dir(desktop), ignore_errors=True)


def one_empty_note(desktop):
    """No state and one empty note: the window opens at its default place with an empty document, and no
    welcome note (that is only for a first start ever)."""
    remove_all_notes(desktop)
    write_text(os.path.join(notes_dir(desktop), "Untitled.txt"), "")


def listed_titles(session):
    return session.texts(".notes-list .note-open")


def welcome(desktop, checks, artefacts):
    """The first start ever opens the welcome note in a window large enough for it."""
    remove_all_notes(desktop)
    with desktop.open() as session:
        editor = session.find(EDITOR)
        checks.expect("the welcome note opens", "Welcome to Sumlet",
                      poll(lambda: session.text().split("\n")[0], "Welcome to Sumlet"))
        checks.expect("in a window large enough to show it", WELCOMING, poll(lambda: geometry(session), WELCOMING))
        checks.expect("it is a note file", True, (note_file(desktop, "Welcome to Sumlet.txt") or "").startswith("Welcome to Sumlet\n"))
        checks.expect("its sample lines have results", "12.70 cm", poll(lambda: results(session)[5], "12.70 cm"))
        time.sleep(0.5)
        path = os.path.join(artefacts, "sumlet-welcome.png")
        session.screenshot(path)
        print("screenshot: " + path)


def notes(desktop, checks, artefacts):
    """The carried-over document, a second note, the list, the switcher, another program's change, delete and
    undo, and the note copied with its results."""
    remove_all_notes(desktop)
    write_text(desktop.state_file, '{"text":"Carried\\n2 + 2","highPrecision":false}')
    with desktop.open() as session:
        editor = session.find(EDITOR)
        checks.expect("the state file's document opens", "Carried\n2 + 2", poll(session.text, "Carried\n2 + 2"))
        checks.expect("as a note file of its own", "Carried\n2 + 2", poll(lambda: note_file(desktop, "Carried.txt"), "Carried\n2 + 2"))
        state = poll(lambda: (desktop.state() or {}).get("note"), "Carried.txt")
        session.bridge("window_set_size", width=560, height=420)
        checks.expect("the state names the note and keeps no text", ["Carried.txt", False],
                      [state, "text" in (desktop.state() or {})])

        session.shortcut(editor, CONTROL + "n")
        checks.expect("Ctrl+N opens an empty note", "", poll(session.text, ""))
        session.type(session.find(EDITOR), "Second" + ENTER + "3 * 3")
        checks.expect("typing into it calculates", "9", poll(lambda: results(session)[-1], "9"))
        checks.expect("and saves it as a file named from its first line", "Second\n3 * 3",
                      poll(lambda: note_file(desktop, "Second.txt"), "Second\n3 * 3"))

        session.shortcut(session.find(EDITOR), CONTROL + "b")
        checks.expect("Ctrl+B shows the list, newest first", ["Second", "Carried"],
                      poll(lambda: listed_titles(session), ["Second", "Carried"]))
        checks.expect("the open note is marked", "Second",
                      session.run("return document.querySelector('.note-open[aria-current]').textContent"))

        session.shortcut(session.find(EDITOR), CONTROL + "p")
        field = session.find(".switcher-field")
        session.type(field, "carr")
        checks.expect("the switcher filters by title", ["Carried"], poll(lambda: session.texts(".switcher-item"), ["Carried"]))
        session.type(field, ENTER)
        checks.expect("Enter opens the note found", "Carried\n2 + 2", poll(session.text, "Carried\n2 + 2"))

        write_text(os.path.join(notes_dir(desktop), "Carried.txt"), "Carried\n2 + 2\n10 * 10")
        checks.expect("a change written by another program shows within a second or two", "Carried\n2 + 2\n10 * 10",
                      poll(session.text, "Carried\n2 + 2\n10 * 10", seconds=3))
        write_text(os.path.join(notes_dir(desktop), "Elsewhere.txt"), "Elsewhere\n1 + 1")
        checks.expect("and so does a new file", ["Elsewhere", "Carried", "Second"],
                      poll(lambda: listed_titles(session), ["Elsewhere", "Carried", "Second"], seconds=3))

        session.click(session.find(".notes-item:nth-child(3) .note-delete"))
        checks.expect("delete moves the note to the trash", None, poll(lambda: note_file(desktop, "Second.txt"), None))
        checks.expect("and offers to undo it", True,
                      poll(lambda: any("trash" in text for text in notices(session)), True))
        session.click(session.find(".notice-action"))
        checks.expect("Undo brings it back", "Second\n3 * 3", poll(lambda: note_file(desktop, "Second.txt"), "Second\n3 * 3"))

        session.shortcut(session.find(EDITOR), CONTROL + "p")
        session.type(session.find(".switcher-field"), "carried" + ENTER)
        poll(session.text, "Carried\n2 + 2\n10 * 10")
        poll(lambda: results(session)[-1], "100")
        session.shortcut(session.find(EDITOR), CONTROL + SHIFT + "c")
        checks.expect("Ctrl+Shift+C copies the note with its results", "Carried\n2 + 2      4\n10 * 10  100\n",
                      poll(desktop.clipboard, "Carried\n2 + 2      4\n10 * 10  100\n"))


def settings(desktop, checks, artefacts):
    """The number format and digit grouping switch a shown note at once and are kept; the note exported in each
    form; another notes folder, kept for the next start. The desktop's dialogs are answered by the test."""
    one_empty_note(desktop)
    exports = os.path.join(desktop.tmp, "exports")
    os.mkdir(exports)
    lines = ["Trip", "3,5 + 2,25", "1250000 * 2"]
    with desktop.open(LANG="en_US.UTF-8", LC_ALL="", LC_NUMERIC="", SUMLET_TEST_DIALOG_FOLDER=exports) as session:
        editor = emptied_editor(session)
        session.bridge("window_set_size", width=440, height=400)
        session.type(editor, ENTER.join(lines))
        checks.expect("an English system reads a comma as grouping, and results group their digits",
                      ["", "260", "2,500,000"], poll(lambda: results(session), ["", "260", "2,500,000"]))
        session.click(session.find(".settings-toggle"))
        for setting, expected in [("point", ["", "260", "2,500,000"]), ("comma", ["", "5,75", "2.500.000"])]:
            session.click(session.find(f".settings input[value={setting}]"))
            checks.expect(f"the {setting} setting switches the note at once", expected,
                          poll(lambda: results(session), expected))
            time.sleep(0.5)
            path = os.path.join(artefacts, f"sumlet-settings-{setting}.png")
            session.screenshot(path)
            print("screenshot: " + path)
        session.click(session.find(".settings input[type=checkbox]"))
        checks.expect("digit grouping turns off", ["", "5,75", "2500000"],
                      poll(lambda: results(session), ["", "5,75", "2500000"]))
        checks.expect("both are kept in the state file", ["comma", False],
                      poll(lambda: [(desktop.state() or {}).get(key) for key in ("numberFormat", "groupDigits")],
                           ["comma", False]))
        session.click(session.find(".settings input[type=checkbox]"))
        poll(lambda: results(session), ["", "5,75", "2.500.000"])

        exported = {
            "markdown": ("Trip.md", "| Line | Result |\n|---|--:|\n| Trip |  |\n| 3,5 + 2,25 | 5,75 |\n"
                                    "| 1250000 * 2 | 2.500.000 |\n"),
            "csv": ("Trip.csv", 'line,result\r\nTrip,\r\n"3,5 + 2,25","5,75"\r\n1250000 * 2,2.500.000\r\n'),
            "text": ("Trip with results.txt", "Trip\n3,5 + 2,25        5,75\n1250000 * 2  2.500.000\n"),
        }
        for form, (name, text) in exported.items():
            session.click(session.find(f".settings button[aria-label^='Export as {form[0].upper()}']"))
            target = os.path.join(exports, name)
            checks.expect(f"the note exports as {form}", text, poll(lambda: text_of(target), text))

    synced = os.path.join(desktop.tmp, "Synced", "notes")
    with desktop.open(SUMLET_TEST_DIALOG_FOLDER=synced) as session:
        checks.expect("the settings come back", ["", "5,75", "2.500.000"],
                      poll(lambda: results(session), ["", "5,75", "2.500.000"]))
        session.click(session.find(".settings-toggle"))
        session.click(session.find(".settings button[aria-label='Change the notes folder']"))
        checks.expect("another folder shows in the settings", synced,
                      poll(lambda: session.run("return document.querySelector('.settings-path').title"), synced))
        checks.expect("and its notes in the list: none yet", "", poll(session.text, ""))
        session.type(session.find(EDITOR), "Synced" + ENTER + "2 * 3")
        checks.expect("a note typed there is saved there", "Synced\n2 * 3",
                      poll(lambda: text_of(os.path.join(synced, "Synced.txt")), "Synced\n2 * 3"))
        checks.expect("the state names the folder", synced, poll(lambda: (desktop.state() or {}).get("notesFolder"), synced))
    with desktop.open() as session:
        session.find(EDITOR)
        checks.expect("the next start opens the notes there", "Synced\n2 * 3", poll(session.text, "Synced\n2 * 3"))
        checks.expect("the notes left behind stay", True, os.path.exists(note_file_path(desktop, "Trip.txt")))


def main():
    binary = os.path.abspath(sys.argv[1])
    artefacts = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    checks = Checks()
    with Desktop(binary) as desktop:
        try:
            first_start(desktop, checks)
            without_notes(desktop)
            text = editing(desktop, checks)
            survives_a_reboot(desktop, checks, text)
            update_switch(desktop, checks)
            bridge_guards(desktop, checks)
            links(desktop, checks)
            page_policy(desktop, checks)
            unreadable_notes(desktop, checks, artefacts)
            save_failure(desktop, checks, artefacts)
            notes_that_cannot_be_moved(desktop, checks)
            imported(desktop, checks)
            off_screen(desktop, checks)
            rates_offline(desktop, checks)
            dates(desktop, checks, artefacts)
            undo_redo(desktop, checks)
            find(desktop, checks)
            keyboard(desktop, checks)
            notes(desktop, checks, artefacts)
            settings(desktop, checks, artefacts)
            welcome(desktop, checks, artefacts)
            one_empty_note(desktop)
            screenshot(desktop, checks, artefacts)
            manager = desktop.window_manager()
            try:
                resizing(desktop, checks)
                context_menu(desktop, checks)
            finally:
                stop_group(manager)
        except Exception as error:  # any failure still ends the processes and shows their output
            print("FAIL", repr(error))
            traceback.print_exc()
            checks.failures.append(repr(error))
        if checks.failures:
            print("--- driver and program output ---\n" + "\n".join(desktop.output))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
