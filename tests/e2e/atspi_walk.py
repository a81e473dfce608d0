#!/usr/bin/python3
"""Walks every page and dialog of the running program over AT-SPI, as a screen reader
sees them, pressing its controls through their accessible actions only.

Prints one line per control it checked ("role<TAB>name") and one "PROBLEM ..." line per
focusable or informative control without a role or without a name that is more than a
bare symbol; exits 1 when there are problems, 2 when the walk could not be made.

With --listen SECONDS it instead prints, for that long, what a screen reader would say of
changes the user did not make: "alert<TAB>text" for an alert that shows or changes its
text, "checked<TAB>name" for a radio button that becomes checked."""

import sys
import time
import unicodedata

import pyatspi

APP = "MIRAB Wireless Mouse"  # the application name, as screen readers say it
MAIN = "MIRAB Wireless Mouse"
TIMEOUT = 20.0

# Roles a user acts on, and roles that tell something by themselves.
ACTIVE = {
    "push button", "toggle button", "check box", "radio button", "page tab", "combo box",
    "text", "entry", "spin button", "slider", "list", "list item", "table", "table cell",
    "menu item", "check menu item", "radio menu item", "color chooser",
}
INFORMATIVE = {"progress bar", "image", "icon", "alert", "status bar", "notification"}
NO_ROLE = {"unknown", "invalid", "filler", "panel", "redundant object", "client"}


def bare_symbol(name, active):
    letters = [c for c in name if unicodedata.category(c)[0] in "LN"]
    return not letters or (active and len(name.strip()) < 2)


def states(node):
    try:
        return node.getState()
    except Exception:  # the node went away while we looked
        return None


def showing(node):
    s = states(node)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:
        return []


def walk(node, where, out, seen):
    """Checks node and what it shows; out collects (role, name) and problems."""
    if not showing(node):
        return
    role, name = node.getRoleName(), (node.name or "").strip()
    focusable = states(node).contains(pyatspi.STATE_FOCUSABLE)
    active = focusable or role in ACTIVE
    if active or role in INFORMATIVE or (name and role == "label"):
        key = (where, role, name, id(node))
        if key not in seen:
            seen.add(key)
            out["checked"].append((role, name))
            if role in NO_ROLE and active:
                out["problems"].append(f"{where}: a focusable {role} without a role: {name!r}")
            if not name and role != "label":
                out["problems"].append(f"{where}: a {role} without a name")
            elif name and bare_symbol(name, active):
                out["problems"].append(f"{where}: a {role} named by a bare symbol: {name!r}")
    # A combo box's items are its popup's, read once it opens.
    if role == "combo box":
        return
    for child in children(node):
        walk(child, where, out, seen)


def wait(condition, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    return None


def application():
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP:
                return app
        return None
    return wait(find)


def windows(app):
    return [w for w in children(app) if showing(w)]


def find(node, role, name=None, prefix=None):
    if not showing(node):
        return None
    node_name = node.name or ""
    if node.getRoleName() == role and (name is None or node_name == name) and (
            prefix is None or node_name.startswith(prefix)):
        return node
    for child in children(node):
        hit = find(child, role, name, prefix)
        if hit:
            return hit
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press"):
            action.doAction(i)
            return
    raise RuntimeError(f"{node.getRoleName()} {node.name!r} cannot be pressed")


def main_window(app):
    return wait(lambda: next((w for w in windows(app) if w.name == MAIN and
                              find(w, "page tab list")), None))


def walk_dialog(app, opener, closer, where, out, seen):
    """Presses opener, walks the window that comes, closes it with its closer button."""
    before = {id(w) for w in windows(app)}
    count = len(before)
    press(opener)
    dialog = wait(lambda: next((w for w in windows(app) if len(windows(app)) > count and
                                w.name != MAIN and find(w, "push button", closer)), None))
    if not dialog:
        dialog = wait(lambda: next((w for w in windows(app) if find(w, "push button", closer)
                                    and w.name != MAIN), None), 5)
    if not dialog:
        out["problems"].append(f"{where}: no window with {closer!r} came")
        return
    walk(dialog, where, out, seen)
    press(find(dialog, "push button", closer))
    wait(lambda: not any(find(w, "push button", closer) for w in windows(app)
                         if w.name != MAIN), 5)


def run():
    app = application()
    if not app:
        print("no application", APP, "on the accessibility bus")
        return None
    window = main_window(app)
    if not window:
        print("no main window with its pages")
        return None
    out = {"checked": [], "problems": []}
    seen = set()
    tabs = find(window, "page tab list")
    for tab in [c for c in children(tabs) if c.getRoleName() == "page tab"]:
        press(tab)
        if not wait(lambda: states(tab).contains(pyatspi.STATE_SELECTED), 5):
            out["problems"].append(f"page {tab.name!r} did not become the selected tab")
        time.sleep(0.3)  # the page's own controls come in with it
        walk(window, f"page {tab.name}", out, seen)
        if tab.name == "DPI":
            swatch = find(window, "push button", prefix="DPI level 1 colour")
            if swatch:
                walk_dialog(app, swatch, "Cancel", "the DPI colour picker", out, seen)
            else:
                out["problems"].append("no colour swatch for DPI level 1")
        if tab.name == "Buttons":
            slot = find(window, "radio button", prefix="Button 9:")
            press(slot)
            if not wait(lambda: find(window, "combo box", "Function"), 5):
                out["problems"].append("choosing button 9 showed no function panel")
            walk(window, "the button function panel", out, seen)
            press(find(window, "push button", "Cancel"))
        if tab.name == "Macros":
            press(find(window, "push button", "New"))
            time.sleep(0.3)
            walk_dialog(app, find(window, "push button", "Delete"), "Cancel",
                        "the message window", out, seen)
    walk_dialog(app, find(window, "push button", "About"), "Close", "the about window",
                out, seen)
    return out


def listen(seconds):
    from gi.repository import GLib

    def said(event):
        try:
            role, name = event.source.getRoleName(), event.source.name or ""
        except Exception:  # gone already
            return
        if role == "alert" and name and (event.type.endswith("showing") and event.detail1 or
                                         "accessible-name" in event.type):
            print(f"alert\t{name}", flush=True)
        elif role == "radio button" and event.type.endswith("checked") and event.detail1:
            print(f"checked\t{name}", flush=True)

    for kind in ("object:state-changed:showing", "object:state-changed:checked",
                 "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(said, kind)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("listening", flush=True) and False)
    pyatspi.Registry.start()
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--listen":
        return listen(float(sys.argv[2]))
    out = run()
    if out is None:
        return 2
    for role, name in out["checked"]:
        print(f"{role}\t{name}")
    # A control seen on every page is reported once, where it was first seen.
    told = set()
    for problem in out["problems"]:
        what = problem.split(": ", 1)[-1]
        if what not in told:
            told.add(what)
            print("PROBLEM", problem)
    return 1 if out["problems"] else 0


if __name__ == "__main__":
    sys.exit(main())
