#!/bin/sh
# spreadview's Delete key takes what cells hold and leaves how they look, with real X input
# (xdotool): a workbook's amount in euros, bold and red on a yellow fill, deleted and typed
# again shows as the file showed it, and File > Save writes it with its font, fill and format
# (python3-xlrd reads them); a share deleted and brought back by Ctrl+Z keeps its look too. The
# cells beside the amount have no look of their own to lend it. The workbook is written with
# python3-xlwt. The screen is kept as spreadview-deletelook.png in OUTDIR.
# Usage: SpreadViewDeleteKeepsLookXInput.sh SPREADVIEW OUTDIR
sheet_test=deletelook
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/deletelook.xls

/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Budget")
sheet.write(0, 0, 1200.5, xlwt.easyxf("font: bold on, colour red; pattern: pattern solid, fore_colour yellow",
                                      num_format_str="[$\u20ac-407]#,##0.00"))
sheet.write(1, 0, "plain")
sheet.write(2, 2, 0.25, xlwt.easyxf("font: italic on", num_format_str="0.0%"))
book.save(sys.argv[1])
PY

open_sheet "$book"
# A1 as the file shows it, the current cell elsewhere; then deleted and its amount typed again
# (Enter moves to A2): it shows as it did. C3 deleted and the deletion undone.
xdotool key ctrl+Home Right
settled
grab_window "$work/opened.png"
xdotool key Left Delete; typein "1200.5"
xdotool key Right Right Down Delete ctrl+z
wait_until "$patience" window_titled "spreadview - $book \\*" || fail "the deletion did not mark the workbook changed"
settled
grab_window "$out/spreadview-deletelook.png"
a1_picture() { pngtopnm "$1" | pnmcut 86 42 76 14 | md5sum; }
[ "$(a1_picture "$work/opened.png")" = "$(a1_picture "$out/spreadview-deletelook.png")" ] ||
  fail "the amount typed where one was deleted does not show as the file showed it (euros, bold, red on yellow)"
menu f s
wait_until "$patience" window_titled "spreadview - $book" || fail "File > Save did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^A1	1200.5	" "$cells" || fail "the number typed where the amount was deleted is not in A1"
grep -q "^C3	.*	25.0%$" "$cells" || fail "the share brought back by Ctrl+Z does not show as a share"

saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
def look(r, c):
    cell = sheet.cell(r, c)
    xf = book.xf_list[cell.xf_index]
    font = book.font_list[xf.font_index]
    colour = book.colour_map.get(font.colour_index)
    fill = book.colour_map.get(xf.background.pattern_colour_index) if xf.background.fill_pattern else None
    return "%r %s%s%s fill %s %s" % (cell.value, "bold " if font.bold else "", "italic " if font.italic else "",
                                     "%02X%02X%02X" % colour if colour else "-", "%02X%02X%02X" % fill if fill else "-",
                                     book.format_map[xf.format_key].format_str)
print(" | ".join(look(r, c) for r, c in ((0, 0), (2, 2))))
PY
)
expected="1200.5 bold FF0000 fill FFFF00 [\$€-407]#,##0.00 | 0.25 italic - fill - 0.0%"
if [ "$saved" != "$expected" ]; then
  echo "xlrd reads $saved"
  echo "expected   $expected"
  exit 1
fi
