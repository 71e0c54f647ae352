#!/bin/sh
# Drives spreadview with real X input (xdotool): =A1*2 typed into B1 and 21 into A1 show 42;
# a row inserted above from the Sheet menu keeps the formula on its cell; a sheet added by a
# double click on the tab row beyond the last tab reads the first sheet; a number too wide for
# its cell shows rounded; every error value stands in the middle of its cell, and the hint of an
# unknown function or of a call with an argument too many says so plainly; a formula cut and pasted on another sheet goes on reading the
# cells it read, naming their sheet; leaving unsaved asks first; the cells written list the sheets
# in the workbook's order. Screens are kept as
# spreadview-*.png in OUTDIR.
# Usage: SpreadViewXInput.sh SPREADVIEW OUTDIR
sheet_test=xinput
. "$(dirname "$0")/SpreadViewSheet.sh"
open_sheet
# Cells are 64 pixels wide and 22 high below the menu bar and the column headers.
cell 160 52; typein "=A1*2"
before=$(window_picture)
cell 96 52; typein "21"
redrawn_since "$before" || fail "21 typed into A1 changed nothing"
grab_window "$out/spreadview-typed.png"
# With A1 the current cell (Enter moved down to A2), a row goes in above it.
cell 96 52
before=$(window_picture)
structure r
redrawn_since "$before" || fail "Sheet > Insert row changed nothing"
grab_window "$out/spreadview-row-inserted.png"
# A double click beyond the last tab: a fourth sheet, shown at once.
before=$(window_picture)
xdotool mousemove --window "$win" 400 422 click --repeat 2 --delay 80 1
redrawn_since "$before" || fail "a double click beyond the last tab changed nothing"
before=$(window_picture)
cell 96 52; typein "=Sheet1!B2+1"
redrawn_since "$before" || fail "a formula typed into the new sheet changed nothing"
grab_window "$out/spreadview-new-sheet.png"
# While a formula is typed: the hint of the function, a click on a cell inserts its name,
# Ctrl+click puts a name in place of the selection.
cell 160 52; xdotool type --delay 40 "=EQ(1;"
hint_shown() { [ -n "$(xdotool search --onlyvisible --name '^Eq\(' 2>/dev/null)" ]; }
hint_gone() { ! hint_shown; }
wait_until "$patience" hint_shown || { echo "no function hint while =EQ(1; is typed"; exit 1; }
grab_screen "$out/spreadview-hint.png"
# The hint stands over the caret, right of the text typed, not at the editor's left edge (column B at 128).
window_origin
hint_x=$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Eq\(' | head -1)" | sed -n 's/^X=//p')
[ "$hint_x" -gt $(( wx + 150 )) ] || { echo "the hint shows at x $hint_x, left of the caret (window at $wx)"; exit 1; }
# Leaving the editor takes the hint away.
xdotool key Escape
wait_until "$patience" hint_gone || { echo "the function hint stays after the editor is left"; exit 1; }
cell 224 52; xdotool type --delay 40 "="; cell 96 52; typein "*3"
cell 288 52; xdotool type --delay 40 "=2*"
xdotool keydown ctrl; xdotool mousemove --window "$win" 96 52 click 1; xdotool keyup ctrl
before=$(window_picture)
xdotool key Return
redrawn_since "$before" || fail "Return left the formula open"
grab_window "$out/spreadview-clicked-names.png"
# A number too wide for its cell shows rounded to the digits that fit, never cut: E3's
# 1.99999999999999 looks as E4's 2 does.
before=$(window_picture)
cell 352 96; typein "1.99999999999999"; typein "2"
redrawn_since "$before" || fail "the numbers typed into E3 and E4 changed nothing"
grab_window "$out/spreadview-rounded.png"
cell_picture() { pngtopnm "$out/spreadview-rounded.png" | pnmcut 322 $(( $1 - 8 )) 60 16 | md5sum; }
[ "$(cell_picture 96)" = "$(cell_picture 118)" ] || fail "E3's number too wide for it is not shown rounded to 2"
# An error value stands in the middle of its cell whichever error it is: #DIV/0! (a formula
# with no value) as #REF! (one reading a sheet the workbook lacks, which still computes a number).
before=$(window_picture)
cell 416 52; typein "=1/0"; typein "=Sheet9!A1"; cell 480 52; typein "=FOO(1)"; typein "=ROUND(2.5;1;0)"
cell 96 250
redrawn_since "$before" || fail "the formulas typed into F1, F2, G1 and G2 changed nothing"
grab_window "$out/spreadview-errors.png"
# centred Y: the text of column F's cell clicked at Y has about as much room left of it as right
# (4 pixels apart at most; a text standing left or right has tens), inside the cell's lines.
centred() {
  set -- $(pngtopnm "$out/spreadview-errors.png" | pnmcut 387 $(( $1 - 2 )) 58 12 |
    pnmcrop -white -left -right -verbose 2>&1 >/dev/null | sed -n 's/.*Cropping \([0-9]*\) pixels.*/\1/p')
  [ $# -eq 2 ] && [ $(( $1 - $2 )) -le 4 ] && [ $(( $2 - $1 )) -le 4 ]
}
centred 52 || fail "#DIV/0! does not stand in the middle of its cell"
centred 74 || fail "#REF! does not stand in the middle of its cell as #DIV/0! does"
# The hint of a cell in error gives its error value and says what went wrong in a person's
# words: a function nobody has, a function given one argument too many.
hint_says() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
xdotool mousemove --window "$win" 480 52
wait_until "$patience" hint_says '^#NAME[?] Unknown name: no function named FOO$' ||
  fail "no hint \"#NAME? Unknown name: no function named FOO\" over =FOO(1)"
grab_screen "$out/spreadview-unknown-hint.png"
xdotool mousemove --window "$win" 96 250
xdotool mousemove --window "$win" 480 74
wait_until "$patience" hint_says '^#VALUE! ROUND takes 1 or 2 arguments, got 3$' ||
  fail "no hint \"#VALUE! ROUND takes 1 or 2 arguments, got 3\" over =ROUND(2.5;1;0)"
grab_screen "$out/spreadview-count-hint.png"
xdotool mousemove --window "$win" 96 250
# D1's =2*A1 cut and pasted into A1 of Sheet3 reads Sheet4's A1 still: 86, not #REF!.
cell 288 52; xdotool key ctrl+x
drawn xdotool key ctrl+Prior
drawn xdotool key ctrl+Home ctrl+v
grab_window "$out/spreadview-cut-to-other-sheet.png"
menu f x
# The workbook was never saved: leaving asks, and Discard leaves.
asked() { [ -n "$(xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null)" ]; }
wait_until "$patience" asked || { echo "leaving with unsaved changes did not ask"; exit 1; }
focus_window "$(xdotool search --onlyvisible --name "^Unsaved changes$" | head -1)"
xdotool key alt+d
wait_until "$patience" gone || { echo "spreadview did not end after File > Exit"; exit 1; }
expected='sheet Sheet4
A1	=Sheet1!B2+1	43
C1	=A1*3	129
F1	=1/0	#DIV/0!
G1	=FOO(1)	#NAME?
F2	=Sheet9!A1	#REF!
G2	=ROUND(2.5;1;0)	#VALUE!
E3	1.99999999999999	1.99999999999999
E4	2	2'
# The sheets come in the workbook's order, the one shown last among them.
if [ "$(sed -n '/^sheet Sheet4$/,$p' "$cells")" != "$expected" ]; then
  echo "the new sheet does not hold what was typed:"; cat "$cells"; exit 1
fi
sed -n '/^sheet Sheet3$/,/^sheet /p' "$cells" | grep -q "^A1	=2\*Sheet4!A1	86$" ||
  fail "D1's formula cut and pasted on Sheet3 does not read Sheet4's A1"
[ "$(grep '^sheet ' "$cells" | tr '\n' ' ')" = "sheet Sheet1 sheet Sheet2 sheet Sheet3 sheet Sheet4 " ] ||
  fail "the cells written list the sheets out of the workbook's order"
echo "screens: $out/spreadview-typed.png $out/spreadview-row-inserted.png $out/spreadview-new-sheet.png $out/spreadview-hint.png $out/spreadview-clicked-names.png $out/spreadview-rounded.png $out/spreadview-errors.png $out/spreadview-unknown-hint.png $out/spreadview-count-hint.png $out/spreadview-cut-to-other-sheet.png"
