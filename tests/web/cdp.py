"""A small client of Chromium's DevTools protocol: starts a headless Chromium, talks to one page
over a WebSocket (the client side of RFC 6455, written here on the standard library alone) and
sends it commands: navigate, evaluate, real mouse and keyboard input, screenshots."""
import base64
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import urllib.request


class WebSocket:
    """The client side of a WebSocket: text frames out (masked), whole messages in."""

    def __init__(self, url, timeout):
        assert url.startswith("ws://"), url
        hostport, _, path = url[len("ws://"):].partition("/")
        host, _, port = hostport.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the connection during the handshake")
            head += chunk
        head, _, self.buffer = head.partition(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ConnectionError("no WebSocket upgrade: " + head.decode(errors="replace"))

    def send(self, text):
        payload = text.encode()
        header = bytearray([0x81])  # one final text frame
        n = len(payload)
        if n < 126:
            header.append(0x80 | n)
        elif n < 1 << 16:
            header.append(0x80 | 126)
            header += struct.pack(">H", n)
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", n)
        mask = os.urandom(4)
        header += mask
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(bytes(header) + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(max(65536, n - len(self.buffer)))
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self):
        """The next whole text message (continuation frames joined); pings are answered."""
        message = b""
        while True:
            b0, b1 = self._read(2)
            opcode, final = b0 & 0x0F, b0 & 0x80
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            if b1 & 0x80:
                mask = self._read(4)
                data = bytes(b ^ mask[i % 4] for i, b in enumerate(self._read(n)))
            else:
                data = self._read(n)
            if opcode == 0x8:
                raise ConnectionError("the browser closed the connection")
            if opcode == 0x9:  # ping: answered with the same payload
                self.sock.sendall(bytes([0x8A, 0x80 | len(data)]) + b"\0\0\0\0" + data)
                continue
            if opcode in (0x1, 0x2, 0x0):
                message += data
                if final:
                    return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Page:
    """One tab of a headless Chromium, driven through the DevTools protocol."""

    def __init__(self, port, width=540, height=960, timeout=60):
        self.port = port
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="unveil-chromium-")
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            raise RuntimeError("no chromium found (apt-get install chromium)")
        env = dict(os.environ)
        # A headless browser has no desktop session to talk to.
        env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        self.process = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
             "--disable-gpu-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
             f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
             f"--remote-debugging-address=127.0.0.1", f"--remote-debugging-port={port}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, start_new_session=True)
        self.events = []
        self.console = []
        self.next_id = 0
        self.ws = None
        try:
            self.ws = WebSocket(self._page_socket(), timeout + 60)
            for domain in ("Page", "Runtime"):
                self.call(domain + ".enable")
            self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                      mobile=False)
        except BaseException:
            self.close()  # no browser is left behind
            raise

    def new_tab(self, url):
        """Another tab of the same browser (same profile, same storage), opened on `url`."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?{url}", method="PUT")
        with urllib.request.urlopen(request, timeout=self.timeout) as answer:
            target = json.load(answer)
        tab = object.__new__(Page)
        tab.port, tab.timeout, tab.process, tab.profile = self.port, self.timeout, None, None
        tab.target = target["id"]
        tab.events, tab.console, tab.next_id = [], [], 0
        tab.ws = WebSocket(target["webSocketDebuggerUrl"], self.timeout + 60)
        for domain in ("Page", "Runtime"):
            tab.call(domain + ".enable")
        return tab

    def _page_socket(self):
        # Chromium names its DevTools address on its error output once it listens.
        for raw in self.process.stderr:
            line = raw.decode(errors="replace")
            if line.startswith("DevTools listening on "):
                # Port 0 lets the browser pick a free one; the line says which.
                self.port = int(line.split("ws://", 1)[1].split("/", 1)[0].rsplit(":", 1)[1])
                break
        else:
            raise RuntimeError(f"chromium stopped at start (status {self.process.wait()})")
        # The rest of its output is not read: a thread drains it so chromium never blocks on it.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=self.timeout) as answer:
            for target in json.load(answer):
                if target.get("type") == "page":
                    return target["webSocketDebuggerUrl"]
        raise RuntimeError("chromium opened no page")

    def _note(self, message):
        if message.get("method", "").startswith("Page."):
            self.events.append(message)
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._note(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_event(self, method):
        """Reads the browser's messages until the event `method` (one already read counts)."""
        for i, message in enumerate(self.events):
            if message.get("method") == method:
                del self.events[: i + 1]
                return message.get("params", {})
        while True:
            message = json.loads(self.ws.receive())
            self._note(message)
            if message.get("method") == method:
                self.events.clear()
                return message.get("params", {})

    def navigate(self, url):
        self.events.clear()
        self.call("Page.navigate", url=url)
        self.wait_event("Page.loadEventFired")

    def reload(self):
        self.events.clear()
        self.call("Page.reload", ignoreCache=False)
        self.wait_event("Page.loadEventFired")

    def wait_for(self, what, expression, timeout=None):
        """Evaluates `expression` in the page at each of its animation frames until it is truthy;
        returns its value. The waiting is the page's, frame by frame."""
        limit = (timeout or self.timeout) * 1000
        script = (f"new Promise((resolve) => {{ const start = performance.now(); (function tick() {{"
                  f" let v = null; try {{ v = ({expression}); }} catch (e) {{ v = null; }}"
                  f" if (v || performance.now() - start > {limit}) resolve(v || null);"
                  f" else requestAnimationFrame(tick); }})(); }})")
        value = self.evaluate(script, await_promise=True)
        if not value:
            raise TimeoutError(f"waited {limit / 1000:.0f} s in vain for {what}")
        return value

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1 if kind != "mouseReleased" else 0,
                  clickCount=1)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def tap(self, x, y):
        """A finger's touch and lift at one point of the page."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, key, code, key_code, text=None):
        fields = dict(key=key, code=code, windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
        self.call("Input.dispatchKeyEvent", type="keyDown", text=text or "", **fields) if text else \
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", **fields)
        self.call("Input.dispatchKeyEvent", type="keyUp", **fields)

    def type_text(self, text):
        for ch in text:
            upper = ch.upper()
            code = f"Key{upper}" if upper.isalpha() and upper.isascii() else ""
            self.key(ch, code, ord(upper) if upper.isascii() else 0, text=ch)

    def insert_text(self, text):
        """Text committed into the focused element with no key behind it, as a phone's keyboard or an
        input method writes."""
        self.call("Input.insertText", text=text)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        if self.ws:
            self.ws.close()
        if self.process is None:  # a tab of another page's browser: closed, the tab before it is in front again
            request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/close/{self.target}", method="PUT")
            urllib.request.urlopen(request, timeout=self.timeout).close()
            return
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            os.killpg(self.process.pid, signal.SIGKILL)
        shutil.rmtree(self.profile, ignore_errors=True)
