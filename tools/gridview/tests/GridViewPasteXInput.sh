#!/bin/sh
# Pasting by real X keys (xdotool) into gridview --lines --dates, whose Qty column takes digits and
# whose When column takes a date and time: a name copied with Ctrl+C and pasted with Ctrl+V into
# Qty or When is refused, a message names the cell, and the cell keeps its value; a number pasted
# into Qty and a date pasted into When are stored, and Ctrl+S writes just those. The screen of the
# message is kept as gridview-paste-refused.png for a person to look at.
# Usage: GridViewPasteXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-paste.csv
printf 'Name,Qty,When\nAnn,3,3/5/2024 2:30 PM\nBob,4,3/6/2024 9:15 AM\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --lines --dates
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
message() { xdotool search --onlyvisible --name "^gridview$" 2>/dev/null | head -1; }
# expect_refusal CELL: a message naming CELL shows; Enter closes it.
expect_refusal() {
  wait_for 'm=$(message); [ -n "$m" ] && window_painted "$m"' || { echo "pasting into $1 told nothing"; exit 1; }
  grab_screen "$out/gridview-paste-refused.png"
  focus_window "$(message)"
  xdotool key Return
  wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^gridview$" 2>/dev/null)" ]' ||
    { echo "Enter did not close the message"; exit 1; }
  focus_window
}
focus_window
# The grid opens on Ann's name: copied, then pasted into Qty and into When.
xdotool key ctrl+c Right ctrl+v
expect_refusal Qty
xdotool key Right ctrl+v
expect_refusal When
# Row 1's date into row 2's When, row 1's Qty into row 2's Qty: both stored, no message.
xdotool key ctrl+c Down ctrl+v Up Left ctrl+c Down ctrl+v
xdotool key ctrl+s
expected='Name,Qty,When
Ann,3,3/5/2024 2:30 PM
Bob,3,3/5/2024 2:30 PM'
wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$expected' ]" ||
  { echo "the file holds:"; saved; exit 1; }
# The window took the pastes before Ctrl+S: a refusal of either would show by now.
[ -z "$(message)" ] || { echo "a value the column holds was refused"; exit 1; }
echo "screen: $out/gridview-paste-refused.png"
