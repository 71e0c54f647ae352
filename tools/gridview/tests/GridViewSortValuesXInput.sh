#!/bin/sh
# Sorting by a click on a heading, by the real X pointer (xdotool) in gridview: a file separated by
# ";" whose columns hold percentages, amounts with a currency, dates written day first (25/12/2023
# tells it) and numbers with decimal commas sorts each by value, as its column writes it, not as
# texts. The order is read from the file Ctrl+S writes after each click; the screen after the last
# sort is kept as gridview-sortvalues.png.
# Usage: GridViewSortValuesXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-sortvalues.csv
printf '%s\n' 'Pct;Amount;Day;Dec' '12%;$1,200;03/02/2024;1,5' '9.5%;$95;25/12/2023;10,25' \
  '100%;$7.50;01/03/2024;1,25' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
# sorted_by X COLUMN WHAT: a click on the heading at X (columns of 64 pixels after the row
# headers' 64, the header row below the 20-pixel menu bar), then Ctrl+S; the file's column
# COLUMN (from 1) reads WHAT top to bottom.
sorted_by() {
  xdotool mousemove --window "$win" "$1" 30 click 1
  xdotool mousemove --window "$win" 600 300
  unsaved=$(stat -c %i "$csv") column=$2 wanted=$3
  xdotool key ctrl+s
  wait_for '[ "$(stat -c %i "$csv")" != "$unsaved" ] && [ "$(saved | tail -n +2 | cut -d";" -f"$column" | tr "\n" " ")" = "$wanted" ]' ||
    { echo "a click on heading $column did not sort it by value to $wanted; the file holds:"; saved; exit 1; }
}
focus_window
settled
sorted_by 90 1 '9.5% 12% 100% '
sorted_by 150 2 '$7.50 $95 $1,200 '
sorted_by 220 3 '25/12/2023 03/02/2024 01/03/2024 '
sorted_by 280 4 '1,25 1,5 10,25 '
settled
grab_window "$out/gridview-sortvalues.png"
echo "screen: $out/gridview-sortvalues.png"
