#!/bin/sh
# Runs a test program on the display with a window manager, as on a desktop: it
# answers a window's moves and sizes with reports of its own, which a bare display
# never sends. Usage: under-window-manager.sh PROGRAM ARGS...
set -u
. "$(dirname "$0")/../../../tools/XDisplayTest.sh"
[ -n "${DISPLAY:-}" ] || { echo "needs a display"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
start_window_manager
"$@"
