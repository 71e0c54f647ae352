#!/bin/sh
# Drives gridview --periphery with the real X keyboard and pointer (xdotool): an edited quantity
# changes the sum in the footer strip, and Ctrl+Z and Ctrl+Y take the sum back and again; Ctrl+F
# opens the search bar, typing finds (and highlights)
# the first match and Return moves to the next; a note cell takes bold and raised text from the
# keyboard and keeps them after the edit; the rating cell is edited by the program's own track
# bar; Page Down scrolls the grid and its partner below together, and a column dragged wider by
# its header edge is as wide in the partner. The window's title reports
# each answer; the screens are kept as gridview-periphery-*.png for a person to look at.
# Quantities refuse letters, and the whole-number sums show no decimals.
# Usage: GridViewPeripheryXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
start_window "gridview - periphery" "$gridview" --periphery
# Columns: 0 is 30 pixels wide, Item, Qty and Price 64, Note 200, Rating 64, each followed by a
# 1-pixel line; rows are 22 high plus their line. Clicks wait out the double-click time.
key() { xdotool key --window "$win" "$@"; }
type_text() { xdotool type --window "$win" --delay 80 "$1"; }
expect_in_title "sum 75 930" "the start"
grab_screen "$out/gridview-periphery-start.png"
# Row 1's quantity (2) becomes 10: the footer's sum of Qty goes from 75 to 83.
click 128 34
type_text 10
key Return
expect_in_title "sum 83 930" "editing a quantity"
grab_screen "$out/gridview-periphery-footer.png"
# Ctrl+Z takes the quantity back and the sum with it; Ctrl+Y brings both again.
key ctrl+z
expect_in_title "sum 75 930" "undoing the quantity"
key ctrl+y
expect_in_title "sum 83 930" "redoing the quantity"
# Qty holds whole numbers: letters typed over row 2's quantity (3) are refused, so the sum stays.
click 128 57
type_text abc
key Return
# Ctrl+F opens the search bar with the typing in its edit; "cherry" is first in row 4, then 14.
# Once the search answers, the window has taken the letters and their Return too: the sum stays.
key ctrl+f
type_text cherry
expect_in_title "sum 83 930 | search found cherry at Item, row 4 " "letters typed into a quantity, then typing in the search bar"
grab_screen "$out/gridview-periphery-search.png"
key Return
expect_in_title "found cherry at Item, row 14 " "Return (find next) in the search bar"
grab_screen "$out/gridview-periphery-next.png"
# Esc closes the search bar; the keys go to the grid again.
key Escape
expect_in_title "search closed " "Esc in the search bar"
grab_screen "$out/gridview-periphery-search-closed.png"
# Back in the grid, the note of the first row shown: "E=mc", raised "2", then a bold "!"; Tab
# stores it.
click 326 34
key F2
type_text "E=mc"
key ctrl+shift+equal
type_text 2
key ctrl+shift+equal
key ctrl+b
type_text "!"
grab_screen "$out/gridview-periphery-richedit.png"
key Tab
expect_in_title "note bold+super" "bold and raised text typed in a note"
grab_screen "$out/gridview-periphery-rich.png"
# The rating of the second row shown in the track bar: three steps right; Return stores it.
click 459 57
rating=$(title | sed -n 's/.*top \([0-9]*\)\/.*/\1/p')
rating=$(( (rating + 1) % 11 + 3 ))
[ "$rating" -gt 10 ] && rating=10
key F2
grab_screen "$out/gridview-periphery-slider.png"
key Right Right Right
expect_in_title "rating $rating " "moving the track bar"
key Return
expect_in_title "sum 83 930" "storing the rating"
# Page Down scrolls the grid; the partner grid below follows.
click 60 57
key Next Next
top=$(title | sed -n 's/.*top \([0-9]*\)\/\([0-9]*\).*/\1 \2/p')
set -- $top
[ "$#" -eq 2 ] && [ "$1" -gt 1 ] && [ "$1" = "$2" ] ||
  { echo "after Page Down the title reads \"$(title)\": the grids did not scroll together"; exit 1; }
grab_screen "$out/gridview-periphery-synced.png"
# The Item column's right edge (x 95 in the header row) dragged 40 pixels right: the partner's Item
# column takes the new width too.
expect_in_title "item width 64/64" "before sizing a column"
xdotool mousemove --window "$win" 95 $((10 + menu_bar)) mousedown 1
for x in 105 115 125 135; do
  xdotool mousemove --window "$win" "$x" $((10 + menu_bar))
done
xdotool mouseup 1
expect_in_title "item width 104/104" "dragging the Item column wider"
grab_screen "$out/gridview-periphery-widths.png"
# File > Save As writes the header row and the items: neither the row numbers nor the footer.
saved=$out/gridview-periphery.csv
rm -f "$saved"
focus_window
choose_menu f a
file_dialog "Save As" "$saved"
wait_until "$patience" test -s "$saved" || { echo "Save As wrote nothing"; exit 1; }
lines() { sed '1s/^\xEF\xBB\xBF//' "$saved" | tr -d '\r'; }
[ "$(lines | head -1)" = "Item,Qty,Price,Note,Rating" ] || { echo "the saved header row is not the columns':"; lines | head -2; exit 1; }
lines | sed -n 2p | grep -q '^apple,' || { echo "the first saved item is not apple:"; lines | sed -n 2p; exit 1; }
lines | grep -q Total && { echo "the footer was saved as an item:"; lines | tail -2; exit 1; }
[ "$(lines | wc -l)" -eq 31 ] || { echo "the file holds $(lines | wc -l) lines, not the header and 30 items"; exit 1; }
echo "screens: $out/gridview-periphery-start.png $out/gridview-periphery-footer.png" \
  "$out/gridview-periphery-search.png $out/gridview-periphery-next.png $out/gridview-periphery-richedit.png" \
  "$out/gridview-periphery-rich.png $out/gridview-periphery-slider.png $out/gridview-periphery-synced.png" \
  "$out/gridview-periphery-widths.png"
