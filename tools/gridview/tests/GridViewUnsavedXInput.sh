#!/bin/sh
# Closing gridview with unsaved changes by real X keys (xdotool): a typed cell (the caption ends in
# "*" while it is not saved), then closing the window (what a window manager does for Alt+F4) asks
# "Save the changes to ...?" with Save, Discard and Cancel. Cancel (Escape) keeps the window and the edit; closing again and Alt+D close without
# saving; in a second run Alt+S saves first, so the file holds the edit; File > Exit (Alt+F, X)
# asks the same; a window without changes closes at once; a sort by a heading click marks the
# caption and closing asks, and so does a column dragged by its heading until Ctrl+Z puts it back. The screens are kept as
# gridview-unsaved-question.png and gridview-unsaved-kept.png for a person to look at.
# Usage: GridViewUnsavedXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-unsaved.csv
original='Name,City
Avery,Lisbon
Blake,Oslo'
printf '%s\n' "$original" > "$csv"
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
gone() { ! kill -0 "$pid" 2>/dev/null; }
question() { xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null | head -1; }
# exit_by_menu: File > Exit, the menu waited for before its item is chosen.
exit_by_menu() { open_menu f; xdotool key x; }
# edit_and_close [CLOSING]: types EDITED into the first cell, Enter, then closes the window (by
# the command CLOSING, else as Alt+F4 does); sets q to the question.
edit_and_close() {
  focus_window
  xdotool type --delay 30 "EDITED"
  xdotool key Return
  wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
    { echo "the caption marks no change: $(xdotool getwindowname "$win")"; exit 1; }
  ${1:-close_window}
  q=""
  wait_until "$patience" sh -c '[ -n "$(xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null)" ]' ||
    { echo "closing (${1:-close_window}) did not ask"; exit 1; }
  wait_for 'q=$(question); [ -n "$q" ] && window_painted "$q"' || { echo "the question is never drawn"; exit 1; }
}

start_window "gridview - $csv" "$gridview" "$csv"
edit_and_close
grab_screen "$out/gridview-unsaved-question.png"
focus_window "$q"
xdotool key Escape
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null)" ]' ||
  { echo "Escape did not close the question"; exit 1; }
# The window draws itself once the question has gone; had Cancel closed it, it would go instead.
settled || { echo "the window never settled after Cancel"; exit 1; }
gone && { echo "Cancel closed the window"; exit 1; }
grab_window "$out/gridview-unsaved-kept.png"
close_window
wait_until "$patience" sh -c '[ -n "$(xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null)" ]' ||
  { echo "closing again did not ask"; exit 1; }
focus_window "$(question)"
xdotool key alt+d
wait_until "$patience" gone || { echo "Discard did not close the window"; exit 1; }
[ "$(saved)" = "$original" ] || { echo "Discard wrote the file:"; cat "$csv"; exit 1; }

start_window "gridview - $csv" "$gridview" "$csv"
edit_and_close exit_by_menu
focus_window "$q"
xdotool key alt+s
wait_until "$patience" gone || { echo "Save did not close the window"; exit 1; }
expected='Name,City
EDITED,Lisbon
Blake,Oslo'
[ "$(saved)" = "$expected" ] || { echo "Save did not write the edit:"; cat "$csv"; exit 1; }

# Nothing changed: closing needs no question.
start_window "gridview - $csv" "$gridview" "$csv"
close_window
wait_until "$patience" gone || { echo "a window without changes did not close (asked: $(question))"; exit 1; }

# A click on the Name heading sorts the rows: the caption marks the change, as closing asks.
start_window "gridview - $csv" "$gridview" "$csv"
xdotool mousemove --window "$win" 100 30 click 1
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "a sort left the caption unmarked: $(xdotool getwindowname "$win")"; exit 1; }
grab_window "$out/gridview-unsaved-sorted.png"
close_window
wait_until "$patience" sh -c '[ -n "$(xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null)" ]' ||
  { echo "closing after a sort did not ask"; exit 1; }
focus_window "$(question)"
xdotool key alt+d
wait_until "$patience" gone || { echo "Discard did not close the sorted window"; exit 1; }
[ "$(saved)" = "$expected" ] || { echo "Discard wrote the sorted rows:"; cat "$csv"; exit 1; }

# City dragged by its heading onto Name: the caption marks the change, and Ctrl+Z, which puts the
# column back, takes the mark away again.
start_window "gridview - $csv" "$gridview" "$csv"
xdotool mousemove --window "$win" 160 30 mousedown 1
for x in 150 140 130 120 110 100; do xdotool mousemove --window "$win" "$x" 30; done
xdotool mouseup 1
xdotool mousemove --window "$win" 400 300
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "a column moved by its heading left the caption unmarked: $(xdotool getwindowname "$win")"; exit 1; }
focus_window
xdotool key ctrl+z
wait_until "$patience" sh -c "! xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "Ctrl+Z put the column back but the caption keeps the mark: $(xdotool getwindowname "$win")"; exit 1; }
close_window
wait_until "$patience" gone || { echo "the move undone still asks before closing (asked: $(question))"; exit 1; }
echo "screens: $out/gridview-unsaved-question.png $out/gridview-unsaved-kept.png $out/gridview-unsaved-sorted.png"
