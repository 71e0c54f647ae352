#!/bin/sh
# Formulas typed into spreadview with real X input (xdotool) give what formulacalc gives for the
# same cells. CHOOSE gives the number chosen, or #VALUE! where the value chosen is a text ("ok",
# a cell holding Income), its hint saying why, and never a 0 that no formula computed; a percent
# sign that no operand follows (=A2*10%) is a percent, as in a workbook. The screen with the hint
# is kept as spreadview-typed-hint.png in OUTDIR.
# Usage: SpreadViewTypedFormulasXInput.sh SPREADVIEW OUTDIR FORMULACALC
sheet_test=typed
. "$(dirname "$0")/SpreadViewSheet.sh"
formulacalc=$3
# Column A: two inputs, each choice, then percents.
texts='Income
7
=CHOOSE(0;"ok";"over")
=CHOOSE(0;A1;A2)
=CHOOSE(1;A1;A2)
=CHOOSE(0;"5";A1)
=CHOOSE(A2;10;20)
=A2*10%
=A2*10%+1'
open_sheet
cell $A "$(row 1)"
echo "$texts" | while IFS= read -r text; do typein "$text"; done
hint_says() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
xdotool mousemove --window "$win" $A "$(row 4)"
wait_until "$patience" hint_says "^#VALUE! Invalid value: a text where a number is needed" ||
  fail "no hint saying why =CHOOSE(0;A1;A2) is #VALUE!"
grab_screen "$out/spreadview-typed-hint.png"
xdotool mousemove --window "$win" $A 300
menu f x
asked() { [ -n "$(xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null)" ]; }
wait_until "$patience" asked || fail "leaving with unsaved changes did not ask"
focus_window "$(xdotool search --onlyvisible --name "^Unsaved changes$" | head -1)"
xdotool key alt+d
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

# The same cells computed by formulacalc: each field quoted, with a second empty one so that the
# file is read with commas between fields.
echo "$texts" | sed 's/"/""/g; s/^/"/; s/$/",/' > "$work/typed.csv"
"$formulacalc" "$work/typed.csv" > "$work/typed-results.csv" 2> "$work/typed-errors.txt"
[ $? -eq 3 ] || fail "formulacalc does not say that formulas failed: $(cat "$work/typed-errors.txt")"
shown=$(for k in 3 4 5 6 7 8 9; do grep "^A$k	" "$cells" | cut -f3; done | tr '\n' ' ')
computed=$(sed -n '3,9p' "$work/typed-results.csv" | cut -d, -f1 | tr '\n' ' ')
[ "$shown" = '#VALUE! #VALUE! 7 5 20 0.7 1.7 ' ] || fail "spreadview shows $shown for the choices and percents"
[ "$computed" = "$shown" ] || fail "formulacalc gives $computed where spreadview shows $shown"
exit 0
