"""A small driver of headless Chromium over its DevTools protocol, and a
static server for the page on localhost: what the browser tests and the
page's measurements share. Needs Debian's chromium and python3-websocket."""
import base64
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

import websocket


def find_chromium():
    """Chromium from $CHROMIUM or PATH."""
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromium on PATH (Debian's package chromium); or name one in $CHROMIUM")


class PageServer:
    """Serves `folder` on 127.0.0.1 at a free port, in a thread, quietly;
    `url` is that of `page` in it."""

    def __init__(self, folder, page="voltchain.html"):
        handler = functools.partial(_QuietHandler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/%s" % (self.httpd.server_address[1], page)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Browser:
    """One headless Chromium with one page, driven over the DevTools protocol.
    `profile` keeps IndexedDB between browsers; a fresh one is made by default."""

    def __init__(self, width=540, height=960, scale=1.0, mobile=False, profile=None, cpus=None):
        self.owned_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="voltchain-chromium-")
        args = [
            find_chromium(), "--headless", "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
            # WebGL 2 on the CPU.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            # Nothing but the page on localhost: no network of its own.
            "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-default-apps", "--disable-extensions",
            # Animation frames keep coming for a page nobody looks at.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "--window-size=%d,%d" % (width, height), "about:blank",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it
        if cpus:
            args = ["taskset", "-c", cpus] + args  # a small machine's cores, as the desktop benchmark is pinned
        # A profile used before holds the port file of the browser that had it.
        self.port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(self.port_file):
            os.remove(self.port_file)
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.events = []
        self.console = []
        self.ws = None
        try:
            self.ws = websocket.create_connection(self._browser_socket(), timeout=60, suppress_origin=True)
            target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
            self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
            for domain in ("Page", "Runtime"):
                self.send(domain + ".enable", session=True)
            self.set_viewport(width, height, scale, mobile)
        except Exception:
            self.close()
            raise

    def _browser_socket(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("chromium exited with %s at start" % self.process.returncode)
            try:
                with open(self.port_file) as f:
                    port, path = f.read().split()[:2]
                return "ws://127.0.0.1:%s%s" % (port, path)
            except (OSError, ValueError):
                time.sleep(0.1)
        raise RuntimeError("chromium did not open its DevTools port")

    def send(self, method, params=None, session=False):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        self.ws.send(json.dumps(message))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self._event(reply)

    def _event(self, event):
        if event.get("method") == "Runtime.consoleAPICalled":
            args = event["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        self.events.append(event)

    def page(self, method, params=None):
        return self.send(method, params, session=True)

    def set_viewport(self, width, height, scale=1.0, mobile=False):
        self.page("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        self.page("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def open(self, url):
        self.page("Page.navigate", {"url": url})

    def evaluate(self, expression, await_promise=False):
        result = self.page("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True, "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout, step=0.25):
        """The first truthy value of `expression`; None after `timeout` seconds."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression, await_promise=True)
            except RuntimeError:
                value = None  # the page is loading
            if value:
                return value
            time.sleep(step)
        return None

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.page("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def screenshot(self, path=None):
        """The page as PNG bytes (also written to `path`)."""
        data = base64.b64decode(self.page("Page.captureScreenshot", {"format": "png"})["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def close(self):
        if self.ws:
            self.ws.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if self.owned_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


def png_pixels(data):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG without interlacing."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b, c = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return width, height, rows

