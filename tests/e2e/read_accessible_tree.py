#!/usr/bin/python3
"""Prints, as JSON, what a screen reader learns over AT-SPI of a running application:
every object of its windows (window, role, name, focused, checked) and its tables (name,
size, headers, the cells row by row, where on the screen each row header's centre lies);
with KEYS, instead, the objects that told they took the focus while xdotool pressed those
keys.

usage: read_accessible_tree.py APPLICATION-NAME [KEYS...]
The application must be on the session bus in DBUS_SESSION_BUS_ADDRESS within 20 s.
"""
import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def application(name):
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name!r} on the accessibility bus")


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return [box.x + box.width // 2, box.y + box.height // 2]


def table_of(node):
    table = node.queryTable()
    return {
        "name": node.name,
        "rows": table.nRows,
        "columns": table.nColumns,
        "columnHeaders": [table.getColumnHeader(c).name for c in range(table.nColumns)],
        "rowHeaders": [table.getRowHeader(r).name for r in range(table.nRows)],
        "cells": [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
                  for r in range(table.nRows)],
        "rowHeaderCentres": [centre(table.getRowHeader(r)) for r in range(table.nRows)],
    }


def walk(node, window, objects, tables):
    states = node.getState()
    objects.append({
        "window": window,
        "role": node.getRoleName(),
        "name": node.name,
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "checked": states.contains(pyatspi.STATE_CHECKED),
    })
    if node.getRole() == pyatspi.ROLE_TABLE:
        tables.append(table_of(node))
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, window, objects, tables)


def focus_taken_after(keys):
    taken = []

    def told(event):
        if event.detail1 == 1:
            taken.append({"role": event.source.getRoleName(), "name": event.source.name})

    def press():
        subprocess.run(["xdotool", "key", "--delay", "50"] + keys, check=True)
        GLib.timeout_add(1500, pyatspi.Registry.stop)
        return False

    pyatspi.Registry.registerEventListener(told, "object:state-changed:focused")
    GLib.idle_add(press)
    pyatspi.Registry.start()
    return taken


def main():
    app = application(sys.argv[1])
    if len(sys.argv) > 2:
        json.dump({"focusTaken": focus_taken_after(sys.argv[2:])}, sys.stdout)
        return
    objects, tables = [], []
    for window in app:
        if window is not None:
            walk(window, window.name, objects, tables)
    json.dump({"objects": objects, "tables": tables}, sys.stdout)


main()
