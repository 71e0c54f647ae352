#!/bin/sh
# Save As of a workbook by real X keys (xdotool): gridview shows the sheet "Stock" of a workbook
# LibreOffice wrote, its total a formula shown as its value. After a typed cell, File > Save As
# (Alt+F, A) into another workbook writes the workbook read with the grid over it, without a
# question, its sheet still named "Stock" and its total the formula with the value computed from
# the cells saved.
# A picture a CSV file cannot hold is told in the box after the save. Numbers shown otherwise
# than they read back (a date with its time, a day past 9999) are saved as the numbers read. Saved as
# another workbook, a workbook of three sheets keeps all three. The windows and the boxes are kept
# as gridview-saveas-*.png for a person to look at.
# The questions are read as a screen reader reads them, through the accessibility bus of a session
# bus the test starts for itself.
# Usage: GridViewWorkbookSaveAsXInput.sh GRIDVIEW OUTDIR
set -u
. "$(dirname "$0")/../../XDisplayTest.sh"
on_own_session_bus "$@"
gridview=$1
out=$2
needs_display
needs_python_xls
needs_soffice
work=$out/gridview-saveas
rm -rf "$work"
mkdir -p "$work"
# LibreOffice names the sheet of a CSV file after the file.
printf 'Item,Qty\nbolt,10\nnut,20\nwasher,30\nTotal,=SUM(B2:B4)\n' > "$work/Stock.csv"
soffice -env:UserInstallation=file://$work/lo-profile --headless --convert-to xls --outdir "$work" \
  "$work/Stock.csv" >/dev/null 2>&1 || { echo "LibreOffice could not write Stock.xls"; exit 1; }
book=$work/Stock.xls
copy=$work/copy.xls
# sheet FILE: the workbook's sheet names and its cells, a row a line, as python3-xlrd reads them.
sheet() {
  /usr/bin/python3 -c 'import sys, xlrd
b = xlrd.open_workbook(sys.argv[1]); s = b.sheet_by_index(0)
print(",".join(b.sheet_names()))
for r in range(s.nrows): print(",".join(str(v) for v in s.row_values(r)))' "$1"
}
[ "$(sheet "$book" | head -1)" = Stock ] || { echo "LibreOffice named the sheet otherwise:"; sheet "$book"; exit 1; }

start_window "gridview - $book" "$gridview" "$book"
focus_window
# The sheet's first row is data under the column letters: the current cell starts on Item, and
# bolt's Qty, below it, becomes 15.
xdotool key Down Right
xdotool type --delay 30 "15"
xdotool key Return
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the caption marks no change: $(xdotool getwindowname "$win")"; exit 1; }
save_as() {
  focus_window
  choose_menu f a
  file_dialog "Save As" "$copy"
}
save_as
wait_until "$patience" test -s "$copy" || { grab_screen "$out/gridview-saveas-question.png"; echo "Save As did not write $copy"; exit 1; }
window_titled Warning && { grab_screen "$out/gridview-saveas-question.png"; echo "Save As of the workbook read asked"; exit 1; }
grab_screen "$out/gridview-saveas-question.png"
expected='Stock
Item,Qty
bolt,15.0
nut,20.0
washer,30.0
Total,65.0'
[ "$(sheet "$copy")" = "$expected" ] || { echo "$copy does not hold the grid under its sheet's name:"; sheet "$copy"; exit 1; }
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close after the save"; exit 1; }

# A workbook of three sheets shows its first: saved as another workbook, the new file is the
# workbook read, its three sheets, written without a question.
three=$work/three.xls
/usr/bin/python3 - "$three" <<'PY' || { echo "python3 could not write three.xls"; exit 1; }
import sys, xlwt
b = xlwt.Workbook()
s = b.add_sheet("Sheet1"); s.write(0, 0, "bolt"); s.write(0, 1, 4); s.write(1, 1, xlwt.Formula("B1*2"))
b.add_sheet("Prices").write(0, 0, 2.5)
b.add_sheet("Q3 notes").write(0, 0, "late")
b.save(sys.argv[1])
PY
start_window "gridview - $three" "$gridview" "$three"
focus_window
choose_menu f a
file_dialog "Save As" "$work/three-copy.xls"
wait_until "$patience" test -s "$work/three-copy.xls" || { grab_screen "$out/gridview-saveas-sheets.png"; echo "Save As did not write three-copy.xls"; exit 1; }
window_titled Warning && { grab_screen "$out/gridview-saveas-sheets.png"; echo "Save As of three sheets asked"; exit 1; }
grab_screen "$out/gridview-saveas-sheets.png"
names() { /usr/bin/python3 -c 'import sys, xlrd; print(",".join(xlrd.open_workbook(sys.argv[1]).sheet_names()))' "$1"; }
[ "$(names "$work/three-copy.xls")" = "Sheet1,Prices,Q3 notes" ] && [ "$(names "$three")" = "Sheet1,Prices,Q3 notes" ] ||
  { echo "the sheets written: $(names "$work/three-copy.xls"), the original's: $(names "$three")"; exit 1; }
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close after the save"; exit 1; }

# A picture a CSV file cannot hold, saved into one: the box after the save tells it is left out
# (kept as gridview-saveas-picture.png); the cells under it are written.
picture=$work/picture.xls
cp "$(dirname "$0")/../../../spreadsheet/tests/data/bridge/lo-picture-over-cells.xls" "$picture"
start_window "gridview - $picture" "$gridview" "$picture"
focus_window
choose_menu f a
file_dialog "Save As" "$work/picture.csv"
focus_dialog gridview || { grab_screen "$out/gridview-saveas-nopicturebox.png"; echo "no box told of the picture left out"; exit 1; }
grab_screen "$out/gridview-saveas-picture.png"
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the box"; exit 1; }
grep -q '^,42,' "$work/picture.csv" || { echo "the CSV written lost the cells under the picture:"; cat "$work/picture.csv"; exit 1; }
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close"; exit 1; }

# Numbers of a workbook shown in texts that do not read back as them (a date with its time shown
# day first, a day past 9999 as ##-##-##), and times and durations, are saved as the numbers they
# are, in their formats: xlrd reads every one back, the cell typed over as what was typed, and
# LibreOffice shows the copy's numbers in the texts it shows the original's.
dates=$work/dates.xls
/usr/bin/python3 - "$dates" <<'PY' || { echo "python3 could not write dates.xls"; exit 1; }
import sys, xlwt
b = xlwt.Workbook(); s = b.add_sheet("Dates")
for r, (v, f) in enumerate([(46000.5, "DD.MM.YYYY HH:MM"), (2958466, "yyyy-mm-dd"), (1.0 / 3, "0.00"),
                            (1, "[h]:mm"), (1234.5, "[h]:mm"), (0.5625, "hh:mm:ss"), (0.8125, "h:mm:ss AM/PM"),
                            (0.375, "hh:mm"), (0.375, "hh:mm:ss"), (7, "0")]):
    s.write(r, 0, v, xlwt.easyxf(num_format_str=f))
b.save(sys.argv[1])
PY
start_window "gridview - $dates" "$gridview" "$dates"
focus_window
# The current cell starts on the first number; the last is typed over.
xdotool key Down Down Down Down Down Down Down Down Down
xdotool type --delay 30 "8"
xdotool key Return
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the caption marks no change: $(xdotool getwindowname "$win")"; exit 1; }
focus_window
choose_menu f a
file_dialog "Save As" "$work/dates-copy.xls"
wait_until "$patience" test -s "$work/dates-copy.xls" || { echo "Save As did not write dates-copy.xls"; exit 1; }
numbers=$(/usr/bin/python3 -c 'import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)
for r in range(s.nrows):
    c = s.cell(r, 0)
    print(xlrd.sheet.ctype_text[c.ctype], repr(c.value), b.format_map[b.xf_list[c.xf_index].format_key].format_str)' "$work/dates-copy.xls")
expected="xldate 46000.5 DD.MM.YYYY HH:MM
xldate 2958466.0 yyyy-mm-dd
number 0.3333333333333333 0.00
xldate 1.0 [h]:mm
xldate 1234.5 [h]:mm
xldate 0.5625 hh:mm:ss
xldate 0.8125 h:mm:ss AM/PM
xldate 0.375 hh:mm
xldate 0.375 hh:mm:ss"
[ "$(echo "$numbers" | head -9)" = "$expected" ] && echo "$numbers" | tail -1 | grep -q "^number 8.0 " ||
  { echo "the numbers were not saved as read:"; echo "$numbers"; exit 1; }
# shown FILE: the texts LibreOffice shows in FILE's cells but the last, a line each (the text
# filter's last option takes each cell as shown).
shown() {
  mkdir -p "$work/shown" && rm -f "$work/shown/"*
  soffice -env:UserInstallation=file://$work/lo-profile --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true' --outdir "$work/shown" "$1" \
    >/dev/null 2>&1 && sed '$d' "$work/shown/$(basename "$1" .xls).csv"
}
original=$(shown "$dates") && [ -n "$original" ] || { echo "LibreOffice could not read dates.xls"; exit 1; }
[ "$(shown "$work/dates-copy.xls")" = "$original" ] ||
  { echo "LibreOffice shows the copy otherwise:"; shown "$work/dates-copy.xls"; echo "than the original:"; echo "$original"; exit 1; }
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close after the save"; exit 1; }

echo "screens: $out/gridview-saveas-question.png $out/gridview-saveas-sheets*.png $out/gridview-saveas-picture.png"
