#!/usr/bin/env python3
"""Drives a page of xslibgen-plot --html in headless Chromium from outside, as a user would:
real mouse events through the DevTools protocol (over --remote-debugging-pipe, so no
WebSocket is needed), a drag that zooms, the pointer at energies, a click on a legend entry,
and a screenshot.

usage: page_driver.py CHROMIUM PROFILE PAGE SCREENSHOT E0 E1 S0 S1 ENERGY...

Prints one JSON object: the view after the zoom, the readout at each energy (energy and each
curve's value as the page shows them), the readout after the first legend entry was clicked,
and the screenshot's size. Exit 77 when Chromium does not start here.
"""
import base64
import json
import os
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

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (EOFError, RuntimeError, OSError):
            pass
        self.process.wait(timeout=30)


def main():
    chromium, profile, page, screenshot = sys.argv[1:5]
    e0, e1, s0, s1 = (float(v) for v in sys.argv[5:9])
    energies = [float(v) for v in sys.argv[9:]]
    tools = DevTools(chromium, profile)
    try:
        target = tools.send("Target.createTarget", {"url": "file://" + page}, session=False)
        tools.session = tools.send("Target.attachToTarget",
                                   {"targetId": target["targetId"], "flatten": True},
                                   session=False)["sessionId"]
    except EOFError as failure:
        print("Chromium does not start here: " + str(failure), file=sys.stderr)
        return 77
    try:
        for _ in range(200):
            if tools.evaluate("document.readyState === 'complete' && typeof px === 'function'"):
                break
            time.sleep(0.05)
        tools.send("Page.bringToFront")
        # The page's pixel of an energy and a cross section, in the window's coordinates.
        def point(energy, value):
            return tools.evaluate(
                "(() => { const r = canvas.getBoundingClientRect(); return [r.left + px(Math.log10(%r)),"
                " r.top + py(Math.log10(%r))]; })()" % (energy, value))

        start, end = point(e0, s1), point(e1, s0)
        tools.mouse("mouseMoved", *start)
        tools.mouse("mousePressed", *start, buttons=1, clicks=1)
        tools.mouse("mouseMoved", (start[0] + end[0]) / 2, (start[1] + end[1]) / 2, buttons=1)
        tools.mouse("mouseMoved", *end, buttons=1)
        tools.mouse("mouseReleased", *end, clicks=1)
        view = tools.evaluate("view")

        def readout_at(energy):
            x, y = point(energy, 10 ** ((view["y0"] + view["y1"]) / 2))
            tools.mouse("mouseMoved", x, y)
            return {"shown": tools.evaluate("readout.textContent"),
                    "readout": tools.evaluate("lastReadout")}

        readouts = [readout_at(e) for e in energies]
        entry = tools.evaluate(
            "(() => { const r = document.querySelector('.legend-entry').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        tools.mouse("mousePressed", *entry, buttons=1, clicks=1)
        tools.mouse("mouseReleased", *entry, clicks=1)
        hidden = readout_at(energies[0]) if energies else None
        shot = base64.b64decode(tools.send("Page.captureScreenshot", {"format": "png"})["data"])
        with open(screenshot, "wb") as out:
            out.write(shot)
        print(json.dumps({"view": view, "readouts": readouts, "afterLegendClick": hidden,
                          "screenshotBytes": len(shot)}))
        return 0
    finally:
        tools.close()


if __name__ == "__main__":
    sys.exit(main())
