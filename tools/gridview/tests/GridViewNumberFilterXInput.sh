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
needs_display
csv=$out/gridview-numberfilter.csv
printf 'Name,Qty\nfig,10\npear,100\napple,9\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
# shown: the names of the rows the grid shows, one a line.
shown() {
  focus_window
  copied_text xdotool key ctrl+Home ctrl+shift+End ctrl+c | grep "$(printf '\t')" | cut -f1 | tr '\n' ' '
}
# The list is a window of its own, 150 pixels square.
list_shown() {
  list=""
  for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: 150x150" && list=$w
  done
  [ -n "$list" ]
}
# choose_first X: opens the list of the header whose filter button is at X (below the 20-pixel
# menu bar) and chooses the entry after "(All)".
choose_first() {
  xdotool mousemove --window "$win" "$1" 28 click 1
  wait_until "$patience" list_shown || { echo "the filter button at $1 dropped no list"; exit 1; }
  xwd -id "$list" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-numberfilter-list.png"
  xdotool key Down Return
  wait_until "$patience" sh -c '! xwininfo -id "$0" 2>/dev/null | grep -q IsViewable' "$list" ||
    { echo "the list stays open"; exit 1; }
}
settled
# Qty spans x 129..192 of the header row, its button the 16 pixels at the right.
choose_first 184
[ "$(shown)" = "apple " ] || { echo "the first value of Qty's list is not 9: the grid shows $(shown)"; exit 1; }
echo "list: $out/gridview-numberfilter-list.png"
