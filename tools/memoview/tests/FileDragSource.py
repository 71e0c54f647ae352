#!/usr/bin/python3
# A window of another program from which a file can be dragged: a press on it
# and a move with the button held start a drag that offers the file as a URI
# list, the way a file manager offers its files. It says on standard output
# when a drag begins ("drag begun") and when a window under the pointer takes
# it ("drag accepted"): a test moves on when it reads that, not after a pause.
# Usage: FileDragSource.py FILE X Y
import os
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

path = os.path.abspath(sys.argv[1])

window = Gtk.Window(title="file drag source")
window.move(int(sys.argv[2]), int(sys.argv[3]))
window.set_default_size(240, 140)
box = Gtk.EventBox()
box.add(Gtk.Label(label=os.path.basename(path)))
window.add(box)
box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
box.drag_source_add_uri_targets()


def on_get(widget, context, data, info, time):
    data.set_uris([GLib.filename_to_uri(path, None)])


def on_action_changed(context, action):
    if action:
        print("drag accepted", flush=True)


def on_begin(widget, context):
    context.connect("action-changed", on_action_changed)
    print("drag begun", flush=True)


box.connect("drag-begin", on_begin)
box.connect("drag-data-get", on_get)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
