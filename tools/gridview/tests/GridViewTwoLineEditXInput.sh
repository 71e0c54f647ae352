#!/bin/sh
# F2 on a cell of two lines in a row of one, by real X keys (xdotool), with Python's csv module
# reading what Ctrl+S writes: the editor opens on both lines, the first on the cell's own row and
# the second over the row below; Up moves the caret from the text's end to the first line's end
# without leaving the cell, so a letter typed then adds to that line; Enter keeps both lines,
# Escape and an unchanged Enter keep them too.
# The screen with the editor open is kept as gridview-twolineedit.png.
# Usage: GridViewTwoLineEditXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-twolineedit.csv
printf 'Name,Note\nAvery,"two\nlines here"\nBlake,two\n' > "$csv"
# ink ROW: the pixels of text (not white) in the Note cell of grid row ROW (1: Avery, 2: Blake).
ink() {
  xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut 130 $((43 + ($1 - 1) * 22)) 100 20 |
    ppmhist -noheader | awk '$1 < 200 || $2 < 200 || $3 < 200 { dark += $5 } END { print dark + 0 }'
}
# Avery's note as Python's csv module reads the file Ctrl+S writes.
note() {
  /usr/bin/python3 -c 'import csv, sys; print(repr(list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))[1][1]))' "$csv"
}
# expect_note REPR WHAT: Ctrl+S writes Avery's note as REPR.
expect_note() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ -s '$csv' ]" || { echo "$2: Ctrl+S wrote nothing"; exit 1; }
  settled
  [ "$(note)" = "$1" ] || { echo "$2: the note was saved as $(note), not $1"; exit 1; }
}
start_window "gridview - $csv" "$gridview" "$csv"
settled
focus_window
# The grid opens on Avery's name; Right goes to the note.
xdotool key Right
drawn xdotool key F2
grab_window "$out/gridview-twolineedit.png"
# "two" on the note's row and "lines here" over Blake's: the first line shows, not the last alone.
[ "$(ink 2)" -gt $(( $(ink 1) + 20 )) ] ||
  { echo "the editor does not show both lines: $(ink 1) dark pixels on the note's row, $(ink 2) below"; exit 1; }
xdotool key Up
xdotool type --delay 30 'X'
xdotool key Return
expect_note "'twoX\\nlines here'" "Up and a letter did not add to the first line"
xdotool key F2 Escape
expect_note "'twoX\\nlines here'" "Escape changed the note"
xdotool key F2 Return
expect_note "'twoX\\nlines here'" "an unchanged Enter changed the note"
echo "screen: $out/gridview-twolineedit.png"
