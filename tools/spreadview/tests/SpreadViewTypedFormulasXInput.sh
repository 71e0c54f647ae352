#!/bin/sh
# Formulas typed into spreadview with real X input (xdotool) give what formulacalc gives for the
# same cells. CHOOSE gives the number chosen, or #VALUE! where the value chosen is a text ("ok",
# a cell holding Income), its hint saying why, and never a 0 that no formula computed; a percent
# sign that no operand follows (=A2*10%) is a percent, as in a workbook. ROUND to a count of
# decimals rounds halves away from zero, as a workbook's ROUND does, and ROUND of one argument
# halves to even; saved (File > Save), the workbook holds what was shown (read by python3-xlrd),
# and a formula typed with commas between its arguments reads back so when opened again.
# A result shows as LibreOffice shows the same typed cells: a date plus one a date, a sum of times
# a duration, a product with a percentage a plain number, TODAY() a date, a date plus a time of
# day that day at that time.
# The screen with the hint is kept as spreadview-typed-hint.png in OUTDIR.
# Usage: SpreadViewTypedFormulasXInput.sh SPREADVIEW OUTDIR FORMULACALC
sheet_test=typed
. "$(dirname "$0")/SpreadViewSheet.sh"
formulacalc=$3
needs_python_xls
# Column A: two inputs, each choice, then percents and roundings, the last typed with a comma.
texts='Income
7
=CHOOSE(0;"ok";"over")
=CHOOSE(0;A1;A2)
=CHOOSE(1;A1;A2)
=CHOOSE(0;"5";A1)
=CHOOSE(A2;10;20)
=A2*10%
=A2*10%+1
=ROUND(A2*4.5-1;0)
=ROUND(A2/3;2)
=ROUND(A2*4.5-1)
=ROUND(A2*3,1)'
open_sheet
cell $A "$(row 1)"
echo "$texts" | while IFS= read -r text; do typein "$text"; done
# Column B: values as a person types them; column C: formulas over them.
cell $B "$(row 1)"
for text in 2026-12-14 9:00 16:30 17787.25 10%; do typein "$text"; done
cell $C "$(row 1)"
for text in "=B1+1" "=B2+B3" "=B4*B5" "=B5*B4" "=TODAY()" "=B1+B2" "=SUM(B2:B3)"; do typein "$text"; done
hint_says() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
xdotool mousemove --window "$win" $A "$(row 4)"
wait_until "$patience" hint_says "^#VALUE! Invalid value: a text where a number is needed" ||
  fail "no hint saying why =CHOOSE(0;A1;A2) is #VALUE!"
grab_screen "$out/spreadview-typed-hint.png"
xdotool mousemove --window "$win" $A 300
book=$work/typed.xls
menu f s
file_dialog "Save As" "$book"
# The save tells of the choices, which other programs compute otherwise.
box spreadview Return saved
wait_until "$patience" window_titled "spreadview - $book" || fail "File > Save did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

# The same cells computed by formulacalc: each field quoted, with a second empty one so that the
# file is read with commas between fields.
echo "$texts" | sed 's/"/""/g; s/^/"/; s/$/",/' > "$work/typed.csv"
"$formulacalc" "$work/typed.csv" > "$work/typed-results.csv" 2> "$work/typed-errors.txt"
[ $? -eq 3 ] || fail "formulacalc does not say that formulas failed: $(cat "$work/typed-errors.txt")"
shown=$(for k in 3 4 5 6 7 8 9 10 11 12; do grep "^A$k	" "$cells" | cut -f3; done | tr '\n' ' ')
computed=$(sed -n '3,12p' "$work/typed-results.csv" | cut -d, -f1 | tr '\n' ' ')
[ "$shown" = '#VALUE! #VALUE! 7 5 20 0.7 1.7 31 2.33 30 ' ] ||
  fail "spreadview shows $shown for the choices, percents and roundings"
[ "$computed" = "$shown" ] || fail "formulacalc gives $computed where spreadview shows $shown"
looks=$(for k in 1 2 3 4 5 6 7; do grep "^C$k	" "$cells" | cut -f3; done | tr '\n' '|')
expected="2026-12-15|25:30|1778.725|1778.725|$(date +%Y-%m-%d)|2026-12-14 9:00|25:30|"
[ "$looks" = "$expected" ] || fail "the results over typed values show as $looks, not $expected"
saved=$(/usr/bin/python3 -c "
import sys, xlrd
print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).col_values(0)[9:12])" "$book")
[ "$saved" = "[31.0, 2.33, 30.0]" ] || fail "the saved workbook holds $saved for the roundings shown as 31, 2.33 and 30"
# Opened again, the formula typed with a comma between its arguments reads as it was typed.
open_sheet "$book"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
grep -q '^A13	=ROUND(A2\*3,1)	21$' "$cells" || fail "=ROUND(A2*3,1) saved does not read back as typed"
exit 0
