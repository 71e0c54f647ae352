#!/bin/sh
# What spreadview keeps across the sheets of a workbook, with real X input (xdotool): deleting a
# row that another sheet's formula reads, taken back by Undo and again by Redo, leaves every
# sheet as one deletion does; a row that holds something, deleted and taken back, is kept; what
# is typed after deleting an empty row lands there; a fraction typed into a percentage is its
# share (0.3 is 30%); a
# small result shows its digits (0.002, not 0.00); a number Undo brings back over a text stands
# to the right again; a single click beyond the last tab adds no
# sheet; cells typed outside the file's columns and rows look as their neighbours, one typed in
# a column the file formats keeps the column's fill, and a sheet added looks as the file's sheets
# (python3-xlrd reads their font, fill and row height). The workbook is written with python3-xlwt. The screens are kept as
# spreadview-sheets-*.png in OUTDIR.
# Usage: SpreadViewSheetsXInput.sh SPREADVIEW OUTDIR
sheet_test=sheets
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/sheets.xls

# Data: a name and a share in Times New Roman 12, then 5 and 7 below, and column E filled yellow;
# Calc: empty.
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
times = xlwt.easyxf("font: name Times New Roman, height 240")
share = xlwt.easyxf("font: name Times New Roman, height 240", num_format_str="0%")
book = xlwt.Workbook()
sheet = book.add_sheet("Data")
sheet.write(0, 0, "name", times)
sheet.write(0, 1, 0.12, share)
sheet.write(1, 0, "one", times)
sheet.write(2, 0, 5, times)
sheet.write(3, 0, 7, times)
sheet.write(4, 0, "spare", times)
sheet.col(4).set_style(xlwt.easyxf("pattern: pattern solid, fore_colour yellow"))
book.add_sheet("Calc")
book.save(sys.argv[1])
PY

open_sheet "$book"
# Calc reads Data's A4.
drawn xdotool key ctrl+Next
typein "=Data!A4*2"
xdotool key ctrl+Home Right; typein note
drawn xdotool key ctrl+Prior
# A single click beyond the last tab, as a stray one: no sheet is added.
xdotool mousemove --window "$win" 400 422 click 1
focus_window
# Deleting Data's row 3 rewrites Calc's formula: Undo puts both back, Redo deletes the row again.
xdotool key ctrl+Home Down Down
menu s d
menu e u
menu e r
# Row 4 ("spare"), deleted and taken back by Undo, is kept.
xdotool key ctrl+Home Down Down Down
menu s d
grab_window "$out/spreadview-sheets-deleted.png"
menu e u
# Row 10 is empty: deleted, and what is typed next lands there.
xdotool key ctrl+Home Down Down Down Down Down Down Down Down Down
menu s d
typein after
# A text typed over the 7 and taken back by Undo: the number stands to the right again.
xdotool key ctrl+Home Down Down; typein y
xdotool key ctrl+z
# A fraction into the percentage; a text in the column the file did not have.
xdotool key ctrl+Home Right; typein 0.3
xdotool key ctrl+Home Right Right; typein extra
# A small result shows its digits, as a typed number does, not 0.00.
xdotool key ctrl+Home Right Right Right; typein "=0.001*2"
# A number in the yellow column, beside "one" in Times New Roman: the column's look is the cell's.
xdotool key ctrl+Home Down Right Right Right Right; typein 9
# A sheet added to the workbook read looks as its sheets: its cells in their font, its rows as high.
menu s a
drawn typein added
grab_window "$out/spreadview-sheets-added.png"
xdotool key ctrl+s
wait_until $patience window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
grab_screen "$out/spreadview-sheets-saved.png"
menu f x
wait_until $patience gone || fail "spreadview did not end after File > Exit"

data=$(sed -n '/^sheet Data$/,/^sheet /p' "$cells")
calc=$(sed -n '/^sheet Calc$/,/^sheet /p' "$cells")
grep -q "^sheet Sheet4$" "$cells" && fail "a single click beyond the last tab added a sheet"
echo "$data" | grep -q "^A3	7	" || fail "Data's rows 3 and 4 are not as one row deleted leaves them"
echo "$calc" | grep -q "	=Data!A3\*2" || fail "Calc's formula is not the one a single deleted row leaves"
echo "$data" | grep -q "^A4	spare	spare$" || fail "Undo after deleting the row of \"spare\" did not keep it"
echo "$data" | grep -q "^A10	after	after$" || fail "what was typed after deleting an empty row is not there"
echo "$data" | grep -q "^B1	30%	30%$" || fail "0.3 typed into 12% is not 30%"
echo "$data" | grep -q "^D1	=0.001\*2	0.002$" || fail "the result 0.002 does not show as 0.002"

saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_name("Data")
for row, col in ((0, 2), (9, 0)):
    cell = sheet.cell(row, col)
    font = book.font_list[book.xf_list[cell.xf_index].font_index]
    print(cell.value, font.name, font.height // 20)
nine = sheet.cell(1, 4)
print(nine.value, book.colour_map.get(book.xf_list[nine.xf_index].background.pattern_colour_index))
seven = sheet.cell(2, 0)
# Aligned right, or left to the general alignment as read, which shows a number right.
print(seven.value, "right" if book.xf_list[seven.xf_index].alignment.hor_align in (0, 3) else "not right")
added = book.sheet_by_name("Sheet3")
cell = added.cell(0, 0)
font = book.font_list[book.xf_list[cell.xf_index].font_index]
height = lambda s: s.rowinfo_map[0].height if 0 in s.rowinfo_map else s.default_row_height
print(cell.value, font.name, font.height // 20, "as high" if height(added) == height(sheet) else "%s not %s high" % (height(added), height(sheet)))
PY
)
[ "$(echo "$saved" | head -2)" = "$(printf 'extra Times New Roman 12\nafter Times New Roman 12')" ] ||
  fail "cells typed outside the file's columns and rows do not look as their neighbours: $saved"
[ "$(echo "$saved" | sed -n 3p)" = "9.0 (255, 255, 0)" ] ||
  fail "a number typed in the column the file fills yellow does not keep the column's fill: $saved"
[ "$(echo "$saved" | sed -n 4p)" = "7.0 right" ] || fail "the 7 Undo brought back over a text does not stand right: $saved"
[ "$(echo "$saved" | tail -1)" = "added Times New Roman 12 as high" ] ||
  fail "the sheet added does not look as the workbook's sheets: $saved"
echo "screens: $out/spreadview-sheets-*.png"
