#!/bin/sh
# A workbook's row and its cells' number formats in spreadview, with real X input (xdotool): a row
# Sheet > Delete row removes comes back with Ctrl+Z in its amount's, date's and time's formats; a
# row Sheet > Insert row above puts in takes the formats of the row above it, so that 50 typed
# there is an amount in euros and 14/02/2026 a day-first date. Ctrl+S writes the workbook
# (python3-xlwt made it, python3-xlrd reads it back). The screen is kept as
# spreadview-rowformats-inserted.png in OUTDIR.
# Usage: SpreadViewRowFormatsXInput.sh SPREADVIEW OUTDIR
sheet_test=rowformats
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/rows.xls
/usr/bin/python3 "$(dirname "$0")/../../tests/FormattedRowsWorkbook.py" "$book" Sales || exit 1
# saved_row ROW: a saved row's cells B to D, each as its value (a date as year-month-day, a time
# as hour:minute) and its format.
saved_row() {
  /usr/bin/python3 - "$book" "$1" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
cells = []
for col in (1, 2, 3):
    c = sheet.cell(int(sys.argv[2]), col)
    value = c.value
    if c.ctype == xlrd.XL_CELL_DATE:
        t = xlrd.xldate_as_tuple(c.value, book.datemode)
        value = "%04d-%02d-%02d" % t[:3] if t[0] else "%02d:%02d" % t[3:5]
    cells.append("%s %s" % (value, book.format_map[book.xf_list[c.xf_index].format_key].format_str))
print(" | ".join(cells))
PY
}
save_book() {
  unsaved=$(stat -c %i "$book")
  xdotool key ctrl+s
  wait_for '[ "$(stat -c %i "$book")" != "$unsaved" ]' || fail "Ctrl+S did not write the workbook after $1"
}

open_sheet "$book"
gadget=$(saved_row 2)
# Gadget's row deleted and given back.
xdotool key ctrl+Home Down Down
structure d
xdotool key ctrl+z
save_book "Delete row and Ctrl+Z"
[ "$(saved_row 2)" = "$gadget" ] || fail "the row Ctrl+Z gave back saved as \"$(saved_row 2)\", not \"$gadget\""
# A row put in above Gadget's: 50 in Price, 14/02/2026 in Date.
xdotool key ctrl+Home Down Down
structure r
xdotool key Right; typein 50
xdotool key Up Right; typein 14/02/2026
save_book "Insert row above"
grab_screen "$out/spreadview-rowformats-inserted.png"
expected='50.0 #,##0.00\ [$€-407] | 2026-02-14 dd/mm/yyyy |  General'
[ "$(saved_row 2)" = "$expected" ] || fail "the inserted row saved as \"$(saved_row 2)\", not \"$expected\""
[ "$(saved_row 3)" = "$gadget" ] || fail "Gadget's row did not move down whole: \"$(saved_row 3)\""
