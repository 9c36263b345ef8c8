# SPDX-License-Identifier: MIT
"""Runs the real program under a virtual X server and drives it through WebKitWebDriver.

A `Desktop` owns the X server; each `Desktop.open()` starts a driver with its own environment and a
session on a fresh run of the program, sharing the X server so that the clipboard and the state file
outlive one run.
"""

import base64
import json
import os
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

DRIVER = "/usr/bin/WebKitWebDriver"
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
ENTER = "\ue007"
BACKSPACE = "\ue003"
TAB = "\ue004"
ESCAPE = "\ue00c"
SHIFT = "\ue008"
CONTROL = "\ue009"
HOME = "\ue011"
# Releases the modifiers pressed before it.
RELEASE = "\ue000"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def poll(read, expected, seconds=10):
    """Reads until the value equals `expected` or time runs out; answers the last value read."""
    deadline = time.monotonic() + seconds
    while True:
        got = read()
        if got == expected or time.monotonic() > deadline:
            return got
        time.sleep(0.05)


def group_alive(group):
    """Whether any process of the group still runs; zombies wait for a reaper that may never come."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            return True
    return False


def stop_group(process):
    """Ends the process group `process` leads and waits until none of it is left."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 5
        while group_alive(process.pid) and time.monotonic() < deadline:
            time.sleep(0.1)
        if not group_alive(process.pid):
            break
    process.wait()


# The editor, found by its accessible name as tools and screen readers find it.
EDITOR = '[aria-label="Calculations, one per line"]'

# The editor's view, from the editing component's own module (the page's instance of it).
EDITOR_VIEW = """
const view = () => import("/assets/codemirror.js")
  .then(cm => cm.EditorView.findFromDOM(document.querySelector(".cm-editor")));
"""

# The whole text, however much of it is drawn.
READ_TEXT = EDITOR_VIEW + """
const done = arguments[arguments.length - 1];
view().then(v => done(v.state.doc.toString()));
"""

# Replaces the text as an edit of the user's would, the caret at its end.
WRITE_TEXT = EDITOR_VIEW + """
const [text, done] = arguments;
view().then(v => {
  v.dispatch({changes: {from: 0, to: v.state.doc.length, insert: text}, selection: {anchor: text.length},
              scrollIntoView: true, userEvent: "input"});
  done();
});
"""

# Calls the bridge as the page does; answers the value or the rejection's message.
BRIDGE_CALL = """
const [cmd, args, done] = arguments;
import("/assets/bridge.js").then(bridge => bridge.invoke(cmd, args))
  .then(value => done({value}), error => done({error: error instanceof Error ? error.message : String(error)}));
"""


class Session:
    """The W3C WebDriver calls the tests need, on one run of the program."""

    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.id = None

    def call(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise AssertionError(f"{method} {path} failed: {error.read().decode()}") from None

    def wait_until_ready(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.call("GET", "/status", timeout=2)["ready"]:
                    return
            except (OSError, AssertionError):
                pass
            time.sleep(0.1)
        raise AssertionError("WebKitWebDriver did not start")

    def start(self, binary):
        options = {"binary": binary, "args": ["--automation"]}
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": options}}}
        self.id = self.call("POST", "/session", caps)["sessionId"]
        self.call("POST", self.path("/timeouts"), {"implicit": 10000, "script": 10000})

    def path(self, suffix):
        return f"/session/{self.id}{suffix}"

    def find(self, css):
        return self.call("POST", self.path("/element"), {"using": "css selector", "value": css})[ELEMENT]

    def texts(self, css):
        return self.run(f"return [...document.querySelectorAll({json.dumps(css)})].map(e => e.textContent)")

    def type(self, element, text):
        self.call("POST", self.path(f"/element/{element}/value"), {"text": text})

    def shortcut(self, element, keys):
        """Presses `keys` (modifiers first) together, as one chord, and releases them."""
        self.type(element, keys + RELEASE)

    def click(self, element):
        self.call("POST", self.path(f"/element/{element}/click"), {})

    def hover(self, element):
        move = {"type": "pointerMove", "duration": 0, "origin": {ELEMENT: element}, "x": 0, "y": 0}
        actions = [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [move]}]
        self.call("POST", self.path("/actions"), {"actions": actions})

    def run(self, script, *args):
        return self.call("POST", self.path("/execute/sync"), {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        return self.call("POST", self.path("/execute/async"), {"script": script, "args": list(args)})

    def text(self):
        """The editor's whole text."""
        return self.run_async(READ_TEXT)

    def set_text(self, text):
        self.run_async(WRITE_TEXT, text)

    def bridge(self, cmd, **args):
        answer = self.run_async(BRIDGE_CALL, cmd, args)
        if "error" in answer:
            raise AssertionError(f"{cmd} was rejected: {answer['error']}")
        return answer.get("value")

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.call("GET", self.path("/screenshot"))))

    def end(self):
        if self.id is not None:
            try:
                self.call("DELETE", self.path(""), timeout=20)
            finally:
                self.id = None


class Window:
    """One run of the program with its driver; ends both when left."""

    def __init__(self, desktop, env):
        self.desktop = desktop
        self.port = free_port()
        self.log = open(os.path.join(desktop.tmp, f"driver-{self.port}.log"), "w+")
        self.driver = subprocess.Popen([DRIVER, f"--port={self.port}"], env=env, stdout=self.log,
                                       stderr=subprocess.STDOUT, start_new_session=True)
        self.session = Session(self.port)

    def __enter__(self):
        try:
            self.session.wait_until_ready(20)
            self.session.start(self.desktop.binary)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self.session

    def __exit__(self, *failure):
        try:
            self.session.end()
        except (OSError, AssertionError):
            pass
        stop_group(self.driver)
        self.log.seek(0)
        self.desktop.output.append(self.log.read())
        self.log.close()

    def output(self):
        """What the driver and the program wrote so far."""
        self.log.flush()
        with open(self.log.name) as log:
            return log.read()


class Desktop:
    """A virtual X server and a directory of the test's, shared by its windows: the program's temporary folder
    is tmp/tmp, its state folder tmp/state/sumlet."""

    def __init__(self, binary):
        self.binary = binary
        self.output = []

    def __enter__(self):
        self.tmpdir = tempfile.TemporaryDirectory()
        self.tmp = self.tmpdir.name
        self.temp = os.path.join(self.tmp, "tmp")
        os.mkdir(self.temp)
        self.state_dir = os.path.join(self.tmp, "state", "sumlet")
        self.state_file = os.path.join(self.state_dir, "sumlet.json")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *failure):
        stop_group(self.xvfb)
        self.tmpdir.cleanup()

    def env(self, **extra):
        env = dict(os.environ,
                   DISPLAY=self.display,
                   DBUS_SESSION_BUS_ADDRESS="disabled:",
                   WEBKIT_DISABLE_COMPOSITING_MODE="1",
                   # The state file, rate copies and caches stay in the test's own directory, and the rates come
                   # from a mirror on a closed loopback port, so downloads fail at once instead of reaching the
                   # internet.
                   TMPDIR=self.temp,
                   XDG_STATE_HOME=os.path.join(self.tmp, "state"),
                   XDG_CACHE_HOME=self.tmp,
                   XDG_CONFIG_HOME=self.tmp,
                   XDG_DATA_HOME=self.tmp,
                   SUMLET_RATES_URL="https://127.0.0.1:9/")
        env.pop("DISABLE_UPDATE", None)
        env.update(extra)
        return env

    def open(self, **extra_env):
        return Window(self, self.env(**extra_env))

    def window_manager(self):
        """Starts openbox on the display; returns the process, which the caller ends with stop_group()."""
        ready = os.path.join(self.tmp, "openbox-ready")
        process = subprocess.Popen(["openbox", "--startup", f"touch {ready}"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        poll(lambda: os.path.exists(ready), True)
        return process

    def pointer(self, *args):
        """Real pointer input through xdotool (XTEST), which goes through the window manager as a user's does."""
        subprocess.run(["xdotool", *map(str, args)], env={"DISPLAY": self.display}, check=True, timeout=10)

    def state(self):
        """The saved state, parsed, or None while there is none."""
        try:
            with open(self.state_file) as f:
                return json.loads(f.read())
        except (OSError, ValueError):
            return None

    def clipboard(self):
        read = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env={"DISPLAY": self.display},
                              capture_output=True, text=True, timeout=10)
        return read.stdout
