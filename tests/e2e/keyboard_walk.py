#!/usr/bin/python3
"""Works the running program with the keyboard alone: every step is xdotool key presses.
AT-SPI only tells where the focus went, as a screen reader would say it.

Each argument is a step:
  to:NAME    press Tab until the control named NAME has the focus ("NAME*": the name
             begins with NAME)
  back:NAME  the same with Shift+Tab
  keys:K ... press the keys (xdotool names), one after the other
Prints each focus it saw; exits 1 when a control is not reached, 2 without the program."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "MIRAB Wireless Mouse"  # the application name, as screen readers say it
TAB_LIMIT = 60
focus = {"name": None, "role": None, "moves": 0}


def on_focus(event):
    if not event.detail1:
        return
    try:
        if event.host_application.name != APP:
            return
        focus.update(name=event.source.name or "", role=event.source.getRoleName(),
                     moves=focus["moves"] + 1)
    except Exception:  # gone already
        return
    print(f"focus\t{focus['role']}\t{focus['name']}", flush=True)


def pump(seconds, until=lambda: False):
    """Lets the focus events of the last keys arrive: for that long, or until until()."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end and not until():
        while context.pending():
            context.iteration(False)
        time.sleep(0.005)


def key(name):
    """Presses name; a Tab is done once the focus has moved."""
    moves = focus["moves"]
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    pump(0.05)
    if name.endswith("Tab"):
        pump(1.0, lambda: focus["moves"] != moves)


def matches(wanted):
    name = focus["name"]
    if name is None:
        return False
    return name.startswith(wanted[:-1]) if wanted.endswith("*") else name == wanted


def move_to(wanted, backwards):
    for _ in range(TAB_LIMIT):
        if matches(wanted):
            return True
        key("shift+Tab" if backwards else "Tab")
    return matches(wanted)


def main():
    if not any(app is not None and app.name == APP for app in pyatspi.Registry.getDesktop(0)):
        print("no application", APP)
        return 2
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pump(0.3)
    for step in sys.argv[1:]:
        kind, _, what = step.partition(":")
        print(f"step\t{step}", flush=True)
        if kind == "keys":
            for name in what.split():
                key(name)
            pump(0.3)
        elif not move_to(what, kind == "back"):
            print(f"PROBLEM not reached by the keyboard: {what}", flush=True)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
