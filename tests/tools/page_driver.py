#!/usr/bin/env python3
"""Drives a page of xslibgen-plot --html in a headless browser from outside, as a user would:
real mouse events, a drag that zooms, the pointer at energies, a click on a legend entry, and
a screenshot. Chromium through the DevTools protocol (over --remote-debugging-pipe, so no
WebSocket is needed), Firefox through Marionette (its WebDriver actions over TCP).

usage: page_driver.py BROWSER PROFILE PAGE SCREENSHOT E0 E1 S0 S1 ENERGY...

Prints one JSON object: the view after the zoom, the readout at each energy (energy and each
curve's value as the page shows them), the readout after the first legend entry was clicked,
and the screenshot's size. Exit 77 when the browser does not start here.
"""
import base64
import json
import os
import socket
import subprocess
import sys
import time


class DevTools:
    def __init__(self, chromium, profile):
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()

        def child_pipes():
            # Chromium reads commands on descriptor 3 and writes replies on 4; a pipe's
            # descriptors are closed on exec unless made inheritable.
            for source, target in ((commands_read, 3), (replies_write, 4)):
                if source == target:
                    os.set_inheritable(target, True)
                else:
                    os.dup2(source, target)

        self.process = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--remote-debugging-pipe", "--user-data-dir=" + profile, "--window-size=900,800",
             "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            preexec_fn=child_pipes, close_fds=False)
        os.close(commands_read)
        os.close(replies_write)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(method + ": " + json.dumps(reply["error"]))
                return reply.get("result", {})

    def read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.replies, 65536)
            if not chunk:
                raise EOFError(self.process.stderr.read().decode(errors="replace")[:300])
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(expression + ": " + json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def mouse(self, kind, x, y, buttons=0, clicks=0):
        self.send("Input.dispatchMouseEvent",
                  {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved"
                   or buttons else "none", "buttons": buttons, "clickCount": clicks})

    def open(self, page):
        target = self.send("Target.createTarget", {"url": "file://" + page}, session=False)
        self.session = self.send("Target.attachToTarget",
                                 {"targetId": target["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.send("Page.bringToFront")

    def press(self, x, y):
        self.mouse("mousePressed", x, y, buttons=1, clicks=1)

    def drag_to(self, x, y):
        self.mouse("mouseMoved", x, y, buttons=1)

    def release(self, x, y):
        self.mouse("mouseReleased", x, y, clicks=1)

    def move(self, x, y):
        self.mouse("mouseMoved", x, y)

    def screenshot(self):
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (EOFError, RuntimeError, OSError):
            pass
        self.process.wait(timeout=30)


class Marionette:
    """Firefox's remote protocol: messages "LENGTH:JSON", commands [0, id, name, parameters]."""

    def __init__(self, firefox, profile):
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            # Port 0: Firefox takes a free one and writes it into the profile.
            prefs.write('user_pref("marionette.port", 0);\n'
                        'user_pref("browser.shell.checkDefaultBrowser", false);\n')
        self.process = subprocess.Popen(
            [firefox, "--headless", "--marionette", "--no-remote", "--profile", profile,
             "--width", "900", "--height", "800"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        port_file = os.path.join(profile, "MarionetteActivePort")
        for _ in range(600):
            if os.path.exists(port_file) and open(port_file).read().strip():
                break
            if self.process.poll() is not None:
                raise EOFError(self.process.stderr.read().decode(errors="replace")[:300])
            time.sleep(0.05)
        else:
            raise EOFError("Firefox gave no Marionette port")
        self.connection = socket.create_connection(("127.0.0.1", int(open(port_file).read())))
        self.buffer = b""
        self.next_id = 0
        self.read()  # the greeting
        self.send("WebDriver:NewSession", {"capabilities": {}})

    def read(self):
        while b":" not in self.buffer:
            self.receive()
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            self.receive()
            length, rest = self.buffer.split(b":", 1)
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def receive(self):
        chunk = self.connection.recv(65536)
        if not chunk:
            raise EOFError("Firefox closed the connection")
        self.buffer += chunk

    def send(self, command, parameters=None):
        self.next_id += 1
        body = json.dumps([0, self.next_id, command, parameters or {}]).encode()
        self.connection.sendall(str(len(body)).encode() + b":" + body)
        while True:
            kind, reply_id, error, result = self.read()
            if kind == 1 and reply_id == self.next_id:
                if error:
                    raise RuntimeError(command + ": " + json.dumps(error))
                return result

    def open(self, page):
        self.send("WebDriver:Navigate", {"url": "file://" + page})

    def evaluate(self, expression):
        # WebDriver's scripts do not see a page's top-level const and let; a script element
        # runs in the page itself and leaves its result in the document.
        script = ("const s = document.createElement('script');"
                  "s.textContent = 'document.documentElement.dataset.driven = "
                  "JSON.stringify((' + arguments[0] + '));';"
                  "document.documentElement.appendChild(s); s.remove();"
                  "return document.documentElement.dataset.driven;")
        value = self.send("WebDriver:ExecuteScript",
                          {"script": script, "args": [expression]})["value"]
        return None if value in (None, "undefined") else json.loads(value)

    def pointer(self, *steps):
        self.send("WebDriver:PerformActions", {"actions": [
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
             "actions": list(steps)}]})

    def press(self, x, y):
        self.pointer({"type": "pointerMove", "x": round(x), "y": round(y)},
                     {"type": "pointerDown", "button": 0})

    def drag_to(self, x, y):
        self.pointer({"type": "pointerMove", "x": round(x), "y": round(y), "duration": 50})

    def release(self, x, y):
        self.pointer({"type": "pointerMove", "x": round(x), "y": round(y)},
                     {"type": "pointerUp", "button": 0})

    def move(self, x, y):
        self.pointer({"type": "pointerMove", "x": round(x), "y": round(y)})

    def screenshot(self):
        return base64.b64decode(self.send("WebDriver:TakeScreenshot", {"full": False})["value"])

    def close(self):
        try:
            self.send("Marionette:Quit")
        except (EOFError, RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()


def main():
    browser, profile, page, screenshot = sys.argv[1:5]
    e0, e1, s0, s1 = (float(v) for v in sys.argv[5:9])
    energies = [float(v) for v in sys.argv[9:]]
    firefox = "firefox" in os.path.basename(browser)
    try:
        tools = Marionette(browser, profile) if firefox else DevTools(browser, profile)
        tools.open(page)
    except (EOFError, OSError) as failure:
        print(os.path.basename(browser) + " does not start here: " + str(failure),
              file=sys.stderr)
        return 77
    try:
        for _ in range(200):
            if tools.evaluate("document.readyState === 'complete' && typeof px === 'function'"):
                break
            time.sleep(0.05)

        # The page's pixel of an energy and a cross section, in the window's coordinates.
        def point(energy, value):
            return tools.evaluate(
                "(() => { const r = canvas.getBoundingClientRect(); return [r.left + px(Math.log10(%r)),"
                " r.top + py(Math.log10(%r))]; })()" % (energy, value))

        start, end = point(e0, s1), point(e1, s0)
        tools.move(*start)
        tools.press(*start)
        tools.drag_to((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
        tools.drag_to(*end)
        tools.release(*end)
        view = tools.evaluate("view")

        def readout_at(energy):
            x, y = point(energy, 10 ** ((view["y0"] + view["y1"]) / 2))
            tools.move(x, y)
            return {"shown": tools.evaluate("readout.textContent"),
                    "readout": tools.evaluate("lastReadout")}

        readouts = [readout_at(e) for e in energies]
        entry = tools.evaluate(
            "(() => { const r = document.querySelector('.legend-entry').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        tools.move(*entry)
        tools.press(*entry)
        tools.release(*entry)
        hidden = readout_at(energies[0]) if energies else None
        # Pixels from the legend's foot to the first note under it (none: null).
        gap = tools.evaluate(
            "(() => { const n = document.querySelector('#legend ~ .note'); return n ? "
            "n.getBoundingClientRect().top - document.getElementById('legend')"
            ".getBoundingClientRect().bottom : null; })()")
        shot = tools.screenshot()
        with open(screenshot, "wb") as out:
            out.write(shot)
        print(json.dumps({"view": view, "readouts": readouts, "afterLegendClick": hidden,
                          "legendToNotes": gap,
                          "screenshotBytes": len(shot)}))
        return 0
    finally:
        tools.close()


if __name__ == "__main__":
    sys.exit(main())
