#!/usr/bin/python3
# Another program that copies TEXT: it owns the clipboard until it is ended, as an editor does.
# Prints "ready" once the text is on the clipboard.
# Usage: ClipboardWriter.py TEXT
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)


def copy():
    clipboard.set_text(sys.argv[1], -1)
    print("ready", flush=True)
    return False


GLib.idle_add(copy)
Gtk.main()
