#!/bin/sh
# spreadview's Undo and Redo take back one thing a person did at a time, in the order done,
# whichever sheet it was done on, with real X input (xdotool): a sheet renamed is named back,
# the value typed before it kept; a row deleted comes back whole, with the formula of another
# sheet that read below it reading the same cell again, and the steps before the deletion are
# still there to take; cells cut and pasted are put back by one Undo, the other sheet's formula
# that followed them included. Ctrl+Z in an open cell editor takes back what was typed in it,
# and a click while editing names a cell only where the formula awaits one, or renames the one a
# click just named; a drag names a range. The screens are kept as spreadview-undo-*.png in OUTDIR.
# Usage: SpreadViewUndoXInput.sh SPREADVIEW OUTDIR
sheet_test=undo
. "$(dirname "$0")/SpreadViewSheet.sh"

# edit_menu NAME: the Edit menu's screen is kept as spreadview-undo-NAME.png.
edit_menu() {
  open_menu e
  grab_screen "$out/spreadview-undo-$1.png"
  close_menu Escape
}

open_sheet
cell $A "$(row 1)"; typein 5
# Sheet1 renamed Data, then Ctrl+Z: named Sheet1 again, and its 5 stays.
menu s m
focus_dialog "Rename sheet" || fail "Rename sheet asked for no name"
xdotool key ctrl+a; xdotool type --delay 40 Data; xdotool key Return
wait_until "$patience" no_window_titled "Rename sheet" || fail "the name asked for stays after Enter"
focus_window
edit_menu renamed
drawn xdotool key ctrl+z
# Sheet2's B1 reads Sheet1's A2.
cell $A "$(row 2)"; typein 9
drawn xdotool key ctrl+Next
cell $B "$(row 1)"; typein "=Sheet1!A2*2"
drawn xdotool key ctrl+Prior
# Row 1 deleted: Sheet2's formula now reads A1. Undo brings the row back and the formula reads
# A2 again; a second Undo takes back B1 on Sheet2, shown for it, and Redo types it again.
cell $A "$(row 1)"
menu s d
edit_menu deleted
drawn xdotool key ctrl+z
edit_menu row-back
xdotool key ctrl+z
grab_window "$out/spreadview-undo-other-sheet.png"
xdotool key ctrl+y
# Back on Sheet1: its 9 cut and pasted into C5, which Sheet2's formula follows; one Undo puts
# the 9 and the formula back.
drawn xdotool key ctrl+Prior
cell $A "$(row 2)"; xdotool key ctrl+x
cell $C "$(row 5)"; xdotool key ctrl+v
edit_menu moved
drawn xdotool key ctrl+z
grab_window "$out/spreadview-undo-end.png"
# Ctrl+Z in an open editor takes back what was typed in it, not the step before it (E1's 7).
cell $E "$(row 1)"; typein 7
cell $E "$(row 2)"; xdotool type --delay 40 abc; xdotool key ctrl+z
grab_window "$out/spreadview-undo-in-editor.png"
xdotool key Return
# A click on another cell while a plain value is edited, or a formula that ends in an operand,
# names no cell: it ends the entry, however a formula typed before left the editor.
cell $D "$(row 5)"; typein "=1+1"
cell $D "$(row 6)"; typein 1
cell $D "$(row 6)"; cell $D "$(row 6)"
xdotool keydown shift; xdotool mousemove --window "$win" $E "$(row 6)" click 1; xdotool keyup shift
cell $F "$(row 6)"; xdotool type --delay 40 "=A1"
cell $G "$(row 6)"
grab_window "$out/spreadview-undo-clicks.png"
# Pointing: a second click replaces the name the first put; a click where no name may go ends
# the entry and keeps it. A drag names the range; Ctrl+Z takes a clicked name back. A cell
# opened again with F2 has nothing to undo.
cell $A "$(row 8)"; xdotool type --delay 40 "=E1+"
cell $E "$(row 1)"; cell $A "$(row 1)"; xdotool type --delay 40 "*2"
cell $G "$(row 8)"
cell $B "$(row 8)"; xdotool type --delay 40 "=SUM("
xdotool mousemove --window "$win" $A "$(row 1)" mousedown 1
xdotool mousemove --window "$win" $A "$(row 2)" mouseup 1
grab_window "$out/spreadview-undo-dragged.png"
typein ")"
cell $C "$(row 8)"; xdotool type --delay 40 "="
cell $E "$(row 1)"; xdotool type --delay 40 "+"; cell $A "$(row 1)"; xdotool key ctrl+z
typein 1
cell $D "$(row 8)"; typein hello
cell $D "$(row 8)"; xdotool key F2 ctrl+z Return
menu f x
focus_dialog "Unsaved changes" || fail "File > Exit did not ask about the changes"
xdotool key alt+d
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

first=$(sed -n '/^sheet Sheet1$/,/^sheet /p' "$cells")
second=$(sed -n '/^sheet Sheet2$/,/^sheet /p' "$cells")
[ -n "$first" ] || fail "Undo after renaming Sheet1 did not name it Sheet1 again"
echo "$first" | grep -q "^A1	5	5$" || fail "the 5 typed before the rename, or the row deleted, did not come back"
echo "$first" | grep -q "^A2	9	9$" || fail "one Undo after the cut and the paste did not put the 9 back"
echo "$first" | grep -q "^C5	" && fail "one Undo after the cut and the paste left the pasted cell"
echo "$second" | grep -q "^B1	=Sheet1!A2\*2	18$" ||
  fail "Sheet2's formula does not read A2 again after the row and the cells came back, or Redo did not type it again"
echo "$first" | grep -q "^E1	7	7$" || fail "Ctrl+Z in the editor of E2 took back E1's 7"
echo "$first" | grep -q "^E2	ab	ab$" || fail "Ctrl+Z in the editor of E2 did not take back what was typed there"
echo "$first" | grep -q "^D6	1	1$" || fail "Shift+click on E6 while D6's 1 was edited named the cell in it"
echo "$first" | grep -q "^F6	=A1	5$" || fail "a click on G6 while =A1 was typed into F6 named the cell in it"
echo "$first" | grep -q "^A8	=E1+A1\*2	17$" ||
  fail "a second click while pointing did not replace the name, or the click that ended the entry lost it"
echo "$first" | grep -q "^B8	=SUM(A1:A2)	14$" || fail "a drag while pointing did not name the range"
echo "$first" | grep -q "^C8	=E1+1	8$" || fail "Ctrl+Z did not take back the name a click put in C8's formula"
echo "$first" | grep -q "^D8	hello	hello$" || fail "Ctrl+Z in the editor F2 opened on D8 took back typing of the edit before"
echo "screens: $out/spreadview-undo-*.png"
