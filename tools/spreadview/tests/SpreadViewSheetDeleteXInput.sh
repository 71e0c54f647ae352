#!/bin/sh
# Sheet > Delete sheet in spreadview, with real X input (xdotool): a sheet other sheets' formulas
# read is deleted only after a question (No keeps it), and those formulas then read #REF!; an
# empty sheet nobody reads goes without a question; the last sheet stays; a sheet added after a
# deletion takes a name no sheet has. python3-xlrd reads the saved workbook. The screens are
# kept as spreadview-sheetdelete-*.png in OUTDIR.
# Usage: SpreadViewSheetDeleteXInput.sh SPREADVIEW OUTDIR
set -u
spreadview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_display
needs_python_xls
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
book=$work/sheets.xls
cells=$out/spreadview-sheetdelete-cells.txt
fail() { echo "$1"; cat "$cells"; exit 1; }

# Sheet1 reads Data; Data holds numbers; Sheet3 is empty.
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
first = book.add_sheet("Sheet1")
data = book.add_sheet("Data")
book.add_sheet("Sheet3")
first.write(0, 0, 2)
first.write(0, 1, xlwt.Formula("Data!A1*3"))
first.write(1, 1, xlwt.Formula("SUM(Data!A1:A2)+A1"))
data.write(0, 0, 5)
data.write(1, 0, 1)
book.save(sys.argv[1])
PY

# ask ANSWER: Sheet > Delete sheet asks before it goes; ANSWER is the key given to the question.
ask() {
  menu s t
  wait_until "$patience" window_titled "Cannot be undone" || fail "Delete sheet did not ask before deleting"
  sleep 0.3
  focus_window "$(xdotool search --onlyvisible --name "^Cannot be undone\$" | head -1)"
  grab_screen "$out/spreadview-sheetdelete-question.png"
  xdotool key "$1"
  wait_until "$patience" no_window_titled "Cannot be undone" || fail "the question stays after $1"
  focus_window
}

start_window "spreadview - $book" sh -c "exec '$spreadview' '$book' > '$cells'"
focus_window
# Data, which Sheet1 reads: No keeps it, Yes deletes it.
xdotool key ctrl+Next; sleep 0.5
ask alt+n
ask alt+y
# A sheet added now is Sheet4 (Sheet3 is taken); "new" typed into it.
menu s a
typein new
# One more added and deleted at once: empty and read by nobody, it goes without a question.
menu s a
menu s t
grab_screen "$out/spreadview-sheetdelete-after.png"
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
expected="Sheet1 [(2, 2.0), (5, 23), (0, ''), (5, 23)]
Sheet3 []
Sheet4 [(1, 'new')]"
[ "$saved" = "$expected" ] || fail "the saved workbook reads back as
$saved
not
$expected"
grep -q "#REF!" "$cells" || fail "the formulas that read the deleted sheet do not show #REF!"
exit 0
