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
# spreadview-stored-saved.png in OUTDIR. Values typed into a workbook's time and date cells are
# saved as the numbers the cells' formats read in them, in those formats
# (spreadview-stored-times.png).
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

# Values typed into a workbook's time and date cells are read as the cells show them, shown in the
# cells' formats and saved as those numbers in them: fifty hours in [h]:mm, a time in hh:mm, a
# day-first date in dd/mm/yyyy, minutes and seconds with a tenth in mm:ss.0, a number in 0.00, a
# negative duration in [h]:mm, which F2 edits as it shows (read back by xlrd).
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
book=$work/times.xls
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Times")
for row, (value, form) in enumerate([(26.25 / 24, "[h]:mm"), (8.5 / 24, "hh:mm"), (45000, "dd/mm/yyyy"),
                                     (83.5 / 86400, "mm:ss.0"), (3.25, "0.00"),
                                     (26.25 / 24, "[h]:mm")]):
    sheet.write(row, 0, value, xlwt.easyxf(num_format_str=form))
book.save(sys.argv[1])
PY
open_sheet "$book"
row=0
for typed in "50:30" "9:05" "3/4/2025" "2:03.7" "42" "-1:30"; do
  xdotool key ctrl+Home
  step=0; while [ $step -lt $row ]; do xdotool key Down; step=$((step + 1)); done
  # xdotool would take a leading minus for an option of its own.
  case $typed in -*) xdotool key minus; typein "${typed#-}" ;; *) typein "$typed" ;; esac
  row=$((row + 1))
done
wait_until "$patience" window_titled "spreadview - $book \*" || fail "the typed times marked no change"
grab_screen "$out/spreadview-stored-times.png"
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the typed times"
saved=$(first_column_kinds "$book" 6)
[ "$saved" = "$(printf '3 2.1041666667 [h]:mm\n3 0.3784722222 hh:mm\n3 45750.0000000000 dd/mm/yyyy\n3 0.0014317130 mm:ss.0\n2 42.0000000000 0.00\n3 -0.0625000000 [h]:mm')" ] ||
  fail "the typed times were saved as (type, value, format): $saved"
# The negative duration is edited as it shows, as the positive one is.
xdotool key ctrl+Home Down Down Down Down Down
edited=$(copied_text xdotool key F2 shift+Home ctrl+c) || fail "F2 and Ctrl+C over the negative duration copied nothing"
xdotool key Escape
[ "$edited" = "-1:30:00" ] || fail "F2 over -1:30 typed into an [h]:mm cell edits \"$edited\""
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
# The cell holds 3 April as a text every reading takes; it shows as 03/04/2025.
grep -q "^A3	2025-04-03	" "$cells" || fail "3/4/2025 typed into a dd/mm/yyyy cell does not hold 3 April"
echo "screens: $out/spreadview-stored-*.png"
