#!/bin/sh
# Drives gridview's editing with real X keys (xdotool): a value typed into the first cell, Tab,
# a second value, Enter, then Ctrl+S; the saved file must hold both values where they were typed.
# Then Ctrl+C on the edited row's cells and Ctrl+V on the next row copy them there.
# The screens before and after are kept as gridview-edit-before.png and gridview-edit-after.png.
# Usage: GridViewEditXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-edit.csv
printf 'Name,City\nAvery,Lisbon\nBlake,Oslo\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
# The saved text without the byte-order mark and CRs the grid's CSV writer puts in.
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
grab_window "$out/gridview-edit-before.png"
focus_window
xdotool type --delay 30 "Zoe"
xdotool key Tab
xdotool type --delay 30 "Porto"
drawn xdotool key Return
grab_window "$out/gridview-edit-after.png"
xdotool key ctrl+s
wait_for 'grep -q "Porto" "$csv"' || true
expected='Name,City
Zoe,Porto
Blake,Oslo'
if [ "$(saved)" != "$expected" ]; then
  echo "the saved file is not what was typed:"; cat "$csv"; exit 1
fi
# Enter left the current cell on Porto; Shift+Left takes the name too.
drawn xdotool key shift+Left ctrl+c Down ctrl+v
grab_window "$out/gridview-edit-pasted.png"
xdotool key ctrl+s
wait_for '[ "$(saved | tail -1)" = "Zoe,Porto" ]' || true
expected='Name,City
Zoe,Porto
Zoe,Porto'
if [ "$(saved)" != "$expected" ]; then
  echo "Ctrl+C and Ctrl+V did not copy the row's cells:"; cat "$csv"; exit 1
fi
# Text that looks like markup is data: F2 edits all of it and the edit keeps it. F2 opens the cell
# with the caret after its text, so a letter typed adds to it. Enter keeps the current cell where
# it is.
xdotool key Home
xdotool type --delay 30 'Kiwi & <Co>'
xdotool key Return
drawn xdotool key F2
xdotool type --delay 30 'X'
xdotool key Return ctrl+s
wait_for 'saved | grep -q "Kiwi"' || true
if [ "$(saved | tail -1)" != 'Kiwi & <Co>X,Porto' ]; then
  echo "an edit of text that looks like markup lost part of it:"; cat "$csv"; exit 1
fi
# A click on the current cell opens it with its text selected; F2 then puts the caret after the
# text, so a letter typed adds to it. The current cell is Kiwi's name (x 64..127, the second row
# below the header, under the 20-pixel menu bar): the click changes nothing but opens the editor.
drawn xdotool mousemove --window "$win" 80 74 click 1
settled
grab_window "$out/gridview-edit-clicked.png"
xdotool key F2
xdotool type --delay 30 'Y'
xdotool key Return ctrl+s
wait_for '[ "$(saved | tail -1)" != "Kiwi & <Co>X,Porto" ]' || true
if [ "$(saved | tail -1)" != 'Kiwi & <Co>XY,Porto' ]; then
  echo "F2 in the editor a click opened did not put the caret after the text:"; cat "$csv"; exit 1
fi
echo "screens: $out/gridview-edit-before.png $out/gridview-edit-after.png $out/gridview-edit-pasted.png $out/gridview-edit-clicked.png"
