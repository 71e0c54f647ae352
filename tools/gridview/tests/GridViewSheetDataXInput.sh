#!/bin/sh
# A workbook opened in gridview and saved as CSV by real X keys (xdotool). Its sheet is data: the
# first row under the column letters, not taken for headings, and none of the room the sheet kept
# for cells nobody filled; the title names the sheet shown and the sheet not read. F2 opens a cell
# with the caret after its text. File > Save As a CSV file (Alt+F, A) asks first, naming the
# formula it would write as its value; Yes (Alt+Y) writes the sheet's three rows and nothing else,
# the sum, which the workbook stored no value for, as the value it computes to.
# Opened again by File > Open after the CSV file, its columns are headed by their letters as
# before. The windows are kept as gridview-sheetdata.png and gridview-sheetdata-reopened.png for
# a person to look at.
# Usage: GridViewSheetDataXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
work=$out/gridview-sheetdata
rm -rf "$work"
mkdir -p "$work"
book=$work/fruit.xls
csv=$work/fruit.csv
# The sheet "Fruit": two rows of data and a sum, then formatted cells nobody filled down to row
# 90, as a program that saves its whole page writes them; a second sheet "Prices".
/usr/bin/python3 - "$book" <<'PY' || { echo "python3-xlwt could not write the workbook"; exit 1; }
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Fruit")
for row, (name, qty) in enumerate([("apple", 3), ("pear", 4)]):
    sheet.write(row, 0, name)
    sheet.write(row, 1, qty)
sheet.write(2, 0, "sum")
sheet.write(2, 1, xlwt.Formula("B1+B2"))
bold = xlwt.easyxf("font: bold on")
for row in range(3, 90):
    for col in range(3):
        sheet.write(row, col, None, bold)
book.add_sheet("Prices").write(0, 0, "x")
book.save(sys.argv[1])
PY
start_window "gridview - $book" "$gridview" "$book"
xdotool getwindowname "$win" | grep -q ': sheet "Fruit" (its sheet "Prices" not shown)' ||
  { echo "the title does not say which sheets show: $(xdotool getwindowname "$win")"; exit 1; }
grab_window "$out/gridview-sheetdata.png"
focus_window
# The current cell starts on the sheet's first cell; F2 and a letter add to its text.
xdotool key F2
xdotool type --delay 30 "s"
xdotool key Return
choose_menu f a
file_dialog "Save As" "$csv"
focus_dialog Warning || { grab_screen "$out/gridview-sheetdata-missing.png"; echo "Save As CSV did not ask about the formula"; exit 1; }
xdotool key alt+y
wait_until "$patience" test -s "$csv" || { echo "Yes did not write $csv"; exit 1; }
expected='apples,3
pear,4
sum,7'
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
wait_for '[ "$(saved)" = "$expected" ]' || { echo "$csv holds:"; saved; exit 1; }
# The window now shows the CSV file, whose columns are numbered; File > Open of the workbook
# again heads its columns by their letters, as when it was first opened (the header row, under
# the menu bar, as in the first picture).
focus_window
xdotool key ctrl+o
file_dialog Open "$book"
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'fruit.xls'" ||
  { echo "File > Open did not open the workbook again: $(xdotool getwindowname "$win")"; exit 1; }
headings() { pngtopnm "$1" | pnmcut 0 20 400 18 | md5sum; }
reopened_headings_alike() {
  grab_window "$out/gridview-sheetdata-reopened.png"
  [ "$(headings "$out/gridview-sheetdata-reopened.png")" = "$(headings "$out/gridview-sheetdata.png")" ]
}
wait_for reopened_headings_alike ||
  { echo "the workbook opened again is headed otherwise: $out/gridview-sheetdata-reopened.png"; exit 1; }
echo "screens: $out/gridview-sheetdata.png $out/gridview-sheetdata-reopened.png"
