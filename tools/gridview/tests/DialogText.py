"""DialogText.py PID TITLE: prints the texts a box titled TITLE of the program PID shows, a line each,
as the accessibility bus hands them to a screen reader; prints nothing while there is no such box.

The program answers on its own thread of events, so the texts are those it shows, never a half-made
box. Needs a session bus whose accessibility bus the program joined when it started."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def texts(node, depth=0):
    # A box's texts lie a few levels under it; the bound keeps a strange tree from running away.
    if node is None or depth > 20:
        return
    if node.get_role() == Atspi.Role.LABEL and node.get_name():
        yield node.get_name()
    for k in range(node.get_child_count()):
        yield from texts(node.get_child_at_index(k), depth + 1)


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(a)
        if program is None or program.get_process_id() != pid:
            continue
        for w in range(program.get_child_count()):
            window = program.get_child_at_index(w)
            if window is not None and window.get_name() == title:
                for text in texts(window):
                    print(text)


main()
