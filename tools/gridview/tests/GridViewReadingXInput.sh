#!/bin/sh
# A large CSV file (300,000 rows) opened from the command line: the window shows at once, telling
# how far the reading has come, and shows the file once it is read, its first and last rows there
# (Ctrl+C on the first cell, Ctrl+End and Ctrl+C on the last, by real X keys); closed while its
# file is read, gridview stops reading and ends. To see the reading without racing it, the program
# is stopped (SIGSTOP) and let go again (SIGCONT) in steps of 10 ms until its title tells a part
# read; the screen then is kept as gridview-reading.png.
# Usage: GridViewReadingXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/gridview-reading
rm -rf "$work"
mkdir -p "$work"
csv=$work/rows.csv
awk 'BEGIN { print "Key,Name"; for (r = 1; r < 300000; ++r) print r ",w" r; print "300000,last" }' > "$csv"
fail() { echo "$1"; exit 1; }

# start_reading: starts gridview on the file and stops it once its window tells a part of the
# file read, painted; sets pid and win.
start_reading() {
  "$gridview" "$csv" &
  pid=$!
  trap 'kill -CONT $pid 2>/dev/null; kill $pid 2>/dev/null' EXIT
  deadline=$(( $(date +%s) + patience ))
  until win=$(xdotool search --onlyvisible --name '^gridview - Reading rows\.csv' 2>/dev/null | head -1) && [ -n "$win" ]; do
    kill -0 "$pid" 2>/dev/null || fail "gridview ended before its window showed"
    [ "$(date +%s)" -ge "$deadline" ] && fail "no window told the reading of the file"
  done
  while :; do
    kill -STOP "$pid"
    percent=$(xdotool getwindowname "$win" 2>/dev/null | sed -n 's/^gridview - Reading rows\.csv: \([0-9]*\) %$/\1/p')
    [ -n "$percent" ] || fail "the window was titled \"$(xdotool getwindowname "$win")\" before the reading was seen"
    [ "$percent" -gt 0 ] && window_painted "$win" && return 0
    kill -CONT "$pid"
    sleep 0.01
  done
}

start_reading
grab_screen "$out/gridview-reading.png"
[ "$percent" -lt 100 ] || fail "the window told the reading only once it was done"
# The window's middle reads the note, on the window's own colour, where no cells show yet.
window_rect "$win"
reads_as_text "$out/gridview-reading.png" $((rx + rw / 4)) $((ry + rh / 2 - 20)) $((rw / 2)) 40 "236 233 216" ||
  fail "the window does not show how far the reading has come"
kill -CONT "$pid"
wait_until "$patience" window_titled "gridview - $csv" || fail "the window never showed the file"
settled
focus_window
[ "$(copied_text xdotool key ctrl+c)" = "1" ] || fail "the first row's first cell does not hold 1"
xdotool key ctrl+End
[ "$(copied_text xdotool key ctrl+c)" = "last" ] || fail "the last row's last cell does not hold \"last\""
grab_screen "$out/gridview-read.png"
close_window
wait_until "$patience" eval '! kill -0 $pid 2>/dev/null' || fail "gridview did not close"

# Closed while it reads, the program stops reading and ends at once, well before the reading would.
start_reading
close_window
kill -CONT "$pid"
wait_until "$patience" eval '! kill -0 $pid 2>/dev/null' || fail "gridview went on after its window was closed"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "gridview closed while reading ended with status $status"
echo "screens: $out/gridview-reading.png $out/gridview-read.png"
