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
sleep 0.8
# The town edit (below its label) gets a word, selected from the keyboard.
win=$demowin
focus_window "$demowin"
sleep 0.5
xdotool mousemove --window "$demowin" 100 106 click 1
sleep 0.3
xdotool type --delay 30 Quarry
sleep 0.3
xdotool key shift+Home
sleep 0.3
grab_window "$out/gridview-editdrop-source.png"
# A press on the selection, then moves with the button held over the grid's cell B2.
xdotool mousemove --window "$demowin" 40 106 mousedown 1
sleep 0.2
for step in 8 20 60; do
  xdotool mousemove --window "$demowin" $((40 + step)) 106
  sleep 0.1
done
for step in 3 2 1 0; do
  xdotool mousemove --window "$grid" $((96 + step * 6)) $((44 + menu_bar))
  sleep 0.2
done
xdotool mouseup 1
sleep 0.5
win=$grid
focus_window "$grid"
xdotool key --window "$grid" ctrl+s
saved_is() { [ "$(sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r')" = "$1" ]; }
wait_until "$patience" saved_is 'B,C
,
Quarry,
,' || { echo "the dragged text did not arrive in the grid:"; cat "$csv"; exit 1; }
grab_window "$out/gridview-editdrop-grid.png"
echo "screens: $out/gridview-editdrop-source.png $out/gridview-editdrop-grid.png"
