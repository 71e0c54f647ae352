#!/usr/bin/python3
# Another program reading the clipboard the way a word processor asks for it: prints the bytes
# offered as TARGET (text/html, text/rtf, ...), or nothing and exit 1 when none are. With
# "primary" it reads the primary selection, which a middle click pastes, instead.
# Usage: ClipboardReader.py TARGET [primary]
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

primary = len(sys.argv) > 2 and sys.argv[2] == "primary"
clipboard = Gtk.Clipboard.get(Gdk.SELECTION_PRIMARY if primary else Gdk.SELECTION_CLIPBOARD)
data = clipboard.wait_for_contents(Gdk.Atom.intern(sys.argv[1], False))
if data is None or data.get_length() <= 0:
    sys.exit(1)
sys.stdout.buffer.write(data.get_data())
