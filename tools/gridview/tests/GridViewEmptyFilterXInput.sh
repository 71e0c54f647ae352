#!/bin/sh
# gridview --filter by the real X pointer and keys: the City header's filter list ends with
# "(Empty)" for the column's empty cells, and choosing it (End, Return) leaves only the two rows
# whose City is empty (the last value, Oslo, would leave one). The screen is kept as gridview-emptyfilter.png for a person to look at.
# Usage: GridViewEmptyFilterXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-emptyfilter.csv
printf 'Name,City\npear,\napple,Oslo\nfig,\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
focus_window
window_origin
# Columns of 64 pixels and a line, rows 22 high and a line, below the 20-pixel menu bar; the
# City header's filter button is the right 16 pixels of x 130..193.
xdotool mousemove --window "$win" 185 30 click 1
sleep 0.5
xdotool key End Return
shot=$out/gridview-emptyfilter.png
# Rows 1 to 3 of the grid's Name column: pear and fig (text shows in many colours, smoothed
# letters on the cell's background), and an empty row under them.
only_empty_cities() {
  [ "$(colours_in "$shot" $((wx + 68)) $((wy + 45)) 56 18)" -ge 10 ] &&
    [ "$(colours_in "$shot" $((wx + 68)) $((wy + 68)) 56 18)" -ge 10 ] &&
    [ "$(colours_in "$shot" $((wx + 68)) $((wy + 92)) 56 18)" -le 5 ]
}
wait_for 'grab_screen "$shot"; only_empty_cities' || true
only_empty_cities || { echo "(Empty) did not leave the rows with an empty City: $shot"; exit 1; }
echo "screen: $shot"
