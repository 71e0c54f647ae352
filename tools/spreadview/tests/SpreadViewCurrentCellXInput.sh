#!/bin/sh
# Where spreadview's current cell goes, with real X input (xdotool): Sheet > Delete column leaves
# it where it was, on the column that moved in, and the view where it was, as Delete row does;
# Ctrl+A selects the sheet with the current cell at its first cell, in view, so that typing goes
# there; in an open menu End picks the last item and Home the first.
# Each landing is marked by typing there, and the view by clicking a cell where it was shown; the
# cells are read from spreadview's list of cells at its end. The screens are kept as
# spreadview-currentcell-*.png in OUTDIR.
# Usage: SpreadViewCurrentCellXInput.sh SPREADVIEW OUTDIR
sheet_test=currentcell
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/current.xls

# A1:D5 filled, C2 holding "moved", A9 "nine".
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
for r in range(5):
    for c in range(4):
        sheet.write(r, c, "moved" if (r, c) == (1, 2) else r * 10 + c)
sheet.write(8, 0, "nine")
book.save(sys.argv[1])
PY

open_sheet "$book"
# The workbook's columns are wider and its rows lower than a new sheet's: the x of columns A to C
# and the y of a row here.
A=123 B=205 C=287
row() { echo $(( 30 + 19 * $1 )); }
# Column B deleted under B3: the typing goes into B3, and B4 is still where it was shown.
cell $B "$(row 3)"
structure e
grab_window "$out/spreadview-currentcell-deleted.png"
xdotool type --delay 40 here; xdotool key Tab
cell $B "$(row 4)"; typein shown
# Ctrl+A on C6: typing goes into A1, and C7 is still where it was shown.
cell $C "$(row 6)"
xdotool key ctrl+a
grab_window "$out/spreadview-currentcell-all.png"
typein all
cell $C "$(row 7)"; typein seen
# End then Enter in the Sheet menu: its last item, Rename sheet, asks for a name.
open_menu s
xdotool key End
close_menu Return
box "Rename sheet" Escape
# End, Up, Home then Enter: its first item, Insert row above, on A9.
cell $A "$(row 9)"
open_menu s
xdotool key End Up Home
close_menu Return
menu f x
focus_dialog "Unsaved changes" || fail "leaving the changed workbook did not ask"
xdotool key alt+d
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^B2	moved	" "$cells" || fail "Delete column on B3 did not move C2 into B2"
grep -q "^B3	here	" "$cells" || fail "typing after Delete column on B3 did not go into B3"
grep -q "^B4	shown	" "$cells" || fail "Delete column on B3 moved the view: a click where B4 was did not reach B4"
grep -q "^A1	all	" "$cells" || fail "typing after Ctrl+A did not go into the sheet's first cell, A1"
grep -q "^C7	seen	" "$cells" || fail "Ctrl+A moved the view: a click where C7 was did not reach C7"
grep -q "^A10	nine	" "$cells" || fail "End, Up, Home then Enter in the Sheet menu did not insert a row above A9"
exit 0
