#!/bin/sh
# spreadview with real X input (xdotool): the title ends in "*" while the workbook holds
# changes its file does not, and loses it once saved; Ctrl+End goes to the last row and
# column in use (not the last of the sheet's room); a click on a column letter selects
# the whole column (Delete then clears it), a click on a row number the whole row.
# The screens are kept as spreadview-headers-*.png in OUTDIR.
# Usage: SpreadViewHeadersXInput.sh SPREADVIEW OUTDIR
set -u
spreadview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_display
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
book=$work/headers.xls
cells=$out/spreadview-headers-cells.txt

fail() { echo "$1"; cat "$cells"; exit 1; }

start_window "spreadview - workbook" sh -c "exec '$spreadview' --cells '$cells'"
focus_window
window_titled "spreadview - workbook" || { echo "a new workbook's title is marked changed"; exit 1; }
cell $A "$(row 1)"; typein 1; typein 2; typein 3
cell $B "$(row 1)"; typein "=SUM(A1:A3)"
cell $C "$(row 2)"; typein "kept"
# The last row in use is 3 and the last column C: what is typed after Ctrl+End lands in C3.
xdotool key ctrl+End; sleep 0.3
grab_window "$out/spreadview-headers-ctrl-end.png"
typein "end"
wait_until "$patience" window_titled "spreadview - workbook \*" || { echo "the title does not mark the changes"; exit 1; }
# Saved: the mark goes.
xdotool key ctrl+s
file_dialog "Save As" "$book"
wait_until "$patience" window_titled "spreadview - $book" || { echo "the title keeps its mark after the save"; exit 1; }
# The letter A selects column A: Delete clears it, the sum follows.
cell $A "$(row 0)"
grab_window "$out/spreadview-headers-column.png"
xdotool key Delete; sleep 0.3
# The number 2 selects row 2: Delete clears "kept".
cell 20 "$(row 2)"
grab_window "$out/spreadview-headers-row.png"
xdotool key Delete; sleep 0.3
wait_until "$patience" window_titled "spreadview - $book \*" || { echo "the title does not mark the cleared cells"; exit 1; }
grab_window "$out/spreadview-headers-cleared.png"
close_window
wait_until "$patience" window_titled "Unsaved changes" || { echo "leaving did not ask"; exit 1; }
focus_window "$(xdotool search --onlyvisible --name "^Unsaved changes$" | head -1)"
xdotool key alt+d
wait_until "$patience" gone || { echo "Discard did not close the window"; exit 1; }
grep -q "^A[123]	" "$cells" && fail "a click on the column letter did not select the column"
grep -q "^C2	" "$cells" && fail "a click on the row number did not select the row"
grep -q "^B1	=SUM(A1:A3)	0$" "$cells" || fail "the sum over the cleared column did not follow"
grep -q "^C3	end	end$" "$cells" || fail "Ctrl+End did not go to the last row and column in use (C3)"
echo "screens: $out/spreadview-headers-*.png"
