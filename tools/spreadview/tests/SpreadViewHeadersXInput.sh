#!/bin/sh
# spreadview with real X input (xdotool): the title ends in "*" while the workbook holds
# changes its file does not, and loses it once saved or once Undo goes back to what was saved; Ctrl+End goes to the last row and
# column in use (not the last of the sheet's room); a click on a column letter selects
# the whole column (Delete then clears it), a click on a row number the whole row, whose
# first cell F2 then edits.
# The screens are kept as spreadview-headers-*.png in OUTDIR.
# Usage: SpreadViewHeadersXInput.sh SPREADVIEW OUTDIR
sheet_test=headers
. "$(dirname "$0")/SpreadViewSheet.sh"
book=$work/headers.xls

open_sheet
window_titled "spreadview - workbook" || { echo "a new workbook's title is marked changed"; exit 1; }
cell $A "$(row 1)"; typein 1; typein 2; typein 3
cell $B "$(row 1)"; typein "=SUM(A1:A3)"
cell $C "$(row 2)"; typein "kept"
# The last row in use is 3 and the last column C: what is typed after Ctrl+End lands in C3.
xdotool key ctrl+End
settled
grab_window "$out/spreadview-headers-ctrl-end.png"
typein "end"
wait_until "$patience" window_titled "spreadview - workbook \*" || { echo "the title does not mark the changes"; exit 1; }
# Saved: the mark goes.
xdotool key ctrl+s
file_dialog "Save As" "$book"
wait_until "$patience" window_titled "spreadview - $book" || { echo "the title keeps its mark after the save"; exit 1; }
# The letter A selects column A: Delete clears it, the sum follows.
drawn cell $A "$(row 0)"
grab_window "$out/spreadview-headers-column.png"
xdotool key Delete
wait_until "$patience" window_titled "spreadview - $book \*" || { echo "the title does not mark the cleared column"; exit 1; }
# Undo back to what was saved takes the mark away; Redo brings it back.
xdotool key ctrl+z
wait_until "$patience" window_titled "spreadview - $book" || { echo "the title keeps its mark after Undo back to the save"; exit 1; }
xdotool key ctrl+y
wait_until "$patience" window_titled "spreadview - $book \*" || { echo "the title does not mark the change Redo took again"; exit 1; }
# The number 2 selects row 2: Delete clears "kept".
drawn cell 20 "$(row 2)"
grab_window "$out/spreadview-headers-row.png"
drawn xdotool key Delete
wait_until "$patience" window_titled "spreadview - $book \*" || { echo "the title does not mark the cleared cells"; exit 1; }
grab_window "$out/spreadview-headers-cleared.png"
# The number 4 selects row 4: F2 edits A4, not the row's far end.
drawn cell 20 "$(row 4)"
xdotool key F2; typein zz
grab_window "$out/spreadview-headers-row-edited.png"
close_window
focus_dialog "Unsaved changes" || fail "leaving did not ask"
xdotool key alt+d
wait_until "$patience" gone || { echo "Discard did not close the window"; exit 1; }
grep -q "^A[123]	" "$cells" && fail "a click on the column letter did not select the column"
grep -q "^C2	" "$cells" && fail "a click on the row number did not select the row"
grep -q "^B1	=SUM(A1:A3)	0$" "$cells" || fail "the sum over the cleared column did not follow"
grep -q "^A4	zz	zz$" "$cells" || fail "F2 after a click on the row number 4 did not edit A4"
grep -q "^C3	end	end$" "$cells" || fail "Ctrl+End did not go to the last row and column in use (C3)"
echo "screens: $out/spreadview-headers-*.png"
