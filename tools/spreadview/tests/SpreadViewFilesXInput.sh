#!/bin/sh
# spreadview and the files a person hands it, with real X input (xdotool): a CSV file is no
# workbook, so it is refused with a box saying spreadview opens .xls workbooks only, and Ctrl+S
# afterwards asks for a workbook's name instead of writing over the CSV; typed percentages and
# times stand right as numbers do, a text that only looks like one ("1,5") left, and the times
# are saved as times; Ctrl+S while a cell is being typed in saves that cell as Enter would
# (python3-xlrd reads it back) and File > Exit then leaves at once; a workbook with a formula
# spreadview does not compute opens with a box saying its value was read in its place, the window
# behind the box showing the workbook's cells, and one
# of more such formulas than the box names lists every one under its Details;
# nothing is printed on standard output on the way out.
# The screens are kept as spreadview-files-*.png in OUTDIR.
# Usage: SpreadViewFilesXInput.sh SPREADVIEW OUTDIR
sheet_test=files
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/typed.xls

printf 'item,amount\napples,3\npears,=B2*2\n' > "$work/a.csv"
cp "$work/a.csv" "$work/a.orig"
start_window "spreadview - workbook" sh -c "exec '$spreadview' --cells '$cells' '$work/a.csv' > '$work/stdout'"
wait_until "$patience" window_titled spreadview || fail "a CSV file was shown as an empty workbook without a word"
box spreadview Return csv-refused
# Typed values stand on the side of what a formula reads in them: a percentage and a time are
# numbers (right), "1,5" under "." as the decimal separator a text (left), and so is 1e400, past
# the largest number a cell holds; .5 and ($4) are numbers.
cell $C "$(row 1)"; typein "50%"; typein "12:30"; typein "1,5"; typein "9:05 PM"; typein "1e400"; typein ".5"
drawn typein '($4)'
grab_window "$out/spreadview-files-sides.png"
# ink ROW FROM: whether the quarter of column C's cell starting FROM pixels in holds any text.
ink() { [ "$(colours_in "$out/spreadview-files-sides.png" $((C - 30 + $2)) $(($(row "$1") - 6)) 14 12)" -gt 1 ]; }
for expected in "1 right" "2 right" "3 left" "5 left" "6 right" "7 right"; do
  set -- $expected
  if [ "$2" = right ]; then ink "$1" 44 && ! ink "$1" 2; else ink "$1" 2 && ! ink "$1" 44; fi ||
    fail "C$1 does not stand $2"
done
# What is typed next belongs to a new workbook: Ctrl+S asks for its name.
cell $A "$(row 1)"; typein new
xdotool key ctrl+s
file_dialog "Save As" "$book"
wait_until "$patience" window_titled "spreadview - $book" || fail "Save As did not save the new workbook"
cmp -s "$work/a.csv" "$work/a.orig" || fail "the CSV file was written over"

# B1 typed into and saved with Ctrl+S before Enter: the file holds it, nothing is left unsaved.
cell $B "$(row 1)"
drawn xdotool type --delay 40 "typed"
grab_window "$out/spreadview-files-typing.png"
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S while typing left the workbook unsaved"
menu f x
wait_until "$patience" gone || fail "File > Exit after the save did not end spreadview"
saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print(sheet.cell_value(0, 0), sheet.cell_value(0, 1) if sheet.ncols > 1 else "-")
# 1e400 is kept as the text typed; .5 and ($4) as numbers whose formats show them as typed.
for r in (4, 5, 6):
    c = sheet.cell(r, 2)
    print("C%d" % (r + 1), c.ctype, c.value, book.format_map[book.xf_list[c.xf_index].format_key].format_str)
# The typed times: numbers in a time format, so a date cell holding that time of day.
for r in (1, 3):
    c = sheet.cell(r, 2) if sheet.nrows > r and sheet.ncols > 2 else None
    dated = c is not None and c.ctype == xlrd.XL_CELL_DATE
    print("C%d" % (r + 1), "%02d:%02d" % xlrd.xldate_as_tuple(c.value, book.datemode)[3:5] if dated else c)
PY
)
[ "$saved" = "new typed
C5 1 1e400 General
C6 2 0.5 #.0
C7 2 -4.0 \"\$\"#,##0;(\"\$\"#,##0)
C2 12:30
C4 21:05" ] || fail "Ctrl+S while typing saved A1 and B1, and the times typed, as: $saved"
grep -q "^B1	typed	typed$" "$cells" || fail "B1 does not hold what was typed"
[ -s "$work/stdout" ] && { echo "spreadview wrote on standard output:"; head -5 "$work/stdout"; exit 1; }

# A workbook another program wrote, with a formula spreadview does not compute (a VLOOKUP in
# 'My-Sheet'!C2): File > Open says that it shows the value the workbook stored.
foreign=$(cd "$(dirname "$0")/../../../spreadsheet/tests/data/bridge" && pwd)/lo-looks.xls
open_sheet
menu f o
file_dialog "Open" "$foreign"
wait_until "$patience" window_titled spreadview || fail "a formula not computed here was opened without a word"
# While the box is up, the window behind it shows the workbook just read: its prices and dates in B2:C4.
window_origin
behind=$out/spreadview-files-values-read.png
wait_for 'grab_screen "$behind"; reads_as_text "$behind" $((wx + 155)) $((wy + 60)) 150 55 "255 255 255"' ||
  fail "behind the box the window does not show the workbook's cells (spreadview-files-values-read.png)"
box spreadview Return values-read
wait_until "$patience" window_titled "spreadview - $foreign" || fail "the workbook did not open after the box"
menu f x
wait_until "$patience" gone || fail "File > Exit after opening did not end spreadview"
# A workbook of more such formulas than the box names: every one is under its Details, which
# Alt+D opens, the box growing to show them.
many=$work/many.xls
/usr/bin/python3 - "$many" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
sheet.write(0, 0, 1)
sheet.write(0, 1, 2)
for row in range(1, 15):
    sheet.write(row, 0, xlwt.Formula("VLOOKUP(1,A1:B1,2,0)"))
book.save(sys.argv[1])
PY
open_sheet "$many"
focus_dialog spreadview || fail "no box on opening a workbook of 14 formulas not computed here"
box_height() { xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^HEIGHT=//p'; }
closed=$(box_height)
xdotool key alt+d
details_open() { [ "$(box_height)" -gt $((closed + 100)) ]; }
wait_until "$patience" details_open || fail "Alt+D did not open the box's Details (it stays $(box_height) high)"
box spreadview Return many-details
menu f x
wait_until "$patience" gone || fail "File > Exit after the Details did not end spreadview"
echo "screens: $out/spreadview-files-*.png"
