#!/bin/sh
# Undo and Redo after a column was moved by its heading, with the real X pointer and keys
# (xdotool): the move is a step of its own, so the first Ctrl+Z puts the column back and the
# second takes back the name typed before the move, in the column it was typed in; Ctrl+Y twice
# types it there again and moves the column again. The same with --editors, whose columns
# open lists. Each state is read from the file Ctrl+S writes. The screen after the drop is kept
# as gridview-movedundo-moved.png.
# Usage: GridViewMovedUndoXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-movedundo.csv
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# expect_saved TEXT WHAT: Ctrl+S writes TEXT.
expect_saved() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$1' ]" ||
    { echo "$2; the file holds:"; saved; exit 1; }
}
# drag_heading FROM_X TO_X: the heading at FROM_X dragged by the pointer onto the one at TO_X.
drag_heading() {
  y=$((10 + menu_bar))
  xdotool mousemove --window "$win" "$1" "$y" mousedown 1
  step=$(( ($2 - $1) / 6 ))
  for k in 1 2 3 4 5; do xdotool mousemove --window "$win" $(($1 + k * step)) "$y"; done
  xdotool mousemove --window "$win" "$2" "$y" mouseup 1
  # Off the headings, so that no hover look stays on them.
  xdotool mousemove --window "$win" 400 300
}
# check ORIGINAL TYPED MOVED: after a text typed and a drag, Ctrl+S writes MOVED; Ctrl+Z gives
# TYPED, a second Ctrl+Z ORIGINAL; Ctrl+Y twice gives MOVED again.
check() {
  expect_saved "$3" "the typed text and the column dragged by its heading were not saved so"
  grab_window "$out/gridview-movedundo-moved.png"
  xdotool key ctrl+z
  expect_saved "$2" "the first Ctrl+Z after the move did not put the column back"
  xdotool key ctrl+z
  expect_saved "$1" "the second Ctrl+Z did not take back the typed text where it was typed"
  xdotool key ctrl+y ctrl+y
  expect_saved "$3" "Ctrl+Y twice did not type the text and move the column again"
}

# Start, the third column (x 192..263), dragged onto Name (x 64..127) after "Zoe" was typed
# over Anna.
original='Name,Dept,Start
Anna,Sales,2020-01-15
Ben,Ops,2021-03-01'
printf '%s\n' "$original" > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
xdotool type --delay 30 "Zoe"
xdotool key Return
drag_heading 225 90
check "$original" 'Name,Dept,Start
Zoe,Sales,2020-01-15
Ben,Ops,2021-03-01' 'Start,Name,Dept
2020-01-15,Zoe,Sales
2021-03-01,Ben,Ops'
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# --editors: "Lyon" typed over Paris in City (the fourth column), then Qty (the fifth, x
# 320..383) dragged onto Fruit (x 64..127).
original='Fruit,Colour,Shape,City,Qty
Apple,Red,0,Paris,3
Plum,Blue,1,Oslo,5'
printf '%s\n' "$original" > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --editors
focus_window
xdotool key Right Right Right
xdotool type --delay 30 "Lyon"
xdotool key Return
drag_heading 350 90
check "$original" 'Fruit,Colour,Shape,City,Qty
Apple,Red,0,Lyon,3
Plum,Blue,1,Oslo,5' 'Qty,Fruit,Colour,Shape,City
3,Apple,Red,0,Lyon
5,Plum,Blue,1,Oslo'
exit 0
