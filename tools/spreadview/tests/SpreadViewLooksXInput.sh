#!/bin/sh
# spreadview keeps how a workbook's cells look through File > Save, with real X input
# (xdotool): a bold red title merged over three columns, euro amounts (a negative one with
# its sign first), a sum of them and a date written day.month.year show as the file showed
# them; a formula typed over the amounts shows euros too, and the saved workbook holds it all
# (python3-xlrd reads the fonts, the merge, the formats and the results). The workbook is
# written with python3-xlwt. A new workbook saved and opened again: a word typed far from the
# file's cells looks as the same word in one of them. A workbook LibreOffice wrote shows every
# number and formula result in the format of its cell and is saved with them. The screens are
# kept as spreadview-looks.png, spreadview-looks-formats.png and spreadview-looks-reopened.png
# in OUTDIR.
# Usage: SpreadViewLooksXInput.sh SPREADVIEW OUTDIR
sheet_test=looks
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/looks.xls

/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Budget")
sheet.write_merge(0, 0, 0, 2, "Budget", xlwt.easyxf("font: bold on, colour red"))
euro = xlwt.easyxf(num_format_str="[$\u20ac-407]#,##0.00")
sheet.write(1, 0, 1200.5, euro)
sheet.write(2, 0, -20, euro)
sheet.write(3, 0, xlwt.Formula("SUM(A2:A3)"), euro)
sheet.write(1, 1, 45111, xlwt.easyxf(num_format_str="dd.mm.yyyy"))
book.save(sys.argv[1])
PY

open_sheet "$book"
# The file's column widths place the columns: C2 is reached from A2 by the keys.
cell 120 "$(row 2)"; xdotool key Right Right; typein "=A2*2"
wait_until "$patience" window_titled "spreadview - $book \\*" || fail "the typed formula did not mark the workbook changed"
settled
grab_window "$out/spreadview-looks.png"
menu f s
wait_until "$patience" window_titled "spreadview - $book" || fail "File > Save did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^A1	Budget	Budget$" "$cells" || fail "the title is not in A1"
grep -q "^A3	-€20.00	-€20.00$" "$cells" || fail "the negative amount does not show its sign first"
grep -q "^A4	=SUM(A2:A3)	€1,180.50$" "$cells" || fail "the sum does not show euros"
grep -q "^B2	04.07.2023	04.07.2023$" "$cells" || fail "the date does not show as day.month.year"
grep -q "^C2	=A2\*2	€2,401.00$" "$cells" || fail "the typed formula does not show euros"

saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
def look(r, c):
    cell = sheet.cell(r, c)
    xf = book.xf_list[cell.xf_index]
    font = book.font_list[xf.font_index]
    colour = book.colour_map.get(font.colour_index)
    return "%s %r %s%s %s" % (sheet.cell_type(r, c), cell.value, "bold " if font.bold else "",
                              "%02X%02X%02X" % colour if colour else "-", book.format_map[xf.format_key].format_str)
print(" | ".join(look(r, c) for r, c in ((0, 0), (3, 0), (1, 1), (1, 2))), sheet.merged_cells)
PY
)
# The sum and the date keep the formats the file gave them (the date, untouched, its font as read);
# the typed formula takes its euros.
expected="1 'Budget' bold FF0000 General | 2 1180.5 000000 [\$€-407]#,##0.00 | 3 45111.0 - dd.mm.yyyy | 2 2401.0 000000 \"€\"#,##0.00;-\"€\"#,##0.00 [(0, 1, 0, 3)]"
if [ "$saved" != "$expected" ]; then
  echo "xlrd reads $saved"
  echo "expected   $expected"
  exit 1
fi

# A workbook LibreOffice wrote: every number and formula result shows in the format the file
# gave its cell (a share under 0.0%, grouped digits, a product under General, a date and time
# moved by a day, a duration), and File > Save writes each cell back in that format.
formats=$work/formats.xls
cp "$(dirname "$0")/../../../spreadsheet/tests/data/bridge/lo-formula-formats.xls" "$formats"
open_sheet "$formats"
# A change to save: a word typed into E1, away from the formatted cells.
cell $E "$(row 1)"; typein "note"
wait_until "$patience" window_titled "spreadview - $formats \\*" || fail "the word typed did not mark the workbook changed"
settled
grab_window "$out/spreadview-looks-formats.png"
menu f s
wait_until "$patience" window_titled "spreadview - $formats" || fail "File > Save did not save the LibreOffice workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after saving the LibreOffice workbook"
# (The cells file gives a number cell's digits as formulas read them; the screen shows B5 grouped.)
for expected in "B4	=B3/B2	53.6%" "B5	1234567.891	1234567.891" "B7	=B5*B6	123456.7891" \
                "B9	=B8+1	2026-12-15 10:30" "B10	=B8-B8+1.5625	37:30"; do
  grep -qF "$expected" "$cells" || fail "the workbook's cell does not show as its format: $expected"
done
formats_of() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print(" | ".join("%r %s" % (sheet.cell(r, 1).value, book.format_map[book.xf_list[sheet.cell(r, 1).xf_index].format_key].format_str)
                 for r in range(1, sheet.nrows)))
PY
}
[ "$(formats_of "$formats")" = "$(formats_of "$(dirname "$0")/../../../spreadsheet/tests/data/bridge/lo-formula-formats.xls")" ] ||
  fail "the workbook saved holds other formats: $(formats_of "$formats")"

# A workbook spreadview writes anew gives its default (Normal style) font, that of the cells the
# file does not store, the sheet's font: opened again, a word typed far from the file's cells, with
# no cell of a look of its own beside it, looks as the same word in a cell of the file.
fresh=$work/fresh.xls
open_sheet
cell $A "$(row 1)"; typein "Wxyz"
menu f s
file_dialog "Save As" "$fresh"
wait_until "$patience" window_titled "spreadview - $fresh" || fail "the new workbook was not saved"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after saving the new workbook"
open_sheet "$fresh"
F=416
cell $F "$(row 8)"; typein "Wxyz"
wait_until "$patience" window_titled "spreadview - $fresh \\*" || fail "the word typed into F8 did not mark the workbook changed"
settled
grab_window "$out/spreadview-looks-reopened.png"
word_picture() { pngtopnm "$out/spreadview-looks-reopened.png" | pnmcut $(( $1 - 30 )) $(( $2 - 8 )) 60 16 | md5sum; }
[ "$(word_picture $A "$(row 1)")" = "$(word_picture $F "$(row 8)")" ] ||
  fail "a word typed far from the reopened workbook's cells looks otherwise than the same word in A1"
menu f x
focus_dialog "Unsaved changes" || fail "leaving the changed workbook did not ask"
xdotool key alt+d
wait_until "$patience" gone || fail "spreadview did not end after Discard"
