#!/bin/sh
# A CSV file in gridview --filter, by real X input (xdotool): the headings are fitted with room
# for their filter buttons ("Amount" shows whole, as without the buttons, not cut to "Amo…"), and
# Save As .xls writes notes that begin with "=" as the texts they are, telling of no formulas:
# the window goes on taking keys (a copy) and no box shows.
# The screen with the filter buttons is kept as gridview-csvnotes.png.
# Usage: GridViewCsvNotesXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/gridview-csvnotes
rm -rf "$work"
mkdir -p "$work"
csv=$work/notes.csv
printf 'Amount,Note\n12.5,=see above\n3,= 7 more\n' > "$csv"
# heading_ink: the dark pixels of the Amount heading's text, left of where a filter button stands.
heading_ink() {
  xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut 66 23 44 14 | ppmhist -noheader |
    awk '$1 < 100 && $2 < 100 && $3 < 100 { dark += $5 } END { print dark + 0 }'
}
start_window "gridview - $csv" "$gridview" "$csv"
settled
whole=$(heading_ink)
kill "$pid"
wait "$pid" 2>/dev/null
start_window "gridview - $csv" "$gridview" "$csv" --filter
settled
focus_window
grab_window "$out/gridview-csvnotes.png"
[ "$(heading_ink)" -ge $((whole - 5)) ] ||
  { echo "with filter buttons the heading Amount is cut: $(heading_ink) dark pixels, $whole without them"; exit 1; }

choose_menu f a
file_dialog "Save As" "$work/notes.xls"
wait_until "$patience" test -s "$work/notes.xls" || { echo "Save As did not write notes.xls"; exit 1; }
copied=$(copied_text xdotool key ctrl+c) || { echo "after Save As the window took no keys: a box stands in the way"; exit 1; }
[ "$copied" = "12.5" ] || { echo "Ctrl+C after Save As copied \"$copied\""; exit 1; }
no_window_titled gridview || { echo "Save As of the notes told of something"; exit 1; }
echo "screen: $out/gridview-csvnotes.png"
