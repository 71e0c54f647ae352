#!/bin/sh
# spreadview keeps a person's work with real X input (xdotool): leaving (the window's close
# request, File > Exit) or File > Open with unsaved changes asks "Save the changes to ...?";
# Cancel (Escape) keeps the window and its cells, Save writes the workbook first (naming the
# formula it keeps with an error only spreadview gives), Discard drops it; a workbook without changes closes and opens at once. Tab moves to the cell on the right,
# Delete clears the selected cells, Undo and Redo step through typed and cleared cells, and a
# sheet has room well below the first screen. A sheet added by a double click on the tab row
# marks the title as changed. A file that is no workbook, opened after its
# changes were discarded, leaves the workbook, its file and its unsaved mark as they were.
# The screens are kept as spreadview-unsaved-*.png in OUTDIR.
# Usage: SpreadViewUnsavedXInput.sh SPREADVIEW OUTDIR
sheet_test=unsaved
. "$(dirname "$0")/SpreadViewSheet.sh"
book=$work/kept.xls

question() { xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null | head -1; }
asked() { [ -n "$(question)" ]; }
not_asked() { ! asked; }
# answer KEY: the question is up; KEY answers it.
answer() {
  focus_dialog "Unsaved changes" || { echo "unsaved changes were about to be dropped without a question"; exit 1; }
  xdotool key "$1"
  wait_until "$patience" not_asked || { echo "the question stays after $1"; exit 1; }
}

open_sheet
# Tab moves right, Enter down; far below the first screen there is still a row to type into.
cell $A "$(row 1)"
xdotool type --delay 40 "1"; xdotool key Tab; xdotool type --delay 40 "2"; xdotool key Tab
xdotool type --delay 40 "=A1+B1"; xdotool key Return
# The language has no comparisons: one typed is an error, never a number.
xdotool type --delay 40 "=2>1"; xdotool key Return
# Enter onto a formula cell selects it without opening it: a click elsewhere then leaves the
# formula as it was.
cell $D "$(row 1)"; typein 5; typein "=D1*2"
cell $D "$(row 1)"; typein 6
cell $C "$(row 5)"
cell $A "$(row 2)"
xdotool key --delay 10 --repeat 149 Down; drawn typein "far"
grab_window "$out/spreadview-unsaved-far.png"
# Closing asks; Cancel keeps everything.
close_window
answer Escape
focus_window
gone && { echo "Cancel closed the window"; exit 1; }
settled
grab_window "$out/spreadview-unsaved-kept.png"
# File > Exit asks too; Save with no file yet asks where, writes, then leaves.
menu f x
answer alt+s
file_dialog "Save As" "$book"
# The comparison, which a workbook computes, is kept with the error it has here, and the save
# names its cell.
wait_until "$patience" window_titled spreadview || { echo "the save did not name the formula kept with its error"; exit 1; }
grab_screen "$out/spreadview-unsaved-error-kept.png"
xdotool key Return
wait_until "$patience" gone || { echo "Save did not close the window"; exit 1; }
[ -s "$book" ] || { echo "Save wrote no workbook"; exit 1; }
grep -q "^A1	1	1$" "$cells" || fail "Tab did not keep 1 in A1"
grep -q "^B1	2	2$" "$cells" || fail "Tab did not move to B1"
grep -q "^C1	=A1+B1	3$" "$cells" || fail "Tab did not move on to C1"
grep -q "^A151	far	far$" "$cells" || fail "the sheet has no row 151 to type into"
grep -q "^C2	=2>1	#VALUE!$" "$cells" || fail "a comparison does not show as an error"
grep -q "^D2	=D1\*2	12$" "$cells" || fail "the formula below the cell entered changed or did not follow"

# The saved workbook opens without a question; a change then asks before File > Open.
open_sheet
menu f o
file_dialog "Open" "$book"
wait_until "$patience" sh -c "xdotool search --onlyvisible --name 'spreadview - $book' >/dev/null" ||
  { echo "the workbook did not open"; exit 1; }
grab_window "$out/spreadview-unsaved-opened.png"
cell $B "$(row 3)"; typein "changed"
menu f o
answer Escape
window_titled Open && { echo "Cancel still opened the file dialog"; exit 1; }
# Delete clears the selected cells: the change, then A1:B1 selected by Shift+click.
cell $B "$(row 3)"; xdotool key Delete
cell $A "$(row 1)"; xdotool keydown shift; cell $B "$(row 1)"; xdotool keyup shift
drawn xdotool key Delete
grab_window "$out/spreadview-unsaved-deleted.png"
# Edit > Undo brings the two cells back in one step, Ctrl+Z the typed B3, Edit > Redo
# clears B3 again; the formula over them follows.
menu e u
xdotool key ctrl+z
drawn menu e r
grab_window "$out/spreadview-unsaved-undone.png"
# Discard leaves without writing.
cell $C "$(row 5)"; xdotool type --delay 40 "temp"; xdotool key Return
wait_until "$patience" window_titled ".* \\*" ||
  { echo "the title shows no unsaved mark after typing"; exit 1; }
close_window
answer alt+d
wait_until "$patience" gone || { echo "Discard did not close the window"; exit 1; }
grep -q "^B3	" "$cells" && fail "Redo did not clear B3 again"
grep -q "^A1	1	1$" "$cells" || fail "Undo did not bring A1 back"
grep -q "^B1	2	2$" "$cells" || fail "Undo did not bring B1 back"
grep -q "^C1	=A1+B1	3$" "$cells" || fail "the formula over the cells brought back did not follow"

# Nothing changed since the workbook was opened: closing needs no question.
open_sheet
menu f o
file_dialog "Open" "$book"
wait_until "$patience" sh -c "xdotool search --onlyvisible --name 'spreadview - $book' >/dev/null" ||
  { echo "the workbook did not open again"; exit 1; }
close_window
wait_until "$patience" gone || { echo "a workbook without changes did not close (asked: $(question))"; exit 1; }
grep -q "^C5	" "$cells" && fail "Discard wrote the workbook"

# A sheet added by a double click on the tab row beyond the last tab is a change the title marks.
open_sheet "$book"
xdotool mousemove --window "$win" 400 422 click --repeat 2 --delay 80 1
wait_until "$patience" window_titled "spreadview - $book \\*" ||
  { echo "the title shows no unsaved mark after a sheet was added by a double click"; exit 1; }
close_window
answer alt+d
wait_until "$patience" gone || { echo "Discard did not close the window"; exit 1; }

# A failed open keeps the workbook shown, its file name and its unsaved mark.
printf 'a,b\n1,2\n' > "$work/not-a-workbook.xls"
open_sheet
menu f o
file_dialog "Open" "$book"
wait_until "$patience" window_titled "spreadview - $book" || { echo "the workbook did not open a third time"; exit 1; }
cell $C "$(row 6)"; typein "pending"
wait_until "$patience" window_titled "spreadview - $book \\*" || { echo "the title shows no unsaved mark"; exit 1; }
xdotool key ctrl+o
answer alt+d
file_dialog "Open" "$work/not-a-workbook.xls"
wait_until "$patience" window_titled spreadview || { echo "the failed open said nothing"; exit 1; }
box spreadview Return failed-open
wait_until "$patience" window_titled "spreadview - $book \\*" ||
  { echo "a failed open changed the workbook's file or its unsaved mark"; exit 1; }
close_window
answer alt+d
wait_until "$patience" gone || { echo "Discard did not close the window"; exit 1; }
grep -q "^C6	pending	pending$" "$cells" || fail "a failed open changed the cells shown"
echo "screens: $out/spreadview-unsaved-*.png"
