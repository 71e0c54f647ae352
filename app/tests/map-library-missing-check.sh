#!/bin/sh
# The program started directly where the map's library cannot be fetched (its proxy refuses
# every connection): a box says what is wrong and how to start the program instead of a
# loading picture turning for ever, the same words reach the terminal, and Enter closes the
# box with the program still running. The screen with the box is kept as
# app-map-library-missing.png, the one after it as app-map-library-missing-after.png.
# Usage: map-library-missing-check.sh PROGRAM OUTDIR
set -u
program=$1
out=$2
. "$(dirname "$0")/../../tools/XDisplayTest.sh"
needs_display
start_window_manager
err=$(mktemp)
start_window "Corvanta Vistra - Markerfile" \
  sh -c 'exec env http_proxy=http://127.0.0.1:9 "$0" 2>"$1"' "$program" "$err"
trap 'kill $pid ${wm:-} 2>/dev/null; rm -f "$err"' EXIT
main=$win
box_shown() {
  for candidate in $(xdotool search --onlyvisible --name '^Corvanta Vistra$' 2>/dev/null); do
    [ "$candidate" != "$main" ] && box=$candidate && return 0
  done
  return 1
}
wait_until "$patience" box_shown || { echo "no box says that the map's library did not load"; cat "$err"; exit 1; }
grep -q "the map's library did not load" "$err" || { echo "the terminal was not told:"; cat "$err"; exit 1; }
grep -q "tools/run" "$err" || { echo "the message does not say how to start the program:"; cat "$err"; exit 1; }
sleep 1
grab_screen "$out/app-map-library-missing.png"
focus_window "$box"
xdotool key Return
wait_until "$patience" sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || { echo "Enter did not close the box"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the program ended with the box"; exit 1; }
[ "$(grep -c "did not load" "$err")" -eq 1 ] || { echo "the message came more than once:"; cat "$err"; exit 1; }
grab_screen "$out/app-map-library-missing-after.png"
echo ok
