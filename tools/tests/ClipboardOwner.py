#!/usr/bin/python3
# Another program that owns the clipboard with TEXT and a picture (image/png) beside it, the
# picture SIZE bytes and made only when asked for, as a drawing program offers what it copied.
# With "silent" it never answers a request for the text, as a program that hangs.
# Prints "ready" once it owns the clipboard, "text asked" and "image asked" at each request.
# Usage: ClipboardOwner.py TEXT SIZE [silent]
import sys
import time

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

text, size = sys.argv[1], int(sys.argv[2])
silent = len(sys.argv) > 3 and sys.argv[3] == "silent"
owner = Gtk.Invisible()
clipboard = Gdk.Atom.intern("CLIPBOARD", False)
TEXT_NAMES = ("UTF8_STRING", "TEXT", "STRING", "text/plain;charset=utf-8")
for name in TEXT_NAMES + ("image/png",):
    Gtk.selection_add_target(owner, clipboard, Gdk.Atom.intern(name, False), 0)


def serve(widget, data, info, stamp):
    target = data.get_target().name()
    if target == "image/png":
        print("image asked", flush=True)
        data.set(data.get_target(), 8, bytes(size))
        return
    print("text asked", flush=True)
    while silent:
        time.sleep(60)
    data.set_text(text, -1)


def own():
    if not Gtk.selection_owner_set(owner, clipboard, Gdk.CURRENT_TIME):
        sys.exit("could not take the clipboard")
    print("ready", flush=True)
    return False


owner.connect("selection-get", serve)
GLib.idle_add(own)
Gtk.main()
