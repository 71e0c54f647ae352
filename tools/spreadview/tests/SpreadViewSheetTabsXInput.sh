#!/bin/sh
# Sheet > Rename sheet and Delete sheet in spreadview, with real X input (xdotool): a name
# another sheet has is refused, saying so; a sheet renamed keeps the formulas that read it
# working, now naming it as renamed, also where its old name held a quote (Bob's Data, which
# formulas write 'Bob''s Data') and where a formula names it bare with its blanks
# (=Jan Costs!A1); a sheet other sheets' formulas read is deleted only after
# a question (No, also Enter, keeps it), and those formulas then read #REF!; a rename is one step of Undo and
# Redo among those typed before it; an empty sheet nobody reads goes
# without a question; a sheet added after a deletion takes a name no sheet has.
# python3-xlrd reads the saved workbook. The screens are kept as spreadview-sheettabs-*.png
# in OUTDIR.
# Usage: SpreadViewSheetTabsXInput.sh SPREADVIEW OUTDIR
sheet_test=sheettabs
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/sheets.xls

# Sheet1 reads Bob's Data and Old Year, which hold numbers; Sheet4 is empty.
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
first = book.add_sheet("Sheet1")
data = book.add_sheet("Bob's Data")
old = book.add_sheet("Old Year")
book.add_sheet("Sheet4")
first.write(0, 0, 2)
first.write(0, 1, xlwt.Formula("'Bob''s Data'!A1*3"))
first.write(1, 1, xlwt.Formula("SUM('Bob''s Data'!A1:A2)+A1"))
first.write(2, 1, xlwt.Formula("'Old Year'!A1"))
data.write(0, 0, 5)
data.write(1, 0, 1)
old.write(0, 0, 7)
book.save(sys.argv[1])
PY

# rename_dialog: Sheet > Rename sheet, its dialog given the keyboard.
rename_dialog() {
  menu s m
  focus_dialog "Rename sheet" || fail "Rename sheet asked for no name"
}
# name_typed NAME: NAME typed over the name the dialog holds, Enter, and the dialog gone.
name_typed() {
  xdotool key ctrl+a; xdotool type --delay 40 "$1"; xdotool key Return
  wait_until "$patience" no_window_titled "Rename sheet" || fail "the name asked for stays after Enter"
}
# rename NAME: Sheet > Rename sheet, NAME typed over the name offered.
rename() {
  rename_dialog
  name_typed "$1"
}

# ask ANSWER: Sheet > Delete sheet asks before it goes; ANSWER is the key given to the question.
ask() {
  menu s t
  focus_dialog "Delete sheet" || fail "Delete sheet did not ask before deleting"
  grab_screen "$out/spreadview-sheettabs-question.png"
  xdotool key "$1"
  wait_until "$patience" no_window_titled "Delete sheet" || fail "the question stays after $1"
  focus_window
}

open_sheet "$book"
# Bob's Data: "old year" is refused (the sheet Old Year has it), as are a name of 32 characters and
# one holding a colon; "Jan Costs" is taken.
drawn xdotool key ctrl+Next
# refused NAME WHY: NAME typed into the open Rename sheet dialog is refused: Enter leaves the
# dialog open, holding NAME, and it says why under the name.
refused() {
  xdotool key ctrl+a; xdotool type --delay 40 "$1"
  settled "$dialog"
  typed=$(window_picture "$dialog")
  xdotool key Return
  redrawn_since "$typed" "$dialog" || fail "Enter on a name $2 changed nothing in the dialog"
  window_titled "Rename sheet" || fail "a name $2 closed the dialog"
  [ "$(field_text)" = "$1" ] || fail "the dialog does not hold the name $2 it refused"
  grab_window_of "$dialog" "$out/spreadview-sheettabs-refused.png"
}
grab_window_of() { xwd -id "$1" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$2"; }
rename_dialog
refused "old year" "another sheet has"
refused "abcdefghijabcdefghijabcdefghijab" "of 32 characters"
refused "Q1:Q2" "holding a colon"
name_typed "Jan Costs"
focus_window
# Sheet1 names both sheets bare, with their blanks; then Jan Costs becomes Feb Costs.
drawn xdotool key ctrl+Prior
xdotool key ctrl+Home Right Right
typein "=Jan Costs!A1+1"
typein "=SUM(Old Year!A1)*2"
drawn xdotool key ctrl+Next
rename "Feb Costs"
focus_window
# The rename asks nothing and is a step of its own, after those typed before it: Ctrl+Z three
# times takes back the rename, C2 and C1, Ctrl+Y three times takes them again, and C1 and C2
# read as they did.
drawn xdotool key ctrl+Prior
drawn xdotool key ctrl+z ctrl+z ctrl+z
drawn xdotool key ctrl+y ctrl+y ctrl+y
# The Redo of the rename shows the sheet renamed, Feb Costs. Old Year, after it, which Sheet1
# reads: No keeps it, Yes deletes it.
# Enter answers No, as Alt+N does: the sheet shown stays as it was.
drawn xdotool key ctrl+Next
settled "$win"
shown=$(window_picture)
ask Return
settled "$win"
[ "$(window_picture)" = "$shown" ] || fail "Enter on the question deleted the sheet"
ask alt+n
ask alt+y
# A sheet added now is Sheet5 (Sheet4 is taken); "new" typed into it.
menu s a
typein new
# One more added and deleted at once: empty and read by nobody, it goes without a question.
menu s a
menu s t
grab_screen "$out/spreadview-sheettabs-after.png"
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
for s in book.sheets():
    print(s.name, [(c.ctype, c.value) for r in range(s.nrows) for c in s.row(r)])
PY
)
expected="Sheet1 [(2, 2.0), (2, 15.0), (2, 6.0), (0, ''), (2, 8.0), (5, 23), (0, ''), (5, 23), (0, '')]
Feb Costs [(2, 5.0), (2, 1.0)]
Sheet4 []
Sheet5 [(1, 'new')]"
[ "$saved" = "$expected" ] || fail "the saved workbook reads back as
$saved
not
$expected"
grep -q "^B1	='Feb Costs'!A1\*3	15" "$cells" || fail "the formula reading the renamed sheet does not name it"
grep -q "^C1	='Feb Costs'!A1+1	6" "$cells" || fail "the formula naming the renamed sheet bare did not follow it"
grep -q "^C2	=SUM(Old Year!#REF!)\*2	" "$cells" || fail "the formula naming the deleted sheet bare does not read #REF!"
# The cell shows the error the question before the deletion named (spreadview-sheettabs-question.png).
grep -q "^B3	='Old Year'!#REF!	#REF!$" "$cells" ||
  fail "the formula that read the deleted sheet does not read #REF! or does not show it"
exit 0
