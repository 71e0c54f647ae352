#!/bin/sh
# A tab-separated file in gridview by the real X pointer and keys (xdotool): it opens by its tabs
# though its fields hold commas, a click on a heading sorts it with the empty cell last in either
# direction, and Ctrl+S writes it separated by tabs again. A number wider than its column shows
# "###", never cut. The screens are kept as gridview-tsv-opened.png and gridview-tsv-sorted.png.
# Usage: GridViewTsvXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-tsv.tsv
long=123456789012345678901234567890123456789012345678901234567890.5
printf 'Name\tTown\tLong\npear\tRome, Italy\t%s\n\tOslo\t1\napple\tLima, Peru\t2\n' "$long" > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
settled
grab_window "$out/gridview-tsv-opened.png"
# sorted_to WANTED: a click on the Name heading (after the row headers' 64 pixels, below the
# 20-pixel menu bar), then Ctrl+S; the file reads WANTED.
sorted_to() {
  xdotool mousemove --window "$win" 90 30 click 1
  xdotool mousemove --window "$win" 600 300
  unsaved=$(stat -c %i "$csv") wanted=$1
  xdotool key ctrl+s
  wait_for '[ "$(stat -c %i "$csv")" != "$unsaved" ] && [ "$(saved)" = "$wanted" ]' ||
    { echo "a click on Name did not sort to, and Ctrl+S did not write:"; echo "$wanted"; echo "the file holds:"; saved; exit 1; }
}
tab=$(printf '\t')
sorted_to "Name${tab}Town${tab}Long
apple${tab}Lima, Peru${tab}2
pear${tab}Rome, Italy${tab}$long
${tab}Oslo${tab}1"
sorted_to "Name${tab}Town${tab}Long
pear${tab}Rome, Italy${tab}$long
apple${tab}Lima, Peru${tab}2
${tab}Oslo${tab}1"
settled
grab_window "$out/gridview-tsv-sorted.png"
echo "screens: $out/gridview-tsv-opened.png $out/gridview-tsv-sorted.png"
