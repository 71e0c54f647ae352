#!/bin/sh
# spreadview with real X input (xdotool): texts typed into one column are saved as its formulas
# read them, whatever else the column holds. 1.234,5 is a text to the formulas (=B1*2 shows
# #VALUE!) and stays a text in the file; $1,200 and 1,200 beside it are 1200 (=B2*2 shows $2,400,
# =B3*2 2400) and are saved as 1200 (read by python3-xlrd), not as the 1.2 a column of decimal
# commas would make of them.
# The screen before the save is kept as spreadview-saved-read.png in OUTDIR.
# Usage: SpreadViewSavedAsReadXInput.sh SPREADVIEW OUTDIR
sheet_test=saved-read
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/money.xls

open_sheet
cell $B "$(row 1)"
for text in '1.234,5' '$1,200' '1,200'; do typein "$text"; done
cell $C "$(row 1)"
typein "=B1*2"
typein "=B2*2"
typein "=B3*2"
settled
grab_window "$out/spreadview-saved-read.png"
xdotool key ctrl+s
file_dialog "Save As" "$book"
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
shown=$(for k in 1 2 3; do grep "^B$k	" "$cells" | cut -f3; grep "^C$k	" "$cells" | cut -f3; done | tr '\n' '|')
[ "$shown" = '1.234,5|#VALUE!|$1,200|$2,400|1,200|2400|' ] || fail "the typed column and its formulas show $shown"
saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(" ".join("%d:%r" % (sheet.cell(r, 1).ctype, sheet.cell(r, 1).value) for r in range(3)))
PY
)
[ "$saved" = "1:'1.234,5' 2:1200.0 2:1200.0" ] || fail "column B reads back as $saved"
exit 0
