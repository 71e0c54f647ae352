#!/bin/sh
# A merged area of gridview --demo clicked by the real X pointer off its first cell (a range
# selection makes that covered cell current) shows the focus frame around the whole area, where
# the area looked as any other cell's before. The screens are kept as gridview-mergedfocus-*.png.
# Usage: GridViewMergedFocusXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "gridview - demo" "$gridview" --demo
# The demo's merged area "merged area" spans the Note and Amount columns of rows 5 to 7, at
# (288, 148) to (501, 213) in the window; the pointer rests beyond the cells after each click.
area() { pngtopnm "$1" | pnmcut 286 146 220 70 | md5sum; }
# Avery's cell is current: the area shows no frame.
click_for_keys 60 52
xdotool mousemove --window "$win" 700 400
settled
grab_window "$out/gridview-mergedfocus-elsewhere.png"
# The area's Amount column in its last row.
drawn xdotool mousemove --window "$win" 470 200 click 1 mousemove --window "$win" 700 400
grab_window "$out/gridview-mergedfocus-off.png"
[ "$(area "$out/gridview-mergedfocus-off.png")" != "$(area "$out/gridview-mergedfocus-elsewhere.png")" ] ||
  { echo "the merged area clicked off its first cell shows no focus frame"; exit 1; }
echo "screens: $out/gridview-mergedfocus-elsewhere.png $out/gridview-mergedfocus-off.png"
