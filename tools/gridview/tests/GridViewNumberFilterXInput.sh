#!/bin/sh
# A header's filter list on a column of numbers, by the real X pointer and keys (xdotool): the
# list offers them by value ("(All)", 9, 10, 100), not as texts (10 before 9), so Down once from
# "(All)" and Return keep the row of 9.
# What the grid shows is read from the clipboard after a copy of every shown cell. The open list
# is kept as gridview-numberfilter-list.png.
# Usage: GridViewNumberFilterXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-numberfilter.csv
printf 'Name,Qty\nfig,10\npear,100\napple,9\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
# choose_first X: opens the list of the header whose filter button is at X (below the 20-pixel
# menu bar) and chooses the entry after "(All)".
choose_first() {
  xdotool mousemove --window "$win" "$1" 28 click 1
  wait_until "$patience" filter_list_shown || { echo "the filter button at $1 dropped no list"; exit 1; }
  xwd -id "$list" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-numberfilter-list.png"
  xdotool key Down Return
  filter_list_closed
}
settled
# Qty spans x 129..192 of the header row, its button the 16 pixels at the right.
choose_first 184
[ "$(first_column)" = "apple " ] || { echo "the first value of Qty's list is not 9: the grid shows $(first_column)"; exit 1; }
echo "list: $out/gridview-numberfilter-list.png"
