#!/bin/sh
# Drives gridview --moves with the real X pointer (xdotool): a click on the node glyph of row 1
# folds its three rows away and a second one brings them back; a click on the third item of a
# radio group picks it; the "Name" header dragged over to "Count" shows the red drop arrows at
# Count's right edge while it moves, and the column lands there, after OnColumnMove was fired
# for the move steps. The window's title reports what the grid answered; the screens are kept
# as gridview-moves-*.png for a person to look at.
# Usage: GridViewMovesXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
start_window "gridview - moves" "$gridview" --moves
# Columns are 100 pixels wide (the last 200) and rows 24 high, each followed by a 1-pixel line:
# column c spans x 101c..101c+99, row r y 25r..25r+23. Clicks wait out the double-click time.
grab_window "$out/gridview-moves-start.png"
# The node glyph sits at the left of column 0 of row 1.
click 8 37
expect_title "node 1 folded, 6 rows" "the click on the node glyph"
grab_window "$out/gridview-moves-folded.png"
click 8 37
expect_title "node 1 unfolded, 9 rows" "the second click on the node glyph"
# The radio group of row 5: low, mid and high side by side from the cell's left edge.
click $((404 + 90)) $((125 + 12))
expect_title "row 5 high" "the click on the third item of row 5's radio group"
grab_window "$out/gridview-moves-radio.png"
# "Name" (column 1) dragged by its header onto "Count" (column 3).
xdotool mousemove --window "$win" 151 $((12 + menu_bar)) mousedown 1
for x in 160 200 250 300 340 353; do
  xdotool mousemove --window "$win" "$x" $((12 + menu_bar))
done
window_origin
# red_arrows FILE: the left and right x and the count of the red arrow pixels on the screen, or "none".
red_arrows() { pngtopnm "$1" | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts, pos = [], 0
while len(parts) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    if data[pos:pos + 1] == b"#":
        pos = data.index(b"\n", pos)
        continue
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    parts.append(data[pos:end]); pos = end
w, h = int(parts[1]), int(parts[2]); pos += 1
xs = [i // 3 % w for i in range(0, w * h * 3, 3) if data[pos + i] > 200 and data[pos + i + 1] < 60 and data[pos + i + 2] < 60]
print(min(xs), max(xs), len(xs)) if xs else print("none")'; }
# arrows_at_count: the screen shows the red arrows of the moving header, their middle (x, in the
# window) at Count's right edge: 101 * 3 + 100.
arrows_at_count() {
  grab_screen "$out/gridview-moves-dragging.png"
  arrows=$(red_arrows "$out/gridview-moves-dragging.png")
  [ "$arrows" != "none" ] || return 1
  set -- $arrows
  middle=$(( ($1 + $2) / 2 - wx ))
  [ "$middle" -ge 399 ] && [ "$middle" -le 407 ]
}
arrows_at_count_shown=yes
wait_until "$patience" arrows_at_count || arrows_at_count_shown=no
echo "red arrow pixels (left right count): $arrows"
[ "$arrows" != "none" ] || { echo "no drop arrows were shown while the header moved"; exit 1; }
[ "$arrows_at_count_shown" = yes ] || { echo "the arrows stood at x $middle, not at Count's right edge (403)"; exit 1; }
xdotool mouseup 1
# The move is a change of the grid: the title marks it before the answer.
dropped() { title | grep -Eq '^gridview - moves \*: column 1 to 3 after [1-9][0-9]* move steps$'; }
wait_until "$patience" dropped || { echo "after the drop on Count the title reads \"$(title)\""; exit 1; }
grab_window "$out/gridview-moves-dropped.png"
echo "screens: $out/gridview-moves-start.png $out/gridview-moves-folded.png $out/gridview-moves-radio.png" \
  "$out/gridview-moves-dragging.png $out/gridview-moves-dropped.png"
