#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Loopback HTTPS and plain-HTTP servers for the remote resource tests.

Usage: https_server.py CERT KEY [FIXTURES]
Prints "HTTPS_PORT HTTP_PORT" on one line, then serves until standard input closes or LIFETIME seconds
pass, so it never outlives its test for long. Both servers answer the same paths; the last segment is
the name the client caches the body under:

  /ok/NAME           200, body "served /ok/NAME"
  /status/CODE/NAME  CODE, an HTML page
  /hex/BYTES/NAME    200, the body given in hexadecimal
  /to-https/NAME     302 to /ok/NAME on the HTTPS server
  /to-http/NAME      302 to /ok/NAME on the plain-HTTP server
  /stall/NAME        no answer at all once the connection is up
  /drip/NAME         200 with a body of 64 KiB sent 2 KiB a second: never stalled, never quick
  /fixture/PATH      200, the file at PATH under FIXTURES, byte for byte; 404 without one
"""
import http.server
import os
import ssl
import sys
import threading
import time

LIFETIME = 120
ports = {}
fixtures = None


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        parts = self.path.split("/")
        route, name = (parts[1], parts[-1]) if len(parts) > 2 else ("", "")
        status, body, location = 200, b"", None
        if route == "ok":
            body = f"served {self.path}".encode()
        elif route == "status":
            status = int(parts[2])
            body = f"<html><body><h1>Error {status}</h1></body></html>".encode()
        elif route == "hex":
            body = bytes.fromhex(parts[2])
        elif route == "fixture":
            path = os.path.realpath(os.path.join(fixtures or "/nonexistent", self.path[len("/fixture/"):]))
            if fixtures and path.startswith(os.path.realpath(fixtures) + os.sep) and os.path.isfile(path):
                with open(path, "rb") as f:
                    body = f.read()
            else:
                status = 404
        elif route == "stall":
            time.sleep(LIFETIME)
            return
        elif route == "drip":
            self.send_response(200)
            self.send_header("Content-Length", str(64 * 1024))
            self.end_headers()
            try:
                for _ in range(32):
                    self.wfile.write(b"x" * 2048)
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass  # the client gave up
            return
        elif route in ("to-https", "to-http"):
            scheme = route[3:]
            status, location = 302, f"{scheme}://127.0.0.1:{ports[scheme]}/ok/{name}"
        else:
            status = 400
        self.send_response(status)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    global fixtures
    cert, key = sys.argv[1:3]
    fixtures = sys.argv[3] if len(sys.argv) > 3 else None
    secure = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    ports["https"], ports["http"] = secure.server_address[1], plain.server_address[1]
    for server in (secure, plain):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print(ports["https"], ports["http"], flush=True)

    stdin_closed = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.buffer.read(), stdin_closed.set()), daemon=True).start()
    stdin_closed.wait(LIFETIME)


if __name__ == "__main__":
    main()
