#!/usr/bin/python3
# Another program that owns the clipboard and is slow to hand its text over: each request is
# answered only after DELAY seconds, as a busy program or a large transfer would be.
# Prints "ready" once it owns the clipboard, "served" after each answer.
# Usage: SlowClipboardWriter.py TEXT DELAY
import sys
import time

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

text, delay = sys.argv[1], float(sys.argv[2])
owner = Gtk.Invisible()
clipboard = Gdk.Atom.intern("CLIPBOARD", False)
for name in ("UTF8_STRING", "TEXT", "STRING", "text/plain;charset=utf-8"):
    Gtk.selection_add_target(owner, clipboard, Gdk.Atom.intern(name, False), 0)


def serve(widget, data, info, stamp):
    time.sleep(delay)
    data.set_text(text, -1)
    print("served", flush=True)


def own():
    if not Gtk.selection_owner_set(owner, clipboard, Gdk.CURRENT_TIME):
        sys.exit("could not take the clipboard")
    print("ready", flush=True)
    return False


owner.connect("selection-get", serve)
GLib.idle_add(own)
Gtk.main()
