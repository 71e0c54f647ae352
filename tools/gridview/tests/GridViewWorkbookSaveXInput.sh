#!/bin/sh
# Saving over a workbook by real X keys (xdotool): gridview shows the first sheet of a workbook
# of two sheets with a formula (written by python3-xlwt), each formula as its value. After a typed
# cell, Ctrl+S writes the grid over the workbook it was read from without a question: the other
# sheet and the formula are kept as read. A workbook of one sheet whose formula a paste wrote over
# saves the pasted text. Values typed into a workbook's time and date cells are saved
# as the numbers the cells' formats read in them, in those formats, and plain numbers typed over
# grouped digits or a percentage in the formats the cells showed; a decimal comma typed among grouped
# thousands is saved as that text, its neighbours as they were. The saved window and the typed cells are
# kept as gridview-workbook-question.png, gridview-workbook-times.png and gridview-workbook-comma.png
# for a person to look at.
# Usage: GridViewWorkbookSaveXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
book=$out/gridview-workbook.xls
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
first = book.add_sheet("Sheet1")
for col, text in enumerate(["Item", "Qty"]): first.write(0, col, text)
first.write(1, 0, "bolt"); first.write(1, 1, 4)
first.write(2, 0, "twice"); first.write(2, 1, xlwt.Formula("B2*2"))
book.add_sheet("Data Q1").write(0, 0, 7)
book.save(sys.argv[1])
PY
fingerprint() { md5sum < "$book"; }
written=$(fingerprint)
# sheets: the workbook's sheet names, one a line, as python3-xlrd reads them.
sheets() { /usr/bin/python3 -c 'import sys, xlrd; print("\n".join(xlrd.open_workbook(sys.argv[1]).sheet_names()))' "$book"; }

start_window "gridview - $book" "$gridview" "$book"
focus_window
xdotool type --delay 30 "nut"
xdotool key Return
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the caption marks no change: $(xdotool getwindowname "$win")"; exit 1; }
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$written' ]" ||
  { grab_screen "$out/gridview-workbook-question.png"; echo "Ctrl+S did not write the workbook"; exit 1; }
window_titled Warning && { grab_screen "$out/gridview-workbook-question.png"; echo "a save over the workbook read asked"; exit 1; }
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q '(saved)'" ||
  { echo "the caption does not say saved: $(xdotool getwindowname "$win")"; exit 1; }
grab_screen "$out/gridview-workbook-question.png"
[ "$(sheets)" = "$(printf 'Sheet1\nData Q1')" ] || { echo "the workbook lost a sheet: $(sheets)"; exit 1; }
kept=$(/usr/bin/python3 -c 'import sys, xlrd
b = xlrd.open_workbook(sys.argv[1]); s = b.sheet_by_index(0)
print(s.cell_value(2, 1), b.sheet_by_index(1).cell_value(0, 0), "nut" in [str(v) for r in range(s.nrows) for v in s.row_values(r)])' "$book")
[ "$kept" = "8.0 7.0 True" ] || { echo "the saved workbook holds $kept, not the formula's 8, the other sheet's 7 and the typed cell"; exit 1; }
# Saved over, the file holds what the grid shows: a further save has nothing more to lose.
focus_window
xdotool type --delay 30 "washer"
xdotool key Return
saved=$(fingerprint)
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$saved' ]" || { grab_screen "$out/gridview-workbook-again.png"; echo "a save over the grid's own workbook did not write"; exit 1; }
window_titled Warning && { echo "a save with nothing to lose asked"; exit 1; }
# A workbook of one sheet whose formula a paste has written over holds nothing the grid does not:
# Ctrl+S saves over it without a question naming the formula, which is no longer saved.
kill "$pid"
book=$out/gridview-workbook-pasted.xls
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
sheet.write(0, 0, "bolt"); sheet.write(0, 1, 4)
sheet.write(1, 0, "twice"); sheet.write(1, 1, xlwt.Formula("B1*2"))
book.save(sys.argv[1])
PY
written=$(fingerprint)
start_window "gridview - $book" "$gridview" "$book"
focus_window
printf 'by hand' | xclip -selection clipboard
wait_until "$patience" sh -c '[ "$(timeout 5 xclip -o -selection clipboard)" = "by hand" ]' ||
  { echo "xclip did not take the clipboard"; exit 1; }
# The grid opens on A1: B2, the formula's cell, is one down and one to the right.
xdotool key Down Right ctrl+v
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the paste over the formula marked no change: $(xdotool getwindowname "$win")"; exit 1; }
xdotool key ctrl+s
if ! wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$written' ]"; then
  grab_screen "$out/gridview-workbook-pasted-question.png"
  window_titled Warning && { echo "saving a formula pasted over asked about it: $out/gridview-workbook-pasted-question.png"; exit 1; }
  echo "Ctrl+S did not write the pasted workbook"; exit 1
fi
/usr/bin/python3 -c 'import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); sys.exit(0 if s.cell_value(1, 1) == "by hand" else 1)' "$book" ||
  { echo "the saved workbook lacks the pasted text"; exit 1; }
# Values typed into a workbook's time and date cells are read as the cells show them and saved as
# those numbers in the cells' formats: fifty hours in [h]:mm, a time in hh:mm, a day-first date in
# dd/mm/yyyy, minutes and seconds with a tenth in mm:ss.0. Plain numbers typed over 1,234 and 12.5%
# keep the formats those showed: #,##0, and 0.0% (35 there is 35 %).
kill "$pid"
book=$out/gridview-workbook-times.xls
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Times")
for row, (value, form) in enumerate([(26.25 / 24, "[h]:mm"), (8.5 / 24, "hh:mm"), (45000, "dd/mm/yyyy"),
                                     (83.5 / 86400, "mm:ss.0"), (3.25, "0.00"), (1234, "#,##0"),
                                     (0.125, "0.0%")]):
    sheet.write(row, 0, value, xlwt.easyxf(num_format_str=form))
book.save(sys.argv[1])
PY
written=$(fingerprint)
start_window "gridview - $book" "$gridview" "$book"
focus_window
row=0
for typed in "50:30" "9:05" "3/4/2025" "2:03.7" "42" "1500" "35"; do
  xdotool key ctrl+Home
  step=0; while [ $step -lt $row ]; do xdotool key Down; step=$((step + 1)); done
  xdotool type --delay 30 "$typed"
  xdotool key Return
  row=$((row + 1))
done
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the typed times marked no change: $(xdotool getwindowname "$win")"; exit 1; }
grab_screen "$out/gridview-workbook-times.png"
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$written' ]" ||
  { grab_screen "$out/gridview-workbook-times-unsaved.png"; echo "Ctrl+S did not write the typed times"; exit 1; }
saved=$(first_column_kinds "$book" 7)
expected=$(printf '3 2.1041666667 [h]:mm\n3 0.3784722222 hh:mm\n3 45750.0000000000 dd/mm/yyyy\n3 0.0014317130 mm:ss.0\n2 42.0000000000 0.00\n2 1500.0000000000 #,##0\n2 0.3500000000 0.0%%')
[ "$saved" = "$expected" ] || { echo "the typed cells were saved as (type, value, format)"; echo "$saved"; echo "not"; echo "$expected"; exit 1; }
# A decimal comma typed into a column of grouped thousands (1,500 200 1,500 under #,##0) is saved as
# the text typed, in the cell's format as a spreadsheet keeps it, and the cells around it,
# untouched, as the numbers they were in their format.
kill "$pid"
book=$out/gridview-workbook-comma.xls
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Log")
for col, text in enumerate(["Day", "Who", "Amount"]): sheet.write(0, col, text)
for row, (day, who, amount) in enumerate([("Mon", "Ann", 1500), ("Tue", "Bob", 200), ("Wed", "Cy", 1500)], 1):
    sheet.write(row, 0, day); sheet.write(row, 1, who)
    sheet.write(row, 2, amount, xlwt.easyxf(num_format_str="#,##0"))
book.save(sys.argv[1])
PY
written=$(fingerprint)
start_window "gridview - $book" "$gridview" "$book"
focus_window
# C3, the 200, is two to the right of A1 and two down.
xdotool key ctrl+Home Right Right Down Down
xdotool type --delay 30 "2,5"
xdotool key Down
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the typed 2,5 marked no change: $(xdotool getwindowname "$win")"; exit 1; }
grab_screen "$out/gridview-workbook-comma.png"
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$written' ]" ||
  { grab_screen "$out/gridview-workbook-comma-unsaved.png"; echo "Ctrl+S did not write the typed 2,5"; exit 1; }
saved=$(/usr/bin/python3 -c 'import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)
for c in s.col(2)[1:]: print(c.ctype, c.value, b.format_map[b.xf_list[c.xf_index].format_key].format_str)' "$book")
expected=$(printf '2 1500.0 #,##0\n1 2,5 #,##0\n2 1500.0 #,##0')
[ "$saved" = "$expected" ] || { echo "column C was saved as (type, value, format)"; echo "$saved"; echo "not"; echo "$expected"; exit 1; }
echo "screens: $out/gridview-workbook-question.png $out/gridview-workbook-times.png $out/gridview-workbook-comma.png"
