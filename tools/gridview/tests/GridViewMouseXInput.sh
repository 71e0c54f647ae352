#!/bin/sh
# Drives gridview's headers with the real X pointer (xdotool): a click on the "Name" header sorts
# the rows, capitals among the small letters (Ctrl+S then writes them in their new order), its mark
# on light blue rather than a warning sign's yellow, a drag on that header's right border
# widens the column, a Shift+click on "City" sorts by name and then city, and the pointer resting on
# a city cut off by its cell shows the whole text in a hint, read as dark text on the tip colour. The screens are kept as
# gridview-mouse-before.png, gridview-mouse-sorted.png, gridview-mouse-sizing.png, gridview-mouse-sized.png,
# gridview-mouse-two-columns.png and gridview-mouse-hint.png (the whole screen) for a person to look at.
# Usage: GridViewMouseXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window_manager
csv=$out/gridview-mouse.csv
printf 'Name,City\nPear,Lisbon\napple,Oslo\nfig,Quito\napple,Amsterdam by its canals and the many bridges over the water of its old town\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
# The saved text without the byte-order mark and CRs the grid's CSV writer puts in.
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# expect_saved MESSAGE EXPECTED: Ctrl+S, then the file must read EXPECTED.
expect_saved() {
  xdotool key ctrl+s
  wanted=$2
  wait_for '[ "$(saved)" = "$wanted" ]' && return
  echo "$1:"; cat "$csv"; exit 1
}
grab_window "$out/gridview-mouse-before.png"
# Columns are 64 pixels wide with a 1-pixel line: "Name" spans x 65..128 of the 22-pixel header row.
drawn xdotool mousemove --window "$win" 96 $((10 + menu_bar)) click 1
grab_window "$out/gridview-mouse-sorted.png"
# The sort mark reads as one, not as a warning sign: no yellow in the header, the mark on the
# light blue of a selection (166 202 240).
header_colour() { pngtopnm "$out/gridview-mouse-sorted.png" | pnmcut 65 $menu_bar 64 22 | ppmhist -noheader | awk -v rgb="$1" '($1 " " $2 " " $3) == rgb { found = 1 } END { exit !found }'; }
header_colour "255 255 0" && { echo "the sort mark of the Name header is drawn in a warning sign's yellow"; exit 1; }
header_colour "166 202 240" || { echo "the sort mark of the Name header is not drawn on light blue"; exit 1; }
expect_saved "a click on the Name header did not sort the rows" 'Name,City
apple,Oslo
apple,Amsterdam by its canals and the many bridges over the water of its old town
fig,Quito
Pear,Lisbon'
# While the button is held a dotted line shows where the border would drop.
drawn xdotool mousemove --window "$win" 129 $((10 + menu_bar)) mousedown 1 mousemove --window "$win" 160 $((10 + menu_bar))
grab_window "$out/gridview-mouse-sizing.png"
drawn xdotool mousemove --window "$win" 200 $((10 + menu_bar)) mouseup 1
grab_window "$out/gridview-mouse-sized.png"
if cmp -s "$out/gridview-mouse-sorted.png" "$out/gridview-mouse-sized.png"; then
  echo "the drag on the header border changed nothing on the screen"; exit 1
fi
# "Name" now ends at x 200, so "City" spans x 201..264.
drawn xdotool mousemove --window "$win" 232 $((10 + menu_bar)) keydown shift click 1 keyup shift
grab_window "$out/gridview-mouse-two-columns.png"
expect_saved "a Shift+click on the City header did not sort by name and city" 'Name,City
apple,Amsterdam by its canals and the many bridges over the water of its old town
apple,Oslo
fig,Quito
Pear,Lisbon'
# The pointer rests on the cut-off city of the first data row (y 23..44).
# The screen without a hint is taken before the pointer gets there: a screen grab while it
# rests on the cell is a pointer grab, which the grid takes as the pointer leaving.
grab_screen "$out/gridview-mouse-nohint.png"
windows_before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
windows() { xdotool search --onlyvisible --name "" 2>/dev/null | wc -l; }
before=$(windows)
xdotool mousemove --window "$win" 225 $((34 + menu_bar))
xdotool mousemove --window "$win" 226 $((35 + menu_bar))
hinted() { [ "$(windows)" -gt "$before" ]; }
wait_until "$patience" hinted || { echo "no hint appeared over the cut-off text"; exit 1; }
# The hint's text on the tip colour (clInfoBk), one pixel inside its frame, once the hint has drawn it.
window_rect "$(new_window "$windows_before")"
hint_reads() { grab_screen "$out/gridview-mouse-hint.png"; reads_as_text "$out/gridview-mouse-hint.png" $((rx + 1)) $((ry + 1)) $((rw - 2)) $((rh - 2)) "255 255 225"; }
wait_until "$patience" hint_reads || true
reads_as_text "$out/gridview-mouse-hint.png" $((rx + 1)) $((ry + 1)) $((rw - 2)) $((rh - 2)) "255 255 225" ||
  { echo "the hint over the cut-off city shows no text on the tip colour"; exit 1; }
echo "screens: $out/gridview-mouse-before.png $out/gridview-mouse-sorted.png $out/gridview-mouse-sized.png" \
  "$out/gridview-mouse-two-columns.png $out/gridview-mouse-hint.png"
