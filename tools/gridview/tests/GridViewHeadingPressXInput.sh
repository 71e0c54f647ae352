#!/bin/sh
# Text typed into a cell and not yet entered stays when a heading is pressed, as it does when
# another cell is clicked: a press on a heading's filter button drops its list with the text
# entered, and a click on a heading sorts the rows with it. Driven with the real X pointer and
# keys (xdotool) on a file of four rows; what the grid holds is read from the clipboard after a
# copy of every cell. The screen is kept as gridview-headingpress.png for a person to look at.
# Usage: GridViewHeadingPressXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
. "$here/GridViewSteps.sh"
needs_display
csv=$out/gridview-headingpress.csv
printf 'Name,City\nfig,Oslo\npear,Rome\napple,Lima\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
# "Name" spans x 65..128 of the header row, its filter button the 16 pixels at the right.
focus_window
xdotool key ctrl+Home Down
xdotool type --delay 30 "kiwi"
xdotool mousemove --window "$win" 120 $((8 + menu_bar)) click 1
wait_until "$patience" filter_list_shown || { echo "the header's filter button dropped no list"; exit 1; }
xdotool key Escape
filter_list_closed
[ "$(first_column)" = "fig kiwi apple " ] || { echo "pressing the filter button dropped the text typed: $(first_column)"; exit 1; }
# A click on the heading's text sorts by it, the text typed in its place.
xdotool key ctrl+Home
xdotool type --delay 30 "plum"
xdotool mousemove --window "$win" 80 $((8 + menu_bar)) click 1
sorted() { [ "$(first_column)" = "apple kiwi plum " ]; }
wait_until "$patience" sorted || { echo "a heading click while typing did not sort the text typed: $(first_column)"; exit 1; }
grab_window "$out/gridview-headingpress.png"
echo "screen: $out/gridview-headingpress.png"
