#!/bin/sh
# A block of cells (tabs and line breaks) pasted with real X input (xdotool) while a cell is open
# for editing goes into the sheet from that cell on, a field a cell, its formulas computed, and is
# saved so (read back by python3-xlrd), pasted day-first dates and decimal commas as the formulas
# read them; a cell cut and pasted onto another sheet moves there (a
# cell whose editor a click opened, nothing typed, taking the cut cell as the sheet does),
# the formulas of both sheets that read it following it, and Undo and Redo take the move back
# and again as one step; the save's box tells formulas saved alike in one line; a paste that
# would put a value into a cell a merged area covers is refused with a word, nothing changed; a
# number pasted over a text in a cell of a look of its own stands right, as one typed does.
# Looked at in spreadview-paste-block.png, spreadview-paste-moved.png,
# spreadview-paste-alike.png, spreadview-paste-merged.png and spreadview-paste-aligned.png in OUTDIR.
# Usage: SpreadViewPasteXInput.sh SPREADVIEW OUTDIR
sheet_test=paste
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/pasted.xls

# stands_right X Y: the cell around (X, Y) of the window shows ink on its right half only.
stands_right() {
  grab_window "$work/ink.png"
  [ "$(colours_in "$work/ink.png" $(( $1 - 30 )) $(( $2 - 7 )) 28 14)" = 1 ] &&
    [ "$(colours_in "$work/ink.png" $(( $1 + 2 )) $(( $2 - 7 )) 28 14)" -gt 1 ]
}

open_sheet
# A1 clicked twice (current, then open for editing, the caret after its text), a block pasted.
printf '1\t2\t=A1+B1\n3\t4\t=A2*B2' | xclip -selection clipboard
cell $A "$(row 1)"
cell $A "$(row 1)"
wait_for 'settled'
xdotool key ctrl+v
wait_for 'stands_right $C "$(row 2)"' || fail "the block pasted into an open cell did not fill A1:C2"
grab_window "$out/spreadview-paste-block.png"
xdotool key ctrl+s
file_dialog "Save As" "$book"
wait_until "$patience" window_titled "spreadview - $book" || fail "the workbook was not saved"
/usr/bin/python3 - "$book" <<'PY' || fail "the block pasted into an open cell is not one field a cell (xlrd above)"
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
cells = [[s.cell(r, c).value for c in range(3)] for r in range(2)]
print(cells)
assert cells == [[1.0, 2.0, 3.0], [3.0, 4.0, 12.0]], cells
PY
# Rows of day-first dates and decimal commas pasted from another program are saved as the sheet's
# formulas read them, whatever their columns hold: 02/03/2024 is the locale's 3 February, shown
# mm/dd/yyyy; 25/12/2024, 1,5 and 2,0 are texts to the formulas, and stay texts.
printf '02/03/2024\t1,5\n25/12/2024\t2,0' | xclip -selection clipboard
xdotool key ctrl+Home Down Down Down Down Down Down Down Down Down ctrl+v
wait_until "$patience" window_titled "spreadview - $book \\*" || fail "the pasted dates did not change the workbook"
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "the workbook was not saved with the pasted dates"
/usr/bin/python3 - "$book" <<'PY' || fail "the pasted dates and decimals are not saved as the formulas read them (xlrd above)"
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = book.sheet_by_index(0)
shown = lambda c: book.format_map[book.xf_list[c.xf_index].format_key].format_str
cells = [(s.cell(r, c).value, shown(s.cell(r, c))) for r in (9, 10) for c in (0, 1)]
print(cells)
assert cells == [(45325.0, "mm/dd/yyyy"), ("1,5", "General"), ("25/12/2024", "General"), ("2,0", "General")], cells
PY
# Sheet1's A8 (5), read by Sheet1's E1 and Sheet2's A1, cut and pasted at Sheet2's C5.
# saved_move STATE: saves, and Sheet1's A8 and E1 and Sheet2's A1 and C5 hold what they do after
# the move ("moved") or before it ("kept").
saved_move() {
  wait_until "$patience" window_titled "spreadview - $book \\*" || fail "the title does not mark the $1 cells changed"
  xdotool key ctrl+s
  wait_until "$patience" window_titled "spreadview - $book" || fail "the workbook was not saved with the $1 cells"
  /usr/bin/python3 - "$book" "$1" <<'PY' || fail "the cells are not $1 (xlrd above)"
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
one, two = book.sheet_by_name("Sheet1"), book.sheet_by_name("Sheet2")
value = lambda s, r, c: s.cell(r, c).value if r < s.nrows and c < s.ncols else ""
cells = [value(one, 7, 0), value(one, 0, 4), value(two, 0, 0), value(two, 4, 2)]
print(cells)
assert cells == {"moved": ["", 10.0, 10.0, 5.0], "kept": [5.0, 10.0, 10.0, ""]}[sys.argv[2]], cells
PY
}
xdotool key ctrl+Home Down Down Down Down Down Down Down; typein 5
xdotool key ctrl+Home Right Right Right Right; typein "=A8*2"
drawn xdotool key ctrl+Next
typein "=Sheet1!A8*2"
drawn xdotool key ctrl+Prior
xdotool key ctrl+Home Down Down Down Down Down Down Down ctrl+x
drawn xdotool key ctrl+Next
# C5 made current by keys, then clicked: its editor opens, and the paste before anything is
# typed puts the cut cell there, as on the sheet.
xdotool key ctrl+Home Down Down Down Down Right Right
cell $C "$(row 5)"
wait_for 'settled'
xdotool key ctrl+v
saved_move moved
grab_window "$out/spreadview-paste-moved.png"
xdotool key ctrl+z
saved_move kept
xdotool key ctrl+y
saved_move moved
xdotool key ctrl+Home
drawn xdotool key ctrl+Prior
# Two formulas the workbook cannot hold, saved as their texts: the save's box tells them in one
# line, A5's in full and C5 as a cell alike (looked at in spreadview-paste-alike.png).
xdotool key ctrl+Home Down Down Down Down; typein "=1 § 2"
xdotool key Up Right Right; typein "=2 § 3"
xdotool key ctrl+s
box spreadview Return alike
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
grep -q "^E1	=Sheet2!C5\*2	10$" "$cells" && grep -q "^A1	=Sheet2!C5\*2	10$" "$cells" ||
  fail "the formulas that read the moved cell do not read Sheet2's C5"

# A workbook with B2:C3 merged, holding "area": two cells of a row ("x", "y") copied and pasted
# with B2 current would put "y" into C2, which the area covers and never shows. spreadview
# says so, naming the area, and pastes nothing (its box looked at in spreadview-paste-merged.png).
merged=$work/merged.xls
/usr/bin/python3 - "$merged" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
book.add_sheet("Sheet1").write_merge(1, 2, 1, 2, "area")
book.save(sys.argv[1])
PY
open_sheet "$merged"
xdotool key ctrl+Home Down Down Down Down; typein x
xdotool key Up Right; typein y
xdotool key ctrl+Home Down Down Down Down shift+Right ctrl+c
xdotool key ctrl+Home Down Right ctrl+v
box spreadview Return merged
menu f x
focus_dialog "Unsaved changes" || fail "leaving the changed workbook did not ask"
xdotool key alt+d
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
grep -q "^B2	area	area$" "$cells" && ! grep -q "^[BC][23]	[xy]" "$cells" ||
  fail "the paste over the merged cells B2:C3 changed them"
# A number pasted over a text in a cell of a look of its own stands right, as one typed there
# does: B2 and C2, yellow and holding "abc", show 12 alike once 12 is pasted into B2 and typed
# into C2 (looked at in spreadview-paste-aligned.png).
looked=$work/looked.xls
/usr/bin/python3 - "$looked" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
s = book.add_sheet("Sheet1")
for c in (1, 2): s.write(1, c, "abc", xlwt.easyxf("pattern: pattern solid, fore_colour light_yellow"))
book.save(sys.argv[1])
PY
open_sheet "$looked"
printf '12' | xclip -selection clipboard
xdotool key ctrl+Home Down Right ctrl+v
xdotool key Right; typein 12
settled || fail "the window never settled after the paste and the typing"
grab_window "$out/spreadview-paste-aligned.png"
# The cells of a workbook's columns and rows, B2 and C2, inside their lines.
shown() { pngtopnm "$out/spreadview-paste-aligned.png" | pnmcut "$1" 61 76 16 | md5sum; }
[ "$(shown 167)" = "$(shown 249)" ] || fail "the number pasted into B2 stands otherwise than the one typed into C2"
menu f x
focus_dialog "Unsaved changes" || fail "leaving the changed workbook did not ask"
xdotool key alt+d
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
grep -q "^B2	12	12$" "$cells" || fail "the paste did not put 12 into B2"
echo "screens: $out/spreadview-paste-block.png, $out/spreadview-paste-moved.png, $out/spreadview-paste-alike.png," \
  "$out/spreadview-paste-merged.png, $out/spreadview-paste-aligned.png"
