#!/bin/sh
# Drives gridview's header filter buttons with the real X pointer (xdotool) on a file of 400 rows,
# the headers also carrying --events' drop-down buttons under the filter buttons: the row headers'
# header has none, so a press at its right drops nothing; a click on the
# "Name" header's button drops the list of its values, a click on "apple" keeps only those rows,
# and Ctrl+S still writes all 400 rows, the filter staying on; then the keys choose in the open
# list, which still offers every value of the filtered column, and closing a filtered window asks
# nothing, filtering being no change; a filter's question shows the rows as filtered behind it. What the
# grid shows is read from the clipboard after a copy of every shown cell. The screens are kept as
# gridview-filter-before.png, gridview-filter-list.png, gridview-filter-after.png and
# gridview-filter-keys.png and gridview-filter-question.png for a person to look at.
# Usage: GridViewFilterXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
. "$here/GridViewSteps.sh"
needs_display
csv=$out/gridview-filter.csv
names="fig pear apple"
{
  printf 'Name,City\n'
  for i in $(seq 400); do printf '%s,City %d\n' "$(echo $names | cut -d' ' -f$((i % 3 + 1)))" "$i"; done
} > "$csv"
cp "$csv" "$out/gridview-filter-original.csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter --events
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# shown: the names of the rows the grid shows, one a line, copied with every shown cell.
shown() {
  focus_window
  copied_text xdotool key ctrl+Home ctrl+shift+End ctrl+c | grep "$(printf '\t')" | cut -f1 | sort | uniq -c | sed 's/^ *//'
}
grab_window "$out/gridview-filter-before.png"
# "Name" spans x 65..128 of the header row; its button takes the 16 pixels at the right.
# The list drops 16 pixels below the header's top, its left edge under the button (x 113):
# "(All)", then "apple", "fig" and "pear", each about 16 pixels high. It is a window of its
# own, 150 pixels square.
# open_list: a click on Name's filter button, then waits until its list shows.
open_list() {
  xdotool mousemove --window "$win" 120 $((8 + menu_bar)) click 1
  wait_until "$patience" filter_list_shown || { echo "the header's filter button dropped no list"; exit 1; }
}
# The row headers hold no field: their header has no filter button, and a press where one
# would sit (the row headers span x 0..64) drops no list.
xdotool mousemove --window "$win" 55 $((8 + menu_bar)) click 1
if wait_until 1 filter_list_shown; then echo "the row headers' header dropped a filter list"; exit 1; fi
open_list
xwd -id "$list" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-filter-list.png"
xdotool mousemove --window "$win" 140 $((43 + menu_bar)) click 1
filter_list_closed
window_changed() { grab_window "$out/gridview-filter-after.png"; ! cmp -s "$out/gridview-filter-before.png" "$out/gridview-filter-after.png"; }
wait_until "$patience" window_changed || { echo "choosing an entry changed nothing on the screen"; exit 1; }
[ "$(shown)" = "133 apple" ] || { echo "choosing apple in the Name list did not filter the rows:"; shown; exit 1; }
# Ctrl+S writes every row, those the filter hides too, and the filter stays on.
: > "$csv"
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \$(wc -l < '$csv') -ge 401 ]" || { echo "Ctrl+S wrote $(wc -l < "$csv") lines"; exit 1; }
saved | diff - "$out/gridview-filter-original.csv" >/dev/null ||
  { echo "saving with a filter on did not write every row:"; saved | diff - "$out/gridview-filter-original.csv" | head; exit 1; }
[ "$(shown)" = "133 apple" ] || { echo "saving took the filter off:"; shown; exit 1; }
# Keys work the open list while the grid keeps the focus. The filtered column's list still holds
# every value: Down twice from "(All)" reaches "fig", whose rows take the place of apple's.
open_list
xdotool key Down Down
xwd -id "$list" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-filter-filtered-list.png"
xdotool key Return
filter_list_closed
[ "$(shown)" = "133 fig" ] || { echo "the filtered Name list did not offer fig:"; shown; exit 1; }
# Home and Return choose "(All)", then Down three times reaches "pear" and Return keeps its rows.
open_list
xdotool key Home Return
filter_list_closed
[ "$(shown)" = "133 apple
133 fig
134 pear" ] || { echo "Home and Return in the Name list did not choose (All):"; shown; exit 1; }
open_list
xdotool key Down Down Down
xwd -id "$list" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-filter-keys.png"
xdotool key Return
filter_list_closed
[ "$(shown)" = "134 pear" ] || { echo "Down and Return in the Name list did not choose pear:"; shown; exit 1; }
# A filter would forget the Undo history, so with a change to take back it asks first; Return
# answers No, which keeps the rows shown and the change Undo takes back.
question() { xdotool search --onlyvisible --name "^Confirm$" 2>/dev/null | head -1; }
xdotool key ctrl+Home Right
xdotool type --delay 30 "Changed"
xdotool key Return
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the edit marked no change: $(xdotool getwindowname "$win")"; exit 1; }
# Behind the question the rows stand as filtered, as they were when the entry was chosen: the
# row headers and names (the top left, which the question does not cover) as before.
names_area() { pngtopnm "$1" | pnmcut 0 $((25 + menu_bar)) 110 125 | md5sum; }
grab_window "$out/gridview-filter-unasked.png"
open_list
xdotool key Home Return
wait_until "$patience" sh -c '[ -n "$(xdotool search --onlyvisible --name "^Confirm$" 2>/dev/null)" ]' ||
  { echo "filtering with a change to undo asked nothing"; exit 1; }
behind_as_filtered() {
  grab_window "$out/gridview-filter-behind.png"
  [ "$(names_area "$out/gridview-filter-behind.png")" = "$(names_area "$out/gridview-filter-unasked.png")" ]
}
wait_for behind_as_filtered ||
  { echo "behind the question the grid shows other rows: $out/gridview-filter-behind.png"; exit 1; }
grab_screen "$out/gridview-filter-question.png"
focus_window "$(question)"
xdotool key Return
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Confirm$" 2>/dev/null)" ]' ||
  { echo "Return did not answer the question"; exit 1; }
[ "$(shown)" = "134 pear" ] || { echo "declining the filter changed the rows:"; shown; exit 1; }
xdotool key ctrl+z
wait_until "$patience" sh -c "! xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "Undo after a declined filter took nothing back: $(xdotool getwindowname "$win")"; exit 1; }
# A filter is no change to the file: the window closes without asking.
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" ||
  { echo "closing a filtered window asked: $(xdotool search --onlyvisible --name "^Unsaved changes$")"; exit 1; }
saved | diff - "$out/gridview-filter-original.csv" >/dev/null || { echo "closing changed the file"; exit 1; }
echo "screens: $out/gridview-filter-before.png $out/gridview-filter-list.png $out/gridview-filter-after.png $out/gridview-filter-filtered-list.png $out/gridview-filter-keys.png"
