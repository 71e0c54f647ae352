#!/bin/sh
# Drives gridview --events with real X input (xdotool): a negative amount shows red, a value
# typed into a cell turns red once it is negative and marks its row as modified until it is saved
# or undone (an edit that changes nothing marks nothing), Down moves
# the row indicator, and a header held down on its drop-down button shows that part pressed; with
# --editors as well, a Colour cell keeps the colour the editors paint it in.
# The screens are kept as gridview-events-start.png, gridview-events-typed.png,
# gridview-events-down.png, gridview-events-header.png and gridview-events-editors.png for a person
# to look at.
# Usage: GridViewEventsXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-events.csv
printf 'Item,Amount,Mark\npear,5,x\nfig,-3,y\nplum,7,z\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --events
focus_window
# reds FILE X Y W H: how many clearly red pixels the rectangle of the grid holds.
reds() { pngtopnm "$1" | pamcut -left "$2" -top "$(($3 + menu_bar))" -width "$4" -height "$5" | ppmhist -noheader |
  awk '$1 > 160 && $2 < 90 && $3 < 90 { n += $5 } END { print n + 0 }'; }
# pixel FILE X Y: the grid's pixel as "R G B".
pixel() { pngtopnm "$1" | pamcut -left "$2" -top "$(($3 + menu_bar))" -width 1 -height 1 |
  pnmtoplainpnm | tail -1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# Columns are 64 pixels wide with a 1-pixel line and rows 22 high: the Amount column spans
# x 130..193, row 1 y 23..44 and row 2 y 46..67; the modified mark is the right 4 pixels of column 0.
settled
grab_window "$out/gridview-events-start.png"
[ "$(reds "$out/gridview-events-start.png" 132 48 60 18)" -gt 5 ] || { echo "the negative amount is not red"; exit 1; }
[ "$(reds "$out/gridview-events-start.png" 132 25 60 18)" -eq 0 ] || { echo "a positive amount is red"; exit 1; }
drawn xdotool mousemove --window "$win" 160 $((34 + menu_bar)) click 1
xdotool type --delay 80 -- "-12"
xdotool key Return
# The current cell shows the selection's colours: the next row takes it.
xdotool key Down
typed_shown() {
  grab_window "$out/gridview-events-typed.png"
  [ "$(reds "$out/gridview-events-typed.png" 132 25 60 18)" -gt 5 ] && [ "$(pixel "$out/gridview-events-typed.png" 61 34)" = "255 255 0" ]
}
wait_until "$patience" typed_shown || { echo "the typed negative amount is not red or its row not marked modified:" \
  "$(reds "$out/gridview-events-typed.png" 132 25 60 18) red pixels, mark $(pixel "$out/gridview-events-typed.png" 61 34)"; exit 1; }
settled
grab_window "$out/gridview-events-typed.png"
[ "$(pixel "$out/gridview-events-typed.png" 61 80)" != "255 255 0" ] || { echo "an unedited row is marked"; exit 1; }
grep -q -- "-12" "$csv" && { echo "the file changed without Ctrl+S"; exit 1; }
# Saving ends the changes: the mark goes with the title's "*".
xdotool key ctrl+s
wait_until "$patience" grep -q -- '-12' "$csv" || { echo "Ctrl+S did not save the typed amount"; exit 1; }
wait_for 'grab_window "$out/gridview-events-saved.png"; [ "$(pixel "$out/gridview-events-saved.png" 61 34)" != "255 255 0" ]' ||
  { echo "the saved row is still marked modified"; exit 1; }
drawn xdotool key Down
grab_window "$out/gridview-events-down.png"
if cmp -s "$out/gridview-events-typed.png" "$out/gridview-events-down.png"; then
  echo "Down changed nothing"; exit 1
fi
# The mark means a changed cell: an undo that brings every cell back takes it away, and an edit
# that leaves its cell as it was (F2, Enter) marks nothing.
marked() { grab_window "$out/gridview-events-marks.png"; [ "$(pixel "$out/gridview-events-marks.png" 61 34)" = "255 255 0" ]; }
unmarked() { ! marked; }
xdotool key Up Up
xdotool type --delay 80 -- "8"
xdotool key Return
wait_until "$patience" marked || { echo "a changed amount did not mark its row"; exit 1; }
drawn xdotool key ctrl+z
wait_until "$patience" unmarked || { echo "the row stays marked after Ctrl+Z brought its amount back"; exit 1; }
drawn xdotool key F2
drawn xdotool key Return
settled
! marked || { echo "an edit that changed nothing marked its row"; exit 1; }
# A header with a drop-down button, held down on the button: the button's 16 pixels take the
# darker pressed look, the rest of the header the hover look. Column 1 spans x 65..128.
red() { pixel "$1" "$2" "$3" | cut -d' ' -f1; }
drawn xdotool mousemove --window "$win" 122 $((10 + menu_bar))
xdotool mousedown 1
wait_for 'grab_window "$out/gridview-events-header.png"; [ "$(red "$out/gridview-events-header.png" 120 4)" -lt 170 ]' ||
  { echo "the held drop-down button is not pressed: $(pixel "$out/gridview-events-header.png" 120 4)"; exit 1; }
settled
grab_window "$out/gridview-events-header.png"
xdotool mouseup 1
[ "$(red "$out/gridview-events-header.png" 80 4)" -gt 180 ] ||
  { echo "the header beside its button looks pressed: $(pixel "$out/gridview-events-header.png" 80 4)"; exit 1; }
# With the drop-down editors as well, the events' colouring adds to theirs: the Colour cell "Blue"
# (row 2, near the right end of column 2) is still painted blue.
close_window
closed() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 30 closed || { echo "gridview did not close"; exit 1; }
csv=$out/gridview-events-editors.csv
printf 'Fruit,Colour,Shape,City\nApple,Red,0,Lisbon\nPlum,Blue,1,Oslo\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --editors --events
shot=$out/gridview-events-editors.png
blue_shown() { grab_window "$shot"; [ "$(pixel "$shot" 185 56)" = "0 0 255" ]; }
wait_until 30 blue_shown || { echo "with --events the Colour cell \"Blue\" is painted $(pixel "$shot" 185 56)"; exit 1; }
echo "screens: $out/gridview-events-start.png $out/gridview-events-editors.png $out/gridview-events-typed.png $out/gridview-events-saved.png $out/gridview-events-down.png $out/gridview-events-header.png"
