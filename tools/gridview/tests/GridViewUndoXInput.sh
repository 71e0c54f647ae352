#!/bin/sh
# Undo and redo in gridview by real X keys (xdotool): a typed cell comes back with Ctrl+Z and goes
# again with Ctrl+Y, a pasted block of two cells goes back with one Ctrl+Z, and Edit > Undo
# (Alt+E, U) does the same as the key; after a filter the rows on the screen are others, so a
# filter asks first, and once agreed to the history is forgotten and Ctrl+Z changes nothing; a sort by a header is undone and redone as a
# step of its own, the header's sort mark following the rows' order and the row headers numbering
# the rows by their places. A paste of another program's text that runs
# past the last row and column grows the grid, and one Ctrl+Z gives the grid back as it was; the
# title's "*" goes when the changes are undone. Edit > Delete, Cut and Paste work on the selection.
# A file opened after a sort shows no sort mark.
# Each state is read from the file Ctrl+S writes.
# The screen
# after the undone paste is kept as gridview-undo.png for a person to look at.
# Usage: GridViewUndoXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-undo.csv
original='Name,City
Avery,Lisbon
Blake,Oslo'
printf '%s\n' "$original" > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# expect_saved TEXT WHAT: Ctrl+S writes TEXT.
expect_saved() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$1' ]" ||
    { echo "$2; the file holds:"; saved; exit 1; }
}
edited='Name,City
EDITED,Lisbon
Blake,Oslo'
focus_window
# The grid opens on Avery's name.
xdotool type --delay 30 "EDITED"
xdotool key Return
expect_saved "$edited" "the typed name was not stored"
xdotool key ctrl+z
expect_saved "$original" "Ctrl+Z did not take the typed name back"
xdotool key ctrl+y
expect_saved "$edited" "Ctrl+Y did not bring the typed name again"
# Row 1's name and city pasted over row 2, then taken back in one step by the menu.
xdotool key ctrl+Home shift+Right ctrl+c Down Left ctrl+v
expect_saved 'Name,City
EDITED,Lisbon
EDITED,Lisbon' "the pasted cells were not stored"
xdotool key alt+e u
expect_saved "$edited" "Edit > Undo did not take the whole paste back"
grab_window "$out/gridview-undo.png"
# The Name header's filter button (the right 16 pixels of x 65..128, below the 20-pixel menu bar):
# Home and Return choose "(All)", a filter that keeps every row.
shown=$(xdotool search --onlyvisible --name "" | wc -l)
xdotool mousemove --window "$win" 120 28 click 1
wait_until "$patience" sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $shown ]" ||
  { echo "the Name header's filter button dropped no list"; exit 1; }
xdotool key Home Return
# The filter asks first, as it forgets the history; Yes filters.
wait_until "$patience" window_titled Confirm || { echo "a filter that forgets the history asked nothing"; exit 1; }
focus_window "$(xdotool search --onlyvisible --name "^Confirm\$" | head -1)"
xdotool key alt+y
wait_until "$patience" no_window_titled Confirm || { echo "Alt+Y did not answer the question"; exit 1; }
focus_window
xdotool key ctrl+z
expect_saved "$edited" "Ctrl+Z after a filter played the history back into the filtered rows"
# A change marks the title; undoing it takes the mark away again.
xdotool key ctrl+Home
xdotool type --delay 30 "X"
xdotool key Return
wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = 'gridview - $csv *' ]" ||
  { echo "a change did not mark the title: $(xdotool getwindowname "$win")"; exit 1; }
xdotool key ctrl+z
wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = 'gridview - $csv' ]" ||
  { echo "the title kept its mark with every change undone: $(xdotool getwindowname "$win")"; exit 1; }
# Two lines of three fields from another program pasted into row 2's City: a row and two columns
# more, headed as the demonstration heads the columns a paste adds; one Ctrl+Z leaves neither,
# and the file is as before.
printf 'a\tb\tc\nd\te\tf\n' | xclip -selection clipboard -i
xdotool key ctrl+End ctrl+v
expect_saved 'Name,City,Column 3,Column 4
EDITED,Lisbon,,
Blake,a,b,c
,d,e,f' "the paste did not grow the grid"
xdotool key ctrl+z
expect_saved "$edited" "Ctrl+Z did not give back the size the paste grew"
# Edit > Delete empties the selected cells, as one change; Edit > Cut and Paste move them.
xdotool key ctrl+Home shift+Right alt+e l
expect_saved 'Name,City
,
Blake,Oslo' "Edit > Delete did not empty the selection"
xdotool key ctrl+z
expect_saved "$edited" "Ctrl+Z did not bring back what Edit > Delete emptied"
xdotool key ctrl+Home shift+Right alt+e t
xdotool key Down Left alt+e p
expect_saved 'Name,City
,
EDITED,Lisbon' "Edit > Cut and Edit > Paste did not move the selected cells"
grab_window "$out/gridview-undo-menu.png"
# A sort by the Name header (left of its filter button) is a step of its own: the first Ctrl+Z
# puts the rows back, the second takes back the name typed before the sort, and Ctrl+Y twice
# brings both again; the header's sort mark goes and comes with the sort.
# The Name header's sort mark shows the order the rows are in: none before the sort and after its
# undo, the mark again after its redo.
# name_header FILE: the Name header left of its filter button (x 66..110, below the menu bar).
name_header() {
  grab_window "$1"
  pngtopnm "$1" | pamcut -left 66 -top 21 -width 45 -height 20 | md5sum
}
# header_is SUM FILE: the pointer off the headers, the Name header looks as SUM said.
header_is() { xdotool mousemove --window "$win" 200 90; [ "$(name_header "$2")" = "$1" ]; }
xdotool key ctrl+Home
xdotool type --delay 30 "Zed"
xdotool key Return
xdotool mousemove --window "$win" 200 90
settled
unsorted=$(name_header "$out/gridview-undo-unsorted.png")
xdotool mousemove --window "$win" 80 28 click 1
expect_saved 'Name,City
EDITED,Lisbon
Zed,' "the click on the Name header did not sort"
xdotool mousemove --window "$win" 200 90
wait_for '[ "$(name_header "$out/gridview-undo-sorted.png")" != "$unsorted" ]' ||
  { echo "the sorted Name header shows no sort mark"; exit 1; }
# Taken again once drawn whole: the header may still have been losing the pointer's look.
settled
sorted=$(name_header "$out/gridview-undo-sorted.png")
xdotool key ctrl+z
expect_saved 'Name,City
Zed,
EDITED,Lisbon' "Ctrl+Z after a sort did not put the rows back"
wait_until 30 header_is "$unsorted" "$out/gridview-undo-sort-undone.png" ||
  { echo "the Name header keeps its sort mark after the sort was undone"; exit 1; }
# The row headers number the rows by their places (1, 2), before the sort as after its undo.
# row_headers FILE: the row headers of the two rows (x 0..59, below the header row).
row_headers() { pngtopnm "$1" | pamcut -left 0 -top 41 -width 60 -height 44 | md5sum; }
rows_numbered_as_unsorted() {
  grab_window "$out/gridview-undo-sort-undone.png"
  [ "$(row_headers "$out/gridview-undo-sort-undone.png")" = "$(row_headers "$out/gridview-undo-unsorted.png")" ]
}
wait_for rows_numbered_as_unsorted ||
  { echo "the rows keep their sorted numbers after the sort was undone: $out/gridview-undo-sort-undone.png"; exit 1; }
xdotool key ctrl+z
expect_saved 'Name,City
,
EDITED,Lisbon' "the second Ctrl+Z did not take back the name typed before the sort"
xdotool key ctrl+y ctrl+y
expect_saved 'Name,City
EDITED,Lisbon
Zed,' "Ctrl+Y twice did not bring the name and the sort again"
wait_until 30 header_is "$sorted" "$out/gridview-undo-sort-redone.png" ||
  { echo "the Name header shows no sort mark after the sort was redone"; exit 1; }
# Another file opened after the sort shows its rows in their own order, with no sort mark.
printf 'Name,City\nPia,Rome\nAbe,Bonn\n' > "$out/gridview-undo-other.csv"
focus_window
xdotool key ctrl+o
file_dialog Open "$out/gridview-undo-other.csv"
wait_until 30 sh -c "xdotool getwindowname '$win' | grep -q 'gridview-undo-other.csv'" ||
  { echo "the other file did not open: $(xdotool getwindowname "$win")"; exit 1; }
wait_until 30 header_is "$unsorted" "$out/gridview-undo-other.png" ||
  { echo "the Name header of a newly opened file carries the sort mark of the file before"; exit 1; }
echo "screens: $out/gridview-undo.png $out/gridview-undo-menu.png $out/gridview-undo-sorted.png $out/gridview-undo-sort-undone.png"
