#!/bin/sh
# Drives gridview --dates with real X input (xdotool, keys only): a date typed whole over the Day
# cell's date after Ctrl+A is read whole. Over 12/11/2026, 2/29/2024 lands on 29 February 2024 (its
# day waits for the year typed after it) and Tab stores it; 2/29/2023 and 1/1/10000 are refused,
# marked red, Tab leaves the editor open, and Esc keeps the cell's date. Backspace takes back a
# digit: 2/2/21, Backspace, 019 stores 02/02/2019 (the column writes two-digit days and months). Ctrl+S writes the file after each step.
# The screens are kept as gridview-typeddate-<step>.png.
# Usage: GridViewTypedDateXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-typeddate.csv
printf 'When,Day\n3/5/2024 2:30 PM,12/11/2026\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --dates
shot() { grab_screen "$out/gridview-typeddate-$1.png"; }
keys() { xdotool key "$@"; }
focus_window
# The Day column begins at x 297 of the window; row 1 lies under File's menu bar.
menu_bar=20
day=330
row1=$((34 + menu_bar))
# marked_red: the Day cell's editor shows a field marked red.
marked_red() {
  xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut $((day - 40)) $((row1 - 8)) 140 16 | ppmhist -noheader |
    awk '$1 == 255 && $2 == 0 && $3 == 0 && $5 > 20 { found = 1 } END { exit !found }'
}
# The month, then the day 29 (which February 2026 lacks, and waits), then the year 2024.
edit "$day" "$row1" ctrl+Home Right
keys ctrl+a 2 slash 2 9 slash 2 0 2 4
shot leap-typed
keys Tab
save '^3/5/2024 2:30 PM,02/29/2024$' || fail "2/29/2024 typed over 12/11/2026 was not stored as typed"
shot leap-stored
# A day no year gives: refused, marked, and neither Tab nor the save takes another date.
refused() {
  edit "$day" "$row1" ctrl+Home Right
  keys ctrl+a "$@" Tab
  wait_for marked_red || { shot refused-"$1"; fail "the date typed ($*) was not marked refused"; }
  shot refused-"$1"
  keys Escape
  wait_for '! cell_is_white $day $row1' || fail "Esc did not close the refused date's editor"
  save '^3/5/2024 2:30 PM,02/29/2024$' || fail "a refused date ($*) changed the cell"
}
refused 2 slash 2 9 slash 2 0 2 3
refused 1 slash 1 slash 1 0 0 0 0
# Backspace takes back the last digit of the year typed.
edit "$day" "$row1" ctrl+Home Right
keys ctrl+a 2 slash 2 slash 2 1 BackSpace 0 1 9 Tab
save '^3/5/2024 2:30 PM,02/02/2019$' || fail "21, Backspace, 019 did not give the year 2019"
echo "screens: $out/gridview-typeddate-*.png"
