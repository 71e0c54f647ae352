#!/bin/sh
# OwnDisplay.sh COMMAND ARGS...: runs COMMAND on a virtual display of its own and
# ends the display with it; the exit status is COMMAND's.
#
# Tests that drive windows with real X input use it so that no other test's
# window, pointer, focus or clipboard gets in their way, and so that they can run
# beside each other instead of one at a time on a shared display. Whatever the
# command starts (a peer program, a window manager) inherits DISPLAY and meets it
# on the same display.
#
# The server picks a free display number itself and reports it once it accepts
# connections (-displayfd), so tests starting together never race for a number.
set -u

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xset >/dev/null 2>&1 || ! command -v xmodmap >/dev/null 2>&1; then
  echo "needs Xvfb, xset and xmodmap"
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/own-display.XXXXXX")
xvfb=""
finish() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' INT TERM

mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/ready" 2>"$work/xvfb.log" &
xvfb=$!
# Blocks until the server writes its number, or reads nothing if it ends first.
read -r number <"$work/ready" || number=""
if [ -z "$number" ]; then
  echo "the virtual display did not start:"
  cat "$work/xvfb.log"
  exit 1
fi
# No key repeats on its own: under load a key's release can come late, and the server's
# auto-repeat would type the key again ("gridvvvview") before the test's next key.
if ! DISPLAY=:$number xset r off; then
  echo "the virtual display's key repeat could not be turned off"
  exit 1
fi
# Each character the tests type that the display's keyboard lacks (§) has a key of its own from
# the start. Without one, xdotool binds a spare key to it for the moment of typing, and a program
# reading that key on a loaded machine can look it up in the map from before or after: another
# character than the one typed.
spare=$(DISPLAY=:$number xmodmap -pke | awk 'NF == 3 { key = $2 } END { print key }')
if [ -z "$spare" ] || ! DISPLAY=:$number xmodmap -e "keycode $spare = section"; then
  echo "the virtual display's keyboard could not be given a key for §"
  exit 1
fi
# Nothing in the folder is needed any more: gone now, it stays gone when a time limit kills the test.
rm -rf "$work"

DISPLAY=:$number "$@"
