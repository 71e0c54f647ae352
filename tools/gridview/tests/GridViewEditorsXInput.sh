#!/bin/sh
# Drives gridview --editors with real X input (xdotool): in each of the columns Fruit (detail
# drop-down), Colour (colour picker), Shape (image picker) and City (grid drop-down) the cell is
# opened by a double click or by F2 and F4, a value is chosen in the popup by the pointer, Enter
# stores it, and Ctrl+S must write every chosen value to the file. Alt+Down on a Fruit cell opens
# its editor with the list dropped. A colour cell shows its colour
# before any edit. The screens are kept as
# gridview-editors-<column>-open.png (the window with the editor open), gridview-editors-<column>-popup.png
# (the popup, a window of its own) and gridview-editors-saved.png.
# Usage: GridViewEditorsXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-editors.csv
printf 'Fruit,Colour,Shape,City\nApple,Red,0,Lisbon\nPlum,Blue,1,Oslo\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --editors
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# The popup: the program's other visible window.
popup() { for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do [ "$w" != "$win" ] && echo "$w"; done | head -1; }
focus_window
# Columns are 64 pixels wide with a 1-pixel line, rows 22 high: row 1 spans y 23..44.
row1=$((34 + menu_bar))
# A colour cell is painted in the colour it names from the start: row 2's "Blue", near its right end.
blue_painted() {
  grab_window "$out/gridview-editors-start.png"
  blue=$(pngtopnm "$out/gridview-editors-start.png" | pnmcut 185 $((56 + menu_bar)) 1 1 | pnmnoraw | tail -n +4 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
  [ "$blue" = "0 0 255" ]
}
wait_until "$patience" blue_painted || { echo "the Colour cell \"Blue\" is painted \"$blue\", not blue"; exit 1; }
# pick NAME COLUMN_X OPEN X Y: opens the cell of row 1 in the column (OPEN: dblclick, or f4 for
# a click, F2 and F4), clicks at (X, Y) of its popup, and Enter stores the value.
pick() {
  xdotool mousemove --window "$win" "$2" "$row1"
  if [ "$3" = dblclick ]; then
    xdotool click --repeat 2 --delay 60 1
  else
    xdotool click 1
    xdotool key F2
  fi
  # Keys and clicks reach the grid in order: F4 comes after the editor is open.
  xdotool key F4
  wait_for 'p=$(popup); [ -n "$p" ] && window_painted "$p"' || { echo "the $1 popup did not open"; exit 1; }
  grab_window "$out/gridview-editors-$1-open.png"
  xwd -id "$p" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-editors-$1-popup.png"
  # The list starts at the popup's top, over the row below the cell: no empty band hides that row.
  window_rect "$p"
  [ "$(colours_in "$out/gridview-editors-$1-popup.png" 3 3 $((rw - 24)) 16)" -gt 2 ] ||
    { echo "the $1 popup begins with an empty band over the row below the cell: $out/gridview-editors-$1-popup.png"; exit 1; }
  drawn xdotool mousemove --window "$p" "$4" "$5" click 1
  grab_window "$out/gridview-editors-$1-chosen.png"
  drawn xdotool key Return
}
# Each popup's item positions: the detail list from the top, rows as tall as a caption and its notes;
# the colour list with the cell's colour one row below its top, rows of 22; the image picker two images a row;
# the grid drop-down's header row, then rows of 22.
pick fruit 96 dblclick 40 70
pick colour 161 f4 40 55
pick shape 226 dblclick 16 38
pick city 291 f4 40 78
# A list closed by Escape leaves the row below it drawn again as it was.
row2() { pngtopnm "$1" | pnmcut 0 $((46 + menu_bar)) 300 20 | md5sum; }
row2_back() { grab_window "$out/gridview-editors-closed.png"; [ "$(row2 "$out/gridview-editors-closed.png")" = "$(row2 "$out/gridview-editors-start.png")" ]; }
xdotool mousemove --window "$win" 96 "$row1" click 1
xdotool key F2 F4
wait_for 'p=$(popup); [ -n "$p" ] && window_painted "$p"' || { echo "the fruit popup did not open again"; exit 1; }
xdotool key Escape
wait_for '[ -z "$(popup)" ]' || { echo "Escape left the fruit popup open"; exit 1; }
wait_for row2_back || { echo "the row below the closed list is not drawn again: $out/gridview-editors-closed.png"; exit 1; }
xdotool key Escape
# Alt+Down on a drop-down cell opens its editor with the list dropped, and the grid stays on the
# row; Esc closes the list, Esc again the editor.
xdotool key alt+Down
wait_for 'p=$(popup); [ -n "$p" ] && window_painted "$p"' || { echo "Alt+Down on the Fruit cell dropped no list"; exit 1; }
xwd -id "$p" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-editors-altdown-popup.png"
grab_window "$out/gridview-editors-altdown.png"
xdotool key Escape
wait_for '[ -z "$(popup)" ]' || { echo "Escape left the list Alt+Down dropped open"; exit 1; }
xdotool key Escape
grab_window "$out/gridview-editors-saved.png"
xdotool key ctrl+s
expected='Fruit,Colour,Shape,City
Cherry,Lime,2,Porto
Plum,Blue,1,Oslo'
wait_for '[ "$(saved)" = "$expected" ]' || true
if [ "$(saved)" != "$expected" ]; then
  echo "the saved file does not hold the values chosen in the popups:"; cat "$csv"; exit 1
fi
echo "screens: $out/gridview-editors-*.png"
