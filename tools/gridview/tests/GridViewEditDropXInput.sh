#!/bin/sh
# Drags text with the real X pointer (xdotool) from the typed edit of the drop-down example
# program into gridview, another program: the selected word lands in the cell under the
# pointer, as Ctrl+S then shows. The screens are kept as gridview-editdrop-source.png and
# gridview-editdrop-grid.png for a person to look at.
# Usage: GridViewEditDropXInput.sh GRIDVIEW DROPDOWNDEMO OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
demo=$2
out=$3
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-editdrop.csv
printf 'B,C\n,\n,\n,\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --drag
grid=$win
gridpid=$pid
start_window "Drop-down" "$demo"
demowin=$win
trap 'kill $gridpid $pid 2>/dev/null' EXIT
xdotool windowmove "$demowin" 0 0
xdotool windowmove "$grid" 0 420
wait_for 'window_rect "$demowin"; [ "$ry" = 0 ] && window_rect "$grid" && [ "$ry" = 420 ]' || { echo "the windows were not moved apart"; exit 1; }
# The town edit (below its label) gets a word, selected from the keyboard.
win=$demowin
focus_window "$demowin"
xdotool mousemove --window "$demowin" 100 106 click 1
xdotool type --delay 30 Quarry
drawn xdotool key shift+Home
grab_window "$out/gridview-editdrop-source.png"
# A press on the selection, then moves with the button held over the grid's cell B2.
# Nothing marks the end of the double-click time since the click into the edit; a press sooner
# would be a double click.
sleep 0.8
# The grid draws its drop mark once it has answered the drag, and the release there drops.
xdotool mousemove --window "$demowin" 40 106 mousedown 1
for step in 8 20 60; do
  xdotool mousemove --window "$demowin" $((40 + step)) 106
done
grid_before=$(window_picture "$grid")
for step in 3 2 1 0; do
  xdotool mousemove --window "$grid" $((96 + step * 6)) $((44 + menu_bar))
done
redrawn_since "$grid_before" "$grid" || { echo "the grid showed no drop mark"; exit 1; }
xdotool mouseup 1
win=$grid
# The dropped text reaches the grid from the other program after the release: then it marks the change.
wait_until "$patience" sh -c "xdotool getwindowname '$grid' | grep -q ' \*\$'" || { echo "the drop changed nothing in the grid"; exit 1; }
focus_window "$grid"
xdotool key --window "$grid" ctrl+s
saved_is() { [ "$(sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r')" = "$1" ]; }
wait_until "$patience" saved_is 'B,C
,
Quarry,
,' || { echo "the dragged text did not arrive in the grid:"; cat "$csv"; exit 1; }
grab_window "$out/gridview-editdrop-grid.png"
echo "screens: $out/gridview-editdrop-source.png $out/gridview-editdrop-grid.png"
