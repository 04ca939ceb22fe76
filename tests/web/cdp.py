"""Headless Chromium driven over its DevTools protocol, with Python's standard library only.

Starts the system's Chromium (never a downloaded browser) with a fresh profile, serves a
folder over HTTP on the loopback interface, and talks to one page through a WebSocket that
this module implements itself (the client side of RFC 6455: masked frames out, any frames in).
"""

import base64
import functools
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class ProtocolError(Exception):
    pass


class WebSocket:
    """A blocking WebSocket client for one ws:// address."""

    def __init__(self, url, timeout):
        assert url.startswith("ws://")
        hostport, _, path = url[5:].partition("/")
        host, _, port = hostport.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
        )
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ProtocolError("the browser closed the connection during the handshake")
            head += chunk
        head, _, self.buffer = head.partition(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ProtocolError("handshake refused: " + head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])  # a final text frame
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 65536:
            header.append(0x80 | 126)
            header += struct.pack(">H", len(data))
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", len(data))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(bytes(header) + mask + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(max(65536, n - len(self.buffer)))
            if not chunk:
                raise ProtocolError("the browser closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self):
        """The next whole text message."""
        parts = []
        while True:
            b0, b1 = self._read(2)
            length = b1 & 0x7F
            if length == 126:
                (length,) = struct.unpack(">H", self._read(2))
            elif length == 127:
                (length,) = struct.unpack(">Q", self._read(8))
            mask = self._read(4) if b1 & 0x80 else None
            payload = self._read(length)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            opcode = b0 & 0x0F
            if opcode == 0x8:
                raise ProtocolError("the browser closed the connection")
            if opcode == 0x9:  # ping: answer with a pong
                continue
            if opcode in (0x1, 0x2, 0x0):
                parts.append(payload)
                if b0 & 0x80:
                    return b"".join(parts).decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Page:
    """One browser tab: commands, and the events that arrive while waiting for them."""

    def __init__(self, socket_url, timeout):
        self.ws = WebSocket(socket_url, timeout)
        self.next_id = 0
        self.events = []
        self.dialogs = []  # the texts of the JavaScript dialogs answered
        self.console = []

    def command(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == ident:
                if "error" in message:
                    raise ProtocolError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def _event(self, message):
        method = message.get("method")
        if method == "Page.javascriptDialogOpening":
            # A question of the page (a confirm box) is answered Yes, as the render mode does.
            self.dialogs.append(message["params"]["message"])
            self.ws.send(json.dumps({"id": 0, "method": "Page.handleJavaScriptDialog",
                                     "params": {"accept": True}}))
        elif method == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + json.dumps(details.get("exception", details))[:500])
        else:
            self.events.append(message)

    def evaluate(self, expression, timeout_ms=None):
        """The value of a JavaScript expression; a promise is awaited."""
        params = {"expression": expression, "awaitPromise": True, "returnByValue": True}
        if timeout_ms is not None:
            params["timeout"] = timeout_ms
        result = self.command("Runtime.evaluate", **params)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError(f"{expression[:80]}: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout_s=60, interval_s=0.05):
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(interval_s)
        raise TimeoutError(f"waited {timeout_s} s for {expression}")

    def click(self, selector):
        """A real left click at the middle of the element, scrolled into view first."""
        box = self.evaluate(
            f"(() => {{ const e = document.querySelector({json.dumps(selector)});"
            " e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            self.command("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1],
                         button="left", clickCount=1)

    def drop_file(self, path, selector="#picture"):
        """Drags the file from outside the browser and drops it on the element."""
        box = self.evaluate(
            f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
            ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        data = {"items": [], "files": [os.path.abspath(path)], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.command("Input.dispatchDragEvent", type=kind, x=box[0], y=box[1], data=data)

    def screenshot(self, path):
        data = self.command("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        self.ws.close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Session:
    """The site served on 127.0.0.1 and a headless Chromium with one page open."""

    def __init__(self, site, browser=None, timeout=120, window=(1200, 1000)):
        self.timeout = timeout
        handler = functools.partial(QuietHandler, directory=site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.profile = tempfile.mkdtemp(prefix="curvana-chromium-")
        browser = browser or find_browser()
        arguments = [
            browser, "--headless=new", "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
            "--disable-gpu", "--disable-extensions", "--disable-background-networking",
            "--disable-sync", "--disable-component-update", "--mute-audio",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            f"--window-size={window[0]},{window[1]}", "about:blank",
        ]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # Chromium refuses to run its sandbox as root
        self.log = open(os.path.join(self.profile, "browser.log"), "wb")
        self.browser = subprocess.Popen(arguments, stdout=self.log, stderr=self.log,
                                        stdin=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.browser.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise ProtocolError("Chromium did not start; see its log")
            time.sleep(0.05)
        with open(port_file) as f:
            self.debug_port = int(f.readline())
            self.browser_path = f.readline().strip()
        self.page = None
        # The browser's own connection, open while the session lasts: downloads go to a
        # folder of the session's.
        self.downloads = tempfile.mkdtemp(prefix="downloads-", dir=self.profile)
        self.browser_connection = Page(f"ws://127.0.0.1:{self.debug_port}{self.browser_path}",
                                       self.timeout)
        self.browser_connection.command("Browser.setDownloadBehavior", behavior="allow",
                                        downloadPath=self.downloads)

    def open(self, path=""):
        """A new tab at the site's page (path and fragment relative to its root)."""
        if self.page:
            self.page.close()
        targets = json.load(urllib.request.urlopen(
            f"http://127.0.0.1:{self.debug_port}/json/list", timeout=10))
        target = next(t for t in targets if t["type"] == "page")
        page = Page(target["webSocketDebuggerUrl"], self.timeout)
        page.command("Page.enable")
        page.command("Runtime.enable")
        # A fresh document also when only the fragment differs from the page before.
        page.command("Page.navigate", url="about:blank")
        page.command("Page.navigate", url=self.url(path))
        self.page = page
        return page

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def close(self):
        if self.page:
            self.page.close()
        if getattr(self, "browser_connection", None):
            self.browser_connection.close()
        if self.browser.poll() is None:
            self.browser.terminate()
            try:
                self.browser.wait(10)
            except subprocess.TimeoutExpired:
                self.browser.kill()
                self.browser.wait()
        self.server.shutdown()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


def find_browser():
    """The system's Chromium: CURVANA_CHROMIUM, else chromium on the path."""
    browser = os.environ.get("CURVANA_CHROMIUM") or shutil.which("chromium")
    if not browser:
        raise FileNotFoundError("no chromium on the path (bash scripts/setup.sh installs it)")
    return browser
