#!/bin/sh
# spreadview's steps back and its cursor, with real X input (xdotool): Delete then Undo over a
# bold red cell brings its text back bold and red (python3-xlrd reads the saved workbook); Undo
# takes back the last thing done in the workbook, showing the sheet it was done on, though another
# sheet is shown; Sheet > Insert row above leaves the cursor on the new empty row, Insert column
# left on the new empty column; Shift+Enter in the first row ends the entry, nothing typed after
# it lost; Sheet > Delete row is one step that Undo and Redo take back and again; Save As a name
# that does not end in .xls writes nothing and says so;
# a screenshot of a file that is no workbook fails and says why.
# The workbook is written with python3-xlwt. The screens are kept as spreadview-steps-*.png in
# OUTDIR.
# Usage: SpreadViewStepsXInput.sh SPREADVIEW OUTDIR
sheet_test=steps
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/steps.xls

/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
sheet.write(0, 0, "Title", xlwt.easyxf("font: bold on, colour red"))
sheet.write(1, 0, 1)
sheet.write(2, 0, 2)
book.add_sheet("Sheet2")
book.save(sys.argv[1])
PY

# A screenshot of a file that is no workbook fails, saying why and what spreadview opens, with
# nobody to answer a box.
echo "no workbook" > "$work/fake.xls"
"$spreadview" --screenshot "$work/shot.png" "$work/fake.xls" 2> "$work/shot.err"
status=$?
{ [ "$status" -ne 0 ] && [ "$status" -lt 128 ] &&
  grep -q "fake.xls is not a .xls workbook: spreadview opens .xls workbooks only" "$work/shot.err"; } ||
  { echo "a screenshot of a file that is no workbook ended with $status:"; cat "$work/shot.err"; exit 1; }
# A screenshot of a workbook writes its cells too when asked.
"$spreadview" --screenshot "$work/book.png" --cells "$work/shot-cells.txt" "$book" 2> /dev/null ||
  { echo "a screenshot of the workbook failed"; exit 1; }
grep -q "^A3	2	2$" "$work/shot-cells.txt" 2>/dev/null ||
  { echo "a screenshot with --cells wrote no cells:"; cat "$work/shot-cells.txt" 2>/dev/null; exit 1; }

open_sheet "$book"
# A1 is the current cell of the workbook opened. Delete clears it; Undo brings it back.
xdotool key Delete
xdotool key ctrl+z
# A4 typed, then a visit to the second sheet, typed there too, and back: Undo takes back the 5,
# showing the second sheet with its A1 current, where 6 is typed; back on the first sheet again.
xdotool key Down Down Down; typein 4
drawn xdotool key ctrl+Next
typein 5
drawn xdotool key ctrl+Prior
drawn menu e u
typein 6
drawn xdotool key ctrl+Prior
# A row inserted above A3: what is typed next goes into the new row, and 2 stays below it.
xdotool key ctrl+Home Down Down
structure r
typein new
# A row deleted (2's, which the cursor moved to), taken back by Undo and deleted again by Redo.
structure d
open_menu e
grab_screen "$out/spreadview-steps-edit-menu.png"
close_menu Escape
xdotool key Escape ctrl+z ctrl+y
# Shift+Enter in the first row, with no row above, still ends the entry: "q" typed next is an
# entry of its own, which Shift+Tab keeps.
xdotool key ctrl+Home Right Right
xdotool type --delay 40 p; xdotool key shift+Return
xdotool type --delay 40 q; xdotool key shift+Tab
# A column inserted left of B1: the new empty column is the current one, so what is typed next
# goes into it, and "old" and "q" move right.
typein old
xdotool key Up
structure c
typein fresh
grab_window "$out/spreadview-steps-inserted-column.png"
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
# Save As a .csv name: told, nothing written, the workbook's file stays.
menu f a
file_dialog "Save As" "$work/steps.csv"
wait_until "$patience" window_titled spreadview || fail "Save As a .csv name said nothing"
box spreadview Return csv
wait_until "$patience" window_titled "spreadview - $book" || fail "the refused Save As changed the workbook's file"
[ -e "$work/steps.csv" ] && fail "Save As wrote a workbook under a .csv name"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^A1	Title	Title$" "$cells" || fail "Undo did not bring A1 back after Delete"
grep -q "^A4	4	4$" "$cells" || fail "Undo after a visit to another sheet took A4 back, not the 5 typed after it (or Delete row removed the wrong row)"
grep -q "^A3	new	new$" "$cells" || fail "what was typed after Insert row above is not in the new row"
grep -q "^A2	1	1$" "$cells" || fail "A2 changed"
[ "$(grep -c "	2	2$" "$cells")" = 0 ] || fail "2's row was not the one the cursor stayed below"
grep -q "^D1	q	q$" "$cells" || fail "what was typed after Shift+Enter in the first row was lost"
grep -q "^C1	old	old$" "$cells" || fail "the column the cursor was on did not move right, kept, on Insert column left"
grep -q "^B1	fresh	fresh$" "$cells" || fail "what was typed after Insert column left is not in the new column"
sed -n '/^sheet Sheet2$/,$p' "$cells" | grep -q "^A1	6	6$" ||
  fail "Undo of the 5 did not show the second sheet with A1 current, for 6 to be typed there"

saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
cell = sheet.cell(0, 0)
font = book.font_list[book.xf_list[cell.xf_index].font_index]
colour = book.colour_map.get(font.colour_index)
print(cell.value, "bold" if font.bold else "plain", "%02X%02X%02X" % colour if colour else "-")
PY
)
[ "$saved" = "Title bold FF0000" ] || fail "A1 after Delete and Undo reads as $saved, not bold and red"
echo "screens: $out/spreadview-steps-*.png"
