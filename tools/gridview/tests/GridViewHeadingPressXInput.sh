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
needs_display
csv=$out/gridview-headingpress.csv
printf 'Name,City\nfig,Oslo\npear,Rome\napple,Lima\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
# names: the Name column as the grid holds it now, top to bottom.
names() {
  focus_window
  copied_text xdotool key ctrl+Home ctrl+shift+End ctrl+c | grep "$(printf '\t')" | cut -f1 | tr '\n' ' '
}
list_shown() {
  list=""
  for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: 150x150" && list=$w
  done
  [ -n "$list" ]
}
# "Name" spans x 65..128 of the header row, its filter button the 16 pixels at the right.
focus_window
xdotool key ctrl+Home Down
xdotool type --delay 30 "kiwi"
xdotool mousemove --window "$win" 120 $((8 + menu_bar)) click 1
wait_until "$patience" list_shown || { echo "the header's filter button dropped no list"; exit 1; }
xdotool key Escape
wait_until "$patience" sh -c '! xwininfo -id "$0" 2>/dev/null | grep -q IsViewable' "$list" ||
  { echo "Escape left the list open"; exit 1; }
[ "$(names)" = "fig kiwi apple " ] || { echo "pressing the filter button dropped the text typed: $(names)"; exit 1; }
# A click on the heading's text sorts by it, the text typed in its place.
xdotool key ctrl+Home
xdotool type --delay 30 "plum"
xdotool mousemove --window "$win" 80 $((8 + menu_bar)) click 1
sorted() { [ "$(names)" = "apple kiwi plum " ]; }
wait_until "$patience" sorted || { echo "a heading click while typing did not sort the text typed: $(names)"; exit 1; }
grab_window "$out/gridview-headingpress.png"
echo "screen: $out/gridview-headingpress.png"
