#!/bin/sh
# spreadview's keys to move about a sheet, with real X input (xdotool): Ctrl and an arrow jump
# to the edge of the data that way (the end of a run of filled cells, else the next filled
# cell, else the sheet's edge), with Shift selecting on the way; Shift+Enter ends an entry moving up a cell, Enter down, and on
# a cell not typed in they move alike. Enter or Down on the last row and Tab or Right in the
# last column add a row or a column, never going round to the sheet's first cells. Ctrl+C, Ctrl+X and Ctrl+V (and
# the Edit menu) exchange the selection with other programs as tab-separated text (xclip); a
# formula another program copied is pasted as it was given, whatever this program copied before;
# a clipboard without text pastes nothing and says so.
# Where each jump lands is marked by typing there; the cells are read from spreadview's list
# of cells at its end. The workbook is written with python3-xlwt. The screen is kept as
# spreadview-keys.png in OUTDIR.
# Usage: SpreadViewKeysXInput.sh SPREADVIEW OUTDIR
sheet_test=keys
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/keys.xls

# Column A: 1 to 5, a gap, 9 in A9; row 1: A1 to D1 filled; the sheet has rows to 200 and
# columns to Z.
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
for r in range(5):
    sheet.write(r, 0, r + 1)
sheet.write(8, 0, 9)
for c in range(1, 4):
    sheet.write(0, c, "h%d" % c)
book.save(sys.argv[1])
PY

open_sheet "$book"
# Down column A: the run's end (A5), the next filled cell (A9), the sheet's last row.
xdotool key ctrl+Home ctrl+Down ctrl+Down ctrl+Down
typein bottom
typein below
# Down past the last row adds rows as Enter does: A203 to A205.
xdotool key Down Down Down
typein arrowed
# Up from A9 to the end of the run above it, A5.
xdotool key ctrl+Home ctrl+Down ctrl+Down ctrl+Up
typein five
# Along row 1: the run's end (D1), then the sheet's last column; back left to D1's run from
# the empty cells between.
xdotool key ctrl+Home ctrl+Right ctrl+Right
typein edge
xdotool type --delay 40 right; xdotool key Tab
typein past
xdotool key ctrl+Home ctrl+Right Right Right ctrl+Left
typein back
# Right past the last column (AA, which Tab added) adds one: AB1.
xdotool key ctrl+Home ctrl+Right ctrl+Right Right Right
typein far
# F5: x, Shift+Enter goes up to F4, y and Enter down again to F5.
xdotool key ctrl+Home Right Right Right Right Right Down Down Down Down
xdotool type --delay 40 x; xdotool key shift+Return
typein y
typein z
# Enter and Shift+Enter on cells not being typed in move as they do ending an entry: F7, F8, F9, F8.
xdotool key Return Return Return shift+Return
typein w
# Shift+Ctrl+Down selects from G1 to the end of its run, G3; Delete clears the three, G5 stays.
xdotool key ctrl+Home Right Right Right Right Right Right
typein g1; typein g2; typein g3
xdotool key Down
typein g5
drawn xdotool key ctrl+Home Right Right Right Right Right Right shift+ctrl+Down Delete
# Ctrl+C copies A1:B1 as the tab-separated text another program reads.
xdotool key ctrl+Home shift+Right ctrl+c
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$(printf '1\th1')" ]; }
wait_until "$patience" copied || fail "Ctrl+C on A1:B1 put \"$(xclip -o -selection clipboard 2>/dev/null)\" on the clipboard"
# A clipboard holding no text (a picture) pastes nothing, and says so.
printf '\211PNG\r\n' | xclip -selection clipboard -t image/png
xdotool key ctrl+v
box spreadview Return no-text
# Another program's text pasted: by Ctrl+V into I1 and J1, by Edit > Paste into I2 and J2, which
# Ctrl+Z takes back in one step; Ctrl+X on I1 and Ctrl+V on K1 move p1 there.
printf 'p1\tp2' | xclip -selection clipboard
xdotool key ctrl+Home Right Right Right Right Right Right Right Right ctrl+v Down
menu e p
xdotool key ctrl+z Up ctrl+x Right Right ctrl+v
# Cells cut and pasted move: 5 typed in L1 and =L1*2 in M1; Ctrl+X on L1, Ctrl+V on L3, and M1
# reads L3. M1 copied goes to other programs as its formula (text) and its result (HTML table);
# pasted into N1:N3 it fills the three, each reading its own row.
xdotool key ctrl+Home Right Right Right Right Right Right Right Right Right Right Right
typein 5
xdotool key Up Right
typein "=L1*2"
xdotool key Up Left ctrl+x Down Down ctrl+v Up Up Right ctrl+c
formula_copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "=L3*2" ]; }
wait_until "$patience" formula_copied || fail "Ctrl+C on M1 put \"$(xclip -o -selection clipboard 2>/dev/null)\" on the clipboard"
xclip -o -selection clipboard -t text/html 2>/dev/null | grep -q "<td>10</td>" ||
  fail "the HTML table of M1 is not its result: $(xclip -o -selection clipboard -t text/html 2>/dev/null)"
xdotool key Right shift+Down shift+Down ctrl+v
# A formula copied here is pasted reading the cells as far from it as its own read (Q1's =P1*2
# into Q3 reads P3); the same text copied by another program is pasted as that program gave it,
# as is another program's 5 and =P1*2 pasted into P6 and Q6: both read P1 (7), and Undo and Redo
# bring back the same. The clipboard's owner tells the two copies apart, even when alike.
xdotool key ctrl+Home Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
typein 7
xdotool key Up Right
typein "=P1*2"
xdotool key Up ctrl+c
own_copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "=P1*2" ]; }
wait_until "$patience" own_copied || fail "Ctrl+C on Q1 put \"$(xclip -o -selection clipboard 2>/dev/null)\" on the clipboard"
xdotool key Down Down ctrl+v
printf '=P1*2' | xclip -selection clipboard
xdotool key Down Down Down Down Down ctrl+v
printf '5\t=P1*2' | xclip -selection clipboard
xdotool key Up Up Left ctrl+v ctrl+z ctrl+y
grab_screen "$out/spreadview-keys.png"
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^A200	bottom	" "$cells" || fail "Ctrl+Down did not reach A5, A9 and the last row in turn"
grep -q "^A201	below	" "$cells" || fail "Enter on the last row did not add a row below"
grep -q "^A205	arrowed	" "$cells" || fail "Down on the last row did not add a row below"
grep -q "^AB1	far	" "$cells" || fail "Right in the last column did not add a column"
grep -q "^AA2	past	" "$cells" || fail "Tab in the last column did not add a column to its right"
grep -q "^B1	h1	" "$cells" || fail "a value went round to the sheet's first cells"
grep -q "^A5	five	" "$cells" || fail "Ctrl+Up from A9 did not land on A5"
grep -q "^Z1	edge	" "$cells" || fail "Ctrl+Right did not reach D1 and then the last column"
grep -q "^D1	back	" "$cells" || fail "Ctrl+Left from F1 did not land on D1"
grep -q "^F5	z	" "$cells" || fail "Enter after Shift+Enter did not come back down to F5"
grep -q "^F4	y	" "$cells" || fail "Shift+Enter did not move up to F4"
grep -q "^G[123]	" "$cells" && fail "Shift+Ctrl+Down did not select G1 to G3"
grep -q "^G5	g5	" "$cells" || fail "Shift+Ctrl+Down selected past the end of the run"
grep -q "^F8	w	" "$cells" || fail "Enter on a cell not typed in did not move down"
grep -q "^I[12]	" "$cells" && fail "Ctrl+X did not take I1, or Ctrl+Z did not take back the paste into I2"
grep -q "^J1	p2	" "$cells" || fail "Ctrl+V did not paste the text another program copied into I1 and J1"
grep -q "^J2	" "$cells" && fail "Ctrl+Z did not take back the paste into I2 and J2 in one step"
grep -q "^K1	p1	" "$cells" || fail "Ctrl+X and Ctrl+V did not move I1 to K1"
grep -q "^L3	5	" "$cells" || fail "Ctrl+X and Ctrl+V did not move L1 to L3"
grep -q "^M1	=L3\*2	10$" "$cells" || fail "the formula reading the moved cell does not follow it to L3"
grep -q "^N3	=M5\*2	" "$cells" || fail "one copied cell pasted into N1:N3 did not fill all three"
grep -q "^Q3	=P3\*2	0$" "$cells" || fail "Q1's =P1*2 copied here and pasted into Q3 does not read P3"
grep -q "^Q8	=P1\*2	14$" "$cells" || fail "another program's =P1*2 pasted into Q8 was moved as if copied from Q1 here"
grep -q "^Q6	=P1\*2	14$" "$cells" || fail "another program's 5 and =P1*2 pasted into P6 were moved, or Undo and Redo changed them"
exit 0
