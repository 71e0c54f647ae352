#!/usr/bin/python3
# Another program reading the clipboard: prints the names the clipboard's owner offers, one a
# line, then the bytes it hands over for NAME when one is given.
# Usage: ClipboardReader.py [NAME]
import signal
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

# A reader that stops reading (grep -q) ends this program quietly.
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
found, targets = clipboard.wait_for_targets()
names = [t.name() for t in targets] if found else []
for name in names:
    print(name, flush=True)
if len(sys.argv) > 1:
    data = clipboard.wait_for_contents(Gdk.Atom.intern(sys.argv[1], False))
    sys.stdout.flush()
    if data is not None and data.get_length() >= 0:
        sys.stdout.buffer.write(data.get_data())
