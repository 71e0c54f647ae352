#!/bin/sh
# Drives gridview --keys with real X input (xdotool): Insert adds an empty row above the current
# one and Delete removes it again; Ctrl+C on one name and Ctrl+V on another copies it; a click on
# the button of a Pick cell's editor fills in what OnEllipsClick gives ("picked 1"), and so does F4 in
# the editor; a day typed in a When
# cell's date-and-time editor takes a new date and keeps its time of day; a row Delete removes comes
# back whole with one Ctrl+Z and goes again with Ctrl+Y, also with a filter on, where it comes back
# among the hidden rows where it stood. A workbook's row Delete removes comes back with Ctrl+Z in
# its cells' formats (an amount in euros, a day-first date, a time), and a date typed into a row
# Insert put in reads day-first as its column's do. Ctrl+S writes the file
# after each step. The screens are kept as gridview-keys-<step>.png.
# Usage: GridViewKeysXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-keys.csv
printf 'Name,Pick,When\nAnn,,3/5/2024 2:30 PM\nBob,x,3/6/2024 9:15 AM\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --keys
shot() { grab_screen "$out/gridview-keys-$1.png"; }
focus_window
# Columns are 64 pixels wide with a 1-pixel line, rows 22 high: row 1 spans y 23..44.
row1=$((34 + menu_bar))
row2=$((row1 + 22))
pick=161
when=$((pick + 64))
# The grid opens on Ann's name. Insert on her row adds an empty row above it; Delete removes that
# row again. Keys only: a click on the current cell would open its editor.
xdotool key Insert
save '^,,$' || fail "Insert did not add an empty row above Ann"
shot inserted
[ "$(saved | sed -n 3p)" = "Ann,,3/5/2024 2:30 PM" ] || fail "Ann's row did not move down"
xdotool key Delete
save '^Ann' || fail "Delete did not remove the inserted row"
shot deleted
[ "$(saved | wc -l)" -eq 3 ] || fail "Delete left the wrong rows"

# Ctrl+C on Ann's name (the current cell), Ctrl+V on Bob's below it.
xdotool key ctrl+c Down ctrl+v
save '^Ann,x' || fail "Ctrl+V did not copy Ann's name into Bob's row"
shot pasted

# The Pick cell's editor: F2 opens it, a click on its button at the right end asks OnEllipsClick.
edit "$pick" "$row1" Up Right
xdotool mousemove --window "$win" $((pick + 26)) "$row1" click 1
xdotool key Return
save '^Ann,picked 1,' || fail "the edit button did not fill in what OnEllipsClick gave"
shot picked
# F4 in the editor presses its button as the click does (the second row's Pick), by keys alone.
edit "$pick" "$row2" Down
xdotool key F4 Return Up
save '^Ann,picked 2,' || fail "F4 in the Pick editor did not press its button"
shot picked-f4

# The When cell's date-and-time editor: Right goes from the month to the day, a new day typed
# moves on to the year; Enter stores the date with the time of day kept.
edit "$when" "$row1" Right
shot when-open
xdotool key Right
xdotool type --delay 30 "09"
xdotool key Return
save '^Ann,picked 1,[^,]* 2:30 PM$' || fail "the date-and-time editor lost the time of day"
shot when-stored
saved | grep -q '^Ann,picked 1,3/9/2024 2:30 PM$' || fail "the typed date was not stored"

# Delete removes Ann's row; one Ctrl+Z gives it back with every cell, Ctrl+Y removes it again.
xdotool key Delete
save '^Ann,picked 2' || fail "Delete did not remove Ann's row"
[ "$(saved | wc -l)" -eq 2 ] || fail "Delete left the wrong rows"
xdotool key ctrl+z
save '^Ann,picked 1,3/9/2024 2:30 PM$' || fail "Ctrl+Z did not bring back the deleted row whole"
shot undone
[ "$(saved | sed -n 3p)" = "Ann,picked 2,3/6/2024 9:15 AM" ] || fail "the undone row is not in its place"
xdotool key ctrl+y
save '^Ann,picked 2' || fail "Ctrl+Y did not delete the row again"
[ "$(saved | wc -l)" -eq 2 ] || fail "Ctrl+Y left the wrong rows"

# With a filter on, a row Delete removes comes back with Ctrl+Z where it stood, among the rows
# the filter hides, and the title's "*" goes with the change.
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || fail "the saved window did not close"
filtered='Name,Pick,When
fig,a,
pear,b,
fig,c,
pear,d,
fig,e,'
printf '%s\n' "$filtered" > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --keys --filter
title="gridview - $csv"
focus_window
# Name's filter button (the right 16 pixels of x 65..128): "(All)", "fig", "pear".
list_before=$(xdotool search --onlyvisible --name "" | wc -l)
xdotool mousemove --window "$win" 120 $((8 + menu_bar)) click 1
wait_for '[ $(xdotool search --onlyvisible --name "" | wc -l) -gt $list_before ]' || fail "Name's filter button dropped no list"
xdotool key Down Down Return
# The filter takes the current cell to the first pear; Delete removes the second.
wait_for '[ $(xdotool search --onlyvisible --name "" | wc -l) -le $list_before ]' || fail "the filter list stayed open"
xdotool key Down Delete
expect_whole_title "$title *" "Delete of the second pear"
shot filtered-deleted
xdotool key ctrl+z
expect_whole_title "$title" "Ctrl+Z of the deleted pear under the filter"
shot filtered-undone
save '^pear,d,$' || fail "Ctrl+S after the undone Delete wrote no pear d"
[ "$(saved)" = "$filtered" ] || fail "the undone row did not come back where it stood"
# A workbook's row: Delete and Ctrl+Z give it back in its cells' formats, which a save keeps.
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || fail "the filtered window did not close"
needs_python_xls
book=$out/gridview-keys.xls
/usr/bin/python3 "$(dirname "$0")/../../tests/FormattedRowsWorkbook.py" "$book" Sheet1 || exit 1
# cell ROW COL: a saved cell's value (a date as year-month-day, a time as hour:minute) and format.
cell() {
  /usr/bin/python3 - "$book" "$1" "$2" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
c = sheet.cell(int(sys.argv[2]), int(sys.argv[3]))
fmt = book.format_map[book.xf_list[c.xf_index].format_key].format_str
value = c.value
if c.ctype == xlrd.XL_CELL_DATE:
    t = xlrd.xldate_as_tuple(c.value, book.datemode)
    value = "%04d-%02d-%02d" % t[:3] if t[0] else "%02d:%02d" % t[3:5]
print("%s %s" % (value, fmt))
PY
}
save_book() {
  unsaved=$(stat -c %i "$book")
  xdotool key ctrl+s
  wait_for '[ "$(stat -c %i "$book")" != "$unsaved" ]' || { shot "$1-unsaved"; echo "Ctrl+S did not write the workbook after $1"; exit 1; }
}
start_window "gridview - $book" "$gridview" "$book" --keys
focus_window
# The sheet's rows sit under the column letters, 19 pixels high below a heading of 18: Gadget's,
# the grid's fourth row, spans y 57..75. A click on its Item makes it current, Delete removes it.
click 97 66
xdotool key Delete
save_book "the workbook's Delete"
shot workbook-deleted
[ "$(cell 2 0)" = "Doohickey General" ] || { echo "Delete did not remove Gadget's row: $(cell 2 0)"; exit 1; }
xdotool key ctrl+z
save_book "the workbook's Ctrl+Z"
shot workbook-undone
for expected in "2 1 99.99 #,##0.00\\ [\$€-407]" "2 2 2026-11-02 dd/mm/yyyy" "2 3 17:05 hh:mm"; do
  set -- $expected
  got=$(cell "$1" "$2")
  shift 2
  [ "$got" = "$*" ] || { echo "the undone row's cell holds \"$got\", not \"$*\""; exit 1; }
done
# Insert on Gadget's row puts an empty row above it; a date typed into its Date reads day-first.
xdotool key Insert
wait_for '[ "$(xdotool getwindowname "$win" | grep -c "\*")" -gt 0 ]'
xdotool key Right Right
xdotool type --delay 30 "02/11/2026"
xdotool key Return
save_book "a date typed into an inserted row"
shot workbook-inserted
[ "$(cell 2 2)" = "2026-11-02 dd/mm/yyyy" ] || { echo "the date typed into the inserted row was saved as $(cell 2 2)"; exit 1; }
[ "$(cell 3 0)" = "Gadget General" ] || { echo "Insert did not put the row above Gadget's: $(cell 3 0)"; exit 1; }
echo "screens: $out/gridview-keys-*.png"
