#!/bin/sh
# A workbook's formulas by real X keys (xdotool), the workbook written by python3-xlwt, which
# stores no formula results: gridview shows the values it computes (A1*2 as 14, A1/0 as #DIV/0!,
# a link as its name, or its address when it has none) and says in a box which formula it cannot
# compute (MOD), whose cell shows nothing. After A1 is typed over, Ctrl+S asks first whether the
# MOD formula, which it cannot compute again, may keep what the file stored, and Yes writes the grid
# over the workbook read: every formula stays a formula (a value filled in when the file was opened
# is no edit) and stores the result of the cells saved, as python3-xlrd reads them (A1*2 as 16, the
# error as an error, each link as the text it shows) and LibreOffice reads them (the formulas and
# their values); the logical stays a logical and the MOD formula keeps what the file stored.
# The boxes and the saved window are kept as gridview-formulas-box.png, gridview-formulas-mod.png
# and gridview-formulas-question.png for a person to look at.
# Usage: GridViewWorkbookFormulasXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
needs_soffice
book=$out/gridview-formulas.xls
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
sheet.write(0, 0, 7)
sheet.write(0, 1, xlwt.Formula("A1/0"))
sheet.write(0, 2, xlwt.Formula("MOD(A1,3)"))
sheet.write(0, 3, xlwt.Formula("A1*2"))
sheet.write(0, 4, xlwt.Formula('HYPERLINK("http://example.com/","Example")'))
sheet.write(1, 0, True)
sheet.write(1, 4, xlwt.Formula('HYPERLINK("http://example.org/")'))
book.save(sys.argv[1])
PY
written=$(md5sum < "$book")

start_window "gridview - $book" "$gridview" "$book" 2> "$out/gridview-formulas.err"
grep -q "^C1: =MOD(A1,3)\$" "$out/gridview-formulas.err" && ! grep -q "HYPERLINK" "$out/gridview-formulas.err" ||
  { echo "gridview did not name the formula it does not compute:"; cat "$out/gridview-formulas.err"; exit 1; }
focus_dialog gridview || { grab_screen "$out/gridview-formulas-nobox.png"; echo "no box named the formula left empty"; exit 1; }
grab_screen "$out/gridview-formulas-box.png"
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the box"; exit 1; }
focus_window
xdotool type --delay 30 "8"
xdotool key Return
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the caption marks no change: $(xdotool getwindowname "$win")"; exit 1; }
xdotool key ctrl+s
focus_dialog Warning || { grab_screen "$out/gridview-formulas-question.png"; echo "the save asked nothing of the MOD formula"; exit 1; }
grab_screen "$out/gridview-formulas-mod.png"
xdotool key alt+y
wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$written' ]" ||
  { grab_screen "$out/gridview-formulas-question.png"; echo "Ctrl+S did not write the workbook"; exit 1; }
window_titled Warning && { grab_screen "$out/gridview-formulas-question.png"; echo "the save over the workbook read asked again"; exit 1; }
# The file is written, then its formulas computed again and their results written over it: the
# save is done once the caption says so.
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q '(saved)'" ||
  { echo "the caption does not say saved: $(xdotool getwindowname "$win")"; exit 1; }
grab_screen "$out/gridview-formulas-question.png"
# Number (2), error (5: #DIV/0! 7), the formula gridview does not compute kept as the file holds it
# (with no stored result: an empty text to xlrd), A1*2 of the 8 saved, text (1); logical (4).
cells=$(/usr/bin/python3 -c "
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print('|'.join('%d:%r' % (c.ctype, c.value) for r in range(s.nrows) for c in s.row(r)))" "$book")
expected="2:8.0|5:7|1:''|2:16.0|1:'Example'|4:1|0:''|0:''|0:''|1:'http://example.org/'"
[ "$cells" = "$expected" ] || { echo "the saved workbook holds $cells, not $expected"; exit 1; }
# The window shows the result the save computed, and it is no edit of the person's: 9 typed into
# A1 and saved again leaves A1*2 a formula with the result 18.
xdotool key ctrl+Home Right Right Right
shown=$(copied_text xdotool key ctrl+c) || { echo "Ctrl+C on D1 copied nothing"; exit 1; }
[ "$shown" = "16" ] || { grab_screen "$out/gridview-formulas-question.png"; echo "D1 shows $shown after the save, not 16"; exit 1; }
written=$(md5sum < "$book")
xdotool key ctrl+Home
xdotool type --delay 30 "9"
xdotool key Return ctrl+s
focus_dialog Warning || { echo "the second save asked nothing of the MOD formula"; exit 1; }
xdotool key alt+y
wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$written' ] && xdotool getwindowname '$win' | grep -q '(saved)'" ||
  { echo "the second Ctrl+S did not save the workbook: $(xdotool getwindowname "$win")"; exit 1; }
office() { soffice -env:UserInstallation="file://$out/gridview-formulas-profile" --headless "$@" > /dev/null 2>&1; }
rm -rf "$out/gridview-formulas-read"
office --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,true' --outdir "$out/gridview-formulas-read" "$book" ||
  { echo "LibreOffice did not read the saved workbook's formulas"; exit 1; }
formulas=$(sed -n 1p "$out/gridview-formulas-read/gridview-formulas.csv")
[ "$formulas" = '9,=A1/0,"=MOD(A1,3)",=A1*2,"=HYPERLINK(""http://example.com/"",""Example"")"' ] ||
  { echo "LibreOffice reads the formulas of row 1 as $formulas"; exit 1; }
stored=$(/usr/bin/python3 -c 'import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell_value(0, 3))' "$book")
[ "$stored" = "18.0" ] || { echo "D1 stores $stored after 9 was typed into A1, not 18"; exit 1; }
echo "screens: $out/gridview-formulas-box.png $out/gridview-formulas-mod.png $out/gridview-formulas-question.png"
