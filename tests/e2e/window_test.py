#!/usr/bin/env python3
"""End-to-end check of the desktop program: WebKitWebDriver drives the real window under a virtual
X server, types into the page and reads the results it shows.

Usage: window_test.py path/to/sumlet
"""

import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

DRIVER = "/usr/bin/WebKitWebDriver"
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
ENTER = "\ue007"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Session:
    """The few W3C WebDriver calls the test needs."""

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
        found = self.call("POST", self.path("/elements"), {"using": "css selector", "value": css})
        return [self.call("GET", self.path(f"/element/{e[ELEMENT]}/text")) for e in found]

    def type(self, element, text):
        self.call("POST", self.path(f"/element/{element}/value"), {"text": text})

    def run(self, script):
        return self.call("POST", self.path("/execute/sync"), {"script": script, "args": []})

    def run_async(self, script):
        return self.call("POST", self.path("/execute/async"), {"script": script, "args": []})

    def end(self):
        if self.id is not None:
            self.call("DELETE", self.path(""))
            self.id = None


def poll(read, expected, seconds):
    deadline = time.monotonic() + seconds
    while True:
        got = read()
        if got == expected or time.monotonic() > deadline:
            return got
        time.sleep(0.1)


# Posts straight to the bridge, as the page does, and reports the rejection's message.
UNKNOWN_COMMAND = """
const done = arguments[arguments.length - 1];
window.webkit.messageHandlers.bridge.postMessage(JSON.stringify({cmd: "nope", args: {}}))
  .then(value => done("resolved with " + JSON.stringify(value)),
        error => done(error instanceof Error ? error.message : String(error)));
"""


def check(session):
    failures = []

    def expect(what, expected, got):
        if got == expected:
            print("ok   " + what)
        else:
            print(f"FAIL {what}: expected {expected!r}, got {got!r}")
            failures.append(what)

    expect("the page's title", "Sumlet", session.call("GET", session.path("/title")))

    session.type(session.find("textarea"), "8 / (45 - 20%)" + ENTER + "5 inches in cm")
    results = ["0.22", "12.70 cm"]
    expect("a result beside each line", results, poll(lambda: session.texts(".results .line"), results, 10))

    expect("an unknown command is rejected", "command nope not found", session.run_async(UNKNOWN_COMMAND))

    # Not a web, mail or phone address either, so nothing is handed to another program.
    session.run("window.stayed = true; location.href = 'about:blank'")
    time.sleep(1)
    expect("the view stays on the app's own pages", ["app://localhost/index.html", True],
           [session.call("GET", session.path("/url")), session.run("return window.stayed")])
    return failures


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


def stop(process):
    """Ends the process group the driver leads and waits until none of it is left."""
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


def main():
    binary = os.path.abspath(sys.argv[1])
    port = free_port()
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ,
                   DBUS_SESSION_BUS_ADDRESS="disabled:",
                   WEBKIT_DISABLE_COMPOSITING_MODE="1",
                   # The state file, rate copies and caches stay in the test's own directory, and the
                   # rate download fails at once on a closed loopback port instead of reaching the internet.
                   TMPDIR=tmp,
                   XDG_CACHE_HOME=tmp,
                   XDG_CONFIG_HOME=tmp,
                   XDG_DATA_HOME=tmp,
                   SUMLET_RATES_URL="https://127.0.0.1:9/")
        env.pop("DISPLAY", None)
        log = open(os.path.join(tmp, "driver.log"), "w+")
        driver = subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", DRIVER, f"--port={port}"],
            env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        session = Session(port)
        failures = ["the session"]
        try:
            session.wait_until_ready(20)
            session.start(binary)
            failures = check(session)
            session.end()
        except Exception as error:  # any failure still ends the processes and shows their output
            print("FAIL", repr(error))
            failures.append(repr(error))
        finally:
            # The driver, the X server and the program share the driver's process group.
            stop(driver)
            if failures:
                log.seek(0)
                print("--- driver and program output ---\n" + log.read())
            log.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
