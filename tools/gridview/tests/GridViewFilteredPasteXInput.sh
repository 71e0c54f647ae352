#!/bin/sh
# Undo of a paste into a filtered grid, by the real X pointer and keys (xdotool) in gridview
# --filter: the City filter keeps Rome's two rows, three lines of another program's text pasted
# into the last one's Name add two rows, and one Ctrl+Z gives back the grid as it was before the
# paste: the rows it added go with their cells, the pasted-over name comes back, the filter
# shows the same rows. Each state is read from the file Ctrl+S writes; the screens are kept as
# gridview-filteredpaste-*.png.
# Usage: GridViewFilteredPasteXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-filteredpaste.csv
original='Name;City;Qty;Note
Dora;Rome;1;x
Abe;Oslo;2;y
Cara;Rome;3;z
Ben;Oslo;4;w'
printf '%s\n' "$original" > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
# expect_saved TEXT WHAT: Ctrl+S writes TEXT.
expect_saved() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$1' ]" ||
    { echo "$2; the file holds:"; saved; exit 1; }
}
focus_window
settled
# City spans x 128..191 of the header row (below the 20-pixel menu bar), its filter button the
# 16 pixels at the right: "(All)", "Oslo", "Rome".
xdotool mousemove --window "$win" 184 28 click 1
wait_until "$patience" filter_list_shown || { echo "the City filter button dropped no list"; exit 1; }
xdotool key Home Down Down Return
filter_list_closed
focus_window
[ "$(first_column)" = "Dora Cara " ] || { echo "the City filter does not show Rome's rows: $(first_column)"; exit 1; }
settled
grab_window "$out/gridview-filteredpaste-filtered.png"
printf 'X1\nX2\nX3\n' | xclip -selection clipboard -i
# Cara's name, the last shown row: X1 over it, X2 and X3 in two rows more.
xdotool key ctrl+Home Down ctrl+v
wait_for '[ "$(first_column)" = "Dora X1 X2 X3 " ]' ||
  { echo "the paste did not add two rows: the grid shows $(first_column)"; exit 1; }
xdotool key ctrl+z
wait_for '[ "$(first_column)" = "Dora Cara " ]' ||
  { echo "Ctrl+Z did not give back the rows shown before the paste: the grid shows $(first_column)"; exit 1; }
settled
grab_window "$out/gridview-filteredpaste-undone.png"
expect_saved "$original" "Ctrl+Z did not give back the grid as it was before the paste"
echo "screens: $out/gridview-filteredpaste-filtered.png $out/gridview-filteredpaste-undone.png"
