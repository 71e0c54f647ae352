#!/bin/sh
# What spreadview keeps of a workbook's stored values, with real X input (xdotool): a workbook
# whose formulas this program does not compute (written by another spreadsheet program) shows
# the values it stored; the hint over one says it is the workbook's value, not computed here, and
# goes when the pointer leaves the window; a value typed, cut, pasted and the move taken back
# and done again leaves those formulas their stored values (read back by python3-xlrd after a
# save); a tab switch keeps them; a pasted block ends selected (Ctrl+C
# copies it whole again); a formula the workbook cannot hold is saved as its text, not centred as
# its error was shown. The opening's and the save's boxes name the sheet quoted, as formulas write
# it ('lo-unread-formulas'!B2); they are looked at in spreadview-stored-opened.png and
# spreadview-stored-saved.png in OUTDIR.
# Usage: SpreadViewStoredXInput.sh SPREADVIEW OUTDIR
sheet_test=stored
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/stored.xls
cp "$(dirname "$0")/../../../spreadsheet/tests/data/bridge/lo-unread-formulas.xls" "$book"

open_sheet "$book"
box spreadview Return opened
hint_says() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
xdotool mousemove --window "$win" $B "$(row 2)"
wait_until "$patience" hint_says "^12.3: the value the workbook stored" ||
  fail "no hint over B2 saying 12.3 is the value the workbook stored"
grab_screen "$out/spreadview-stored-hint.png"
# The pointer leaves the window: the hint goes with it.
window_rect "$win"
xdotool mousemove $((rx + rw + 40)) $((ry + rh + 40))
wait_until "$patience" eval '! hint_says "^12.3: the value"' || fail "the hint stays after the pointer left the window"

# A2 typed, moved down a row and back by Undo, then again by Redo: B2 and C2 follow A2 and keep
# the values the workbook stored throughout.
xdotool key ctrl+Home Down; typein "20"
xdotool key Up ctrl+x Down ctrl+v
menu e u
menu e r
menu e u
# A tab switch and back keeps them too.
menu s a
xdotool key ctrl+Prior
# A 2x2 block copied and pasted at E5 ends selected: copied again, both its rows come.
xdotool key ctrl+Home shift+Down shift+Right ctrl+c
xdotool key ctrl+Home; for step in 1 2 3 4; do xdotool key Right; done; xdotool key Down Down Down Down ctrl+v
again=$(copied_text xdotool key ctrl+c) || fail "Ctrl+C after the paste copied nothing"
[ "$(printf '%s\n' "$again" | grep -c .)" = 2 ] || fail "the pasted block is not selected whole: Ctrl+C copied \"$again\""
grab_window "$out/spreadview-stored-pasted.png"
# A formula the workbook cannot hold, shown as an error in the middle of its cell, is saved as its
# text with the general alignment: opened again it stands where a text stands.
xdotool key ctrl+Home; for step in 1 2 3 4 5 6; do xdotool key Right; done; typein "=1 § 2"
xdotool key ctrl+s
box spreadview Return saved
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
/usr/bin/python3 - "$book" <<'PY' || fail "the saved workbook lost a stored value, or an error's text stands centred (xlrd above)"
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = book.sheet_by_index(0)
cells = [(s.cell(1, c).ctype, s.cell(1, c).value) for c in range(3)]
text = s.cell(0, 6)
aligned = book.xf_list[text.xf_index].alignment.hor_align
print(cells, text.value, aligned)
assert cells == [(2, 20.0), (2, 12.3), (2, 0.0)], cells
assert text.value == "=1 § 2" and aligned == 0, (text.value, aligned)
PY
echo "screens: $out/spreadview-stored-*.png"
