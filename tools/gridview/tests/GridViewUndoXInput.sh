#!/bin/sh
# Undo and redo in gridview by real X keys (xdotool): a typed cell comes back with Ctrl+Z and goes
# again with Ctrl+Y, a pasted block of two cells goes back with one Ctrl+Z, and Edit > Undo
# (Alt+E, U) does the same as the key; after a filter the rows on the screen are others, so the
# history is forgotten and Ctrl+Z changes nothing. Each state is read from the file Ctrl+S writes.
# The screen
# after the undone paste is kept as gridview-undo.png for a person to look at.
# Usage: GridViewUndoXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-undo.csv
original='No,Name,City
1,Avery,Lisbon
2,Blake,Oslo'
printf '%s\n' "$original" > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# expect_saved TEXT WHAT: Ctrl+S writes TEXT.
expect_saved() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until 5 sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$1' ]" ||
    { echo "$2; the file holds:"; saved; exit 1; }
}
edited='No,Name,City
1,EDITED,Lisbon
2,Blake,Oslo'
focus_window
# The grid opens on Avery's name.
xdotool type --delay 30 "EDITED"
xdotool key Return
expect_saved "$edited" "the typed name was not stored"
xdotool key ctrl+z
expect_saved "$original" "Ctrl+Z did not take the typed name back"
xdotool key ctrl+y
expect_saved "$edited" "Ctrl+Y did not bring the typed name again"
# Row 1's name and city pasted over row 2, then taken back in one step by the menu.
xdotool key ctrl+Home shift+Right ctrl+c Down Left ctrl+v
expect_saved 'No,Name,City
1,EDITED,Lisbon
2,EDITED,Lisbon' "the pasted cells were not stored"
xdotool key alt+e u
expect_saved "$edited" "Edit > Undo did not take the whole paste back"
grab_window "$out/gridview-undo.png"
# The Name header's filter button (the right 16 pixels of x 65..128, below the 20-pixel menu bar):
# Home and Return choose "(All)", a filter that keeps every row.
xdotool mousemove --window "$win" 120 28 click 1
sleep 0.5
xdotool key Home Return
sleep 0.3
xdotool key ctrl+z
expect_saved "$edited" "Ctrl+Z after a filter played the history back into the filtered rows"
echo "screen: $out/gridview-undo.png"
