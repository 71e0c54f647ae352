#!/bin/sh
# Sheets added and deleted are steps of Undo and Redo in spreadview, by real X input (xdotool):
# Ctrl+Z right after Sheet > Add sheet takes the new sheet back, not the cell typed before it on
# the sheet shown, and Ctrl+Y adds it again; a sheet deleted (after the question, as formulas on
# another sheet read it) comes back whole with Ctrl+Z, where it stood, and those formulas read it
# again, and the numbers of the sheet whose formulas it rewrote stand right as before; Ctrl+Y
# deletes it again; an empty sheet goes at once and Ctrl+Z brings it back too.
# Each state is read by python3-xlrd from the file Ctrl+S writes.
# Usage: SpreadViewSheetStepsXInput.sh SPREADVIEW OUTDIR
sheet_test=sheetsteps
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/steps.xls

# Sheet1's B1 reads Data's A1; its A1 holds a number.
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
first = book.add_sheet("Sheet1")
book.add_sheet("Data").write(0, 0, 5)
first.write(0, 0, 4)
first.write(0, 1, xlwt.Formula("Data!A1*2"))
book.save(sys.argv[1])
PY

# workbook: each sheet's name and its cells' values (errors by their text), as xlrd reads them.
workbook() {
  /usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
for s in book.sheets():
    cells = [xlrd.error_text_from_code.get(c.value) if c.ctype == xlrd.XL_CELL_ERROR else c.value
             for r in range(s.nrows) for c in s.row(r)]
    print(s.name, cells)
PY
}
# expect_saved TEXT WHAT: Ctrl+S writes a workbook that reads back as TEXT.
expect_saved() {
  rm -f "$book"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ -s '$book' ]" || fail "Ctrl+S wrote no workbook ($2)"
  saved=$(workbook)
  [ "$saved" = "$1" ] || fail "$2: the workbook reads back as
$saved
not
$1"
}

open_sheet "$book"
# "typed" into Sheet1's A2, then a sheet added: Ctrl+Z takes the sheet back, the typed cell stays.
cell $A "$(row 2)"
typein typed
menu s a
xdotool key ctrl+z
expect_saved "Sheet1 [4.0, 10.0, 'typed', '']
Data [5.0]" "Ctrl+Z right after Add sheet"
xdotool key ctrl+y
expect_saved "Sheet1 [4.0, 10.0, 'typed', '']
Data [5.0]
Sheet3 []" "Ctrl+Y after the sheet added was taken back"
# Data, which Sheet1's B1 reads, deleted after the question.
drawn xdotool key ctrl+Prior
menu s t
box "Delete sheet" alt+y
expect_saved "Sheet1 [4.0, '#REF!', 'typed', '']
Sheet3 []" "Yes to the question before deleting Data"
# Sheet1, whose formula the deletion rewrote, shows its number standing right, as before, and
# saves it with the general alignment it was read with (xlrd: 0), not aligned left.
drawn xdotool key ctrl+Prior
grab_window "$work/after-delete.png"
[ "$(colours_in "$work/after-delete.png" 86 42 34 14)" = 1 ] && [ "$(colours_in "$work/after-delete.png" 126 42 34 14)" -gt 1 ] ||
  fail "Sheet1's 4 does not stand right after Data was deleted (looked at in $work/after-delete.png)"
expect_saved "Sheet1 [4.0, '#REF!', 'typed', '']
Sheet3 []" "Sheet1 shown after deleting Data"
aligned=$(/usr/bin/python3 -c "import sys, xlrd; b = xlrd.open_workbook(sys.argv[1], formatting_info=True); print(b.xf_list[b.sheet_by_index(0).cell(0, 0).xf_index].alignment.hor_align)" "$book")
[ "$aligned" = 0 ] || fail "Sheet1's 4 is saved aligned $aligned after Data was deleted, not by its value (0)"
xdotool key ctrl+z
expect_saved "Sheet1 [4.0, 10.0, 'typed', '']
Data [5.0]
Sheet3 []" "Ctrl+Z after Data was deleted"
xdotool key ctrl+y
expect_saved "Sheet1 [4.0, '#REF!', 'typed', '']
Sheet3 []" "Ctrl+Y after the deletion of Data was taken back"
# Sheet3, shown after Data went, is empty and nothing reads it: it goes without a question, and comes back by Ctrl+Z.
menu s t
expect_saved "Sheet1 [4.0, '#REF!', 'typed', '']" "Delete sheet on the empty Sheet3"
xdotool key ctrl+z
expect_saved "Sheet1 [4.0, '#REF!', 'typed', '']
Sheet3 []" "Ctrl+Z after the empty Sheet3 was deleted"
# Back to the start: every step taken back, the workbook is the one opened.
xdotool key ctrl+z ctrl+z ctrl+z
expect_saved "Sheet1 [4.0, 10.0]
Data [5.0]" "Ctrl+Z back to the workbook opened"
grab_window "$out/spreadview-sheetsteps.png"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
exit 0
