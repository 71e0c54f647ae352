#!/bin/sh
# Sheets switched by clicks on their tabs in spreadview, with real X input (xdotool): what is
# typed on the sheet entered is read by the formulas of the sheet left and of a sheet not shown,
# and they follow every later change typed on either, in a chain that crosses the three sheets;
# Undo of a change made on another sheet shows that sheet and takes it back on every sheet; the
# workbook saved holds what the sheets showed (python3-xlrd reads it). A value cleared on one
# sheet reaches the formulas of the others that read it. Numbers of another
# program's workbook in the general alignment stand right, after switches too. The screens are kept as
# spreadview-tabswitch-*.png in OUTDIR.
# Usage: SpreadViewTabSwitchXInput.sh SPREADVIEW OUTDIR
sheet_test=tabswitch
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/tabs.xls

# The tabs of a new workbook along the bottom of the window.
tab() { xdotool mousemove --window "$win" "$1" 422 click 1; }
SHEET1=30 SHEET2=90 SHEET3=150

open_sheet
cell $A "$(row 1)"; typein 5
drawn tab $SHEET2
cell $A "$(row 1)"; typein "=Sheet1!A1*2"
drawn tab $SHEET3
cell $A "$(row 1)"; typein "=Sheet2!A1+Sheet1!A1"
# Back on Sheet1: a change there reaches Sheet2 and, through it, Sheet3; B1 reads Sheet3.
drawn tab $SHEET1
cell $A "$(row 1)"; typein 7
cell $B "$(row 1)"; typein "=Sheet3!A1*10"
grab_window "$out/spreadview-tabswitch-sheet1.png"
# Sheet2 reads B1 of the sheet left, and its A1 changes under Sheet3 and Sheet1's B1.
drawn tab $SHEET2
cell $B "$(row 1)"; typein "=Sheet1!B1+1"
cell $A "$(row 1)"; typein "=Sheet1!A1*3"
drawn tab $SHEET3
grab_window "$out/spreadview-tabswitch-sheet3.png"
# Undo on Sheet3 takes back the last change, made on Sheet2: Sheet2 shows, A1 reads =Sheet1!A1*2.
drawn xdotool key ctrl+z
grab_window "$out/spreadview-tabswitch-undone.png"
menu f s
file_dialog "Save As" "$book"
wait_until "$patience" test -s "$book" || fail "no workbook was saved"
wait_until "$patience" window_titled "spreadview - $book" || fail "the save did not name the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

sheet() { sed -n "/^sheet $1\$/,/^sheet /p" "$cells"; }
sheet Sheet1 | grep -q "^A1	7	7$" || fail "Sheet1's A1 is not the 7 typed"
sheet Sheet1 | grep -q "^B1	=Sheet3!A1\*10	210$" || fail "Sheet1's B1 does not read Sheet3 as it stands (210)"
sheet Sheet2 | grep -q "^A1	=Sheet1!A1\*2	14$" || fail "Undo did not take Sheet2's A1 back to =Sheet1!A1*2 (14)"
sheet Sheet2 | grep -q "^B1	=Sheet1!B1+1	211$" || fail "Sheet2's B1 does not follow Sheet1's B1 (211)"
sheet Sheet3 | grep -q "^A1	=Sheet2!A1+Sheet1!A1	21$" || fail "Sheet3's A1 does not follow Sheet1 and Sheet2 (21)"
saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
print(" ".join("%g" % book.sheet_by_name(s).cell_value(0, c) for s, c in
               (("Sheet1", 0), ("Sheet1", 1), ("Sheet2", 0), ("Sheet2", 1), ("Sheet3", 0))))
PY
)
[ "$saved" = "7 210 14 211 21" ] || fail "the workbook saved does not hold what the sheets showed: $saved"

# A value cleared with Delete on Sheet2 reaches Sheet1's formula that reads it, and through it
# Sheet3's: there A1 (=Sheet1!A1+1) shows as B1's typed 1 does.
open_sheet
cell $A "$(row 1)"; typein "=Sheet2!A1*2"
drawn tab $SHEET3
cell $A "$(row 1)"; typein "=Sheet1!A1+1"
cell $B "$(row 1)"; typein 1
drawn tab $SHEET2
cell $A "$(row 1)"; typein 3
cell $A "$(row 1)"; xdotool key Delete
drawn tab $SHEET3
cell $C "$(row 5)"
settled
grab_window "$out/spreadview-tabswitch-cleared.png"
# shown X: the picture of row 1's cell at X, within its grid lines.
shown() { pngtopnm "$out/spreadview-tabswitch-cleared.png" | pnmcut $(($1 - 29)) $(($(row 1) - 8)) 58 16 | md5sum; }
[ "$(shown $A)" = "$(shown $B)" ] || fail "Sheet3's A1 does not show 1 after Sheet2's A1 was cleared"
menu f x
focus_dialog "Unsaved changes" || fail "no \"Unsaved changes\" box"
xdotool key alt+d
wait_until "$patience" gone || fail "spreadview did not end when its changes were not saved"

# A workbook another program wrote (python3-xlwt), its numbers in the general alignment: they
# stand right as typed numbers do, on the sheet shown first and after the tabs are switched.
/usr/bin/python3 - "$work/general.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
for name in ("One", "Two"):
    sheet = book.add_sheet(name)
    sheet.write(0, 1, "Amount")
    sheet.write(1, 1, 12.5)
book.save(sys.argv[1])
PY
open_sheet "$work/general.xls"
# The tabs One and Two, narrower than those of a new workbook.
# stands ROW SCREEN: the side of column B's cell (the file's width, x 166 to 245) that holds text,
# whose smoothed edges give it more colours than a grid line.
stands() {
  grab_window "$out/spreadview-tabswitch-$2.png"
  ink_at() { [ "$(colours_in "$out/spreadview-tabswitch-$2.png" "$1" $(($(row "$3") - 8)) 14 12)" -gt 4 ]; }
  if ink_at 168 "$2" "$1" && ! ink_at 230 "$2" "$1"; then echo left
  elif ink_at 230 "$2" "$1" && ! ink_at 168 "$2" "$1"; then echo right
  else echo nowhere; fi
}
settled
[ "$(stands 1 general)" = left ] || fail "the text Amount in B1 does not stand left"
[ "$(stands 2 general)" = right ] || fail "the number 12.5 in B2 does not stand right"
drawn tab 67
settled
[ "$(stands 2 general-two)" = right ] || fail "the number 12.5 in B2 of the second sheet does not stand right"
drawn tab 27
settled
[ "$(stands 2 general-back)" = right ] || fail "the number 12.5 in B2 does not stand right after the sheets were switched"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
echo "screens: $out/spreadview-tabswitch-*.png"
