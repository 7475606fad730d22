#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
"""Reads an application's accessible tree from the AT-SPI bus, as a screen
reader does, and prints one line per object:

    role<TAB>name<TAB>description<TAB>value<TAB>minimum<TAB>maximum

(value, minimum and maximum empty when the object has no value).

usage: read_accessible_tree.py APPLICATION PATIENCE_SECONDS [LISTEN_SECONDS]

Waits, up to the patience, for the application to appear on the bus with a
progress bar in its tree (it registers some time after it starts), then
prints the tree. With LISTEN_SECONDS it then listens that long to the
application's name, value and text change events, as a screen reader
announcing them does, and prints one line per event:

    event<TAB>type<TAB>role<TAB>name

Exit status 0 when printed, 2 when the application never appeared, 3 when
pyatspi is missing.
"""
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.exit(3)

MAX_DEPTH = 12


def walk(node, depth, out):
    if node is None or depth > MAX_DEPTH:
        return
    try:
        role = node.getRoleName()
        name = node.name or ""
        description = node.description or ""
    except Exception:
        return
    value = minimum = maximum = ""
    try:
        v = node.queryValue()
        value, minimum, maximum = (repr(x) for x in
                                   (v.currentValue, v.minimumValue, v.maximumValue))
    except Exception:
        pass
    clean = [s.replace("\t", " ").replace("\n", "\\n")
             for s in (role, name, description, value, minimum, maximum)]
    out.append("\t".join(clean))
    try:
        children = list(node)
    except Exception:
        children = []
    for child in children:
        walk(child, depth + 1, out)


def find(application):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == application:
            return app
    return None


def listen(application, seconds):
    from gi.repository import GLib

    def on_event(event):
        try:
            source = event.source
            if source.getApplication().name != application:
                return
            print("event\t%s\t%s\t%s" % (event.type, source.getRoleName(),
                                          (source.name or "").replace("\t", " ")),
                  flush=True)
        except Exception:
            pass

    types = ["object:property-change:accessible-name", "object:value-changed",
             "object:text-changed"]
    pyatspi.Registry.registerEventListener(on_event, *types)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()


def main():
    application, patience = sys.argv[1], float(sys.argv[2])
    deadline = time.monotonic() + patience
    while True:
        lines = []
        try:
            app = find(application)
            if app is not None:
                walk(app, 0, lines)
        except Exception:
            lines = []
        if any(line.startswith("progress bar\t") for line in lines):
            print("\n".join(lines), flush=True)
            if len(sys.argv) > 3:
                listen(application, float(sys.argv[3]))
            return 0
        if time.monotonic() > deadline:
            return 2
        time.sleep(0.5)


if __name__ == "__main__":
    sys.exit(main())
