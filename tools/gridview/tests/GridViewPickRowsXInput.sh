#!/bin/sh
# Drives gridview --pickrows with real X input (xdotool): a click picks a row and Ctrl+click one
# more; Ctrl+C puts exactly the picked rows on the clipboard, which another program (xclip) reads;
# Ctrl+V on another row pastes them there; Ctrl+X empties only the picked rows. Ctrl+S writes the
# file after each step. The screens are kept as gridview-pickrows-<step>.png.
# Usage: GridViewPickRowsXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-pickrows.csv
printf 'Name,Qty\na,1\nb,2\nc,3\nd,4\ne,5\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --pickrows
# save WHAT: Ctrl+S, then waits until the file is written anew (a save renames a new file over
# it) and holds WHAT (a fixed text of lines).
save() {
  unsaved=$(stat -c %i "$csv") wanted=$1
  xdotool key ctrl+s
  wait_for '[ "$(stat -c %i "$csv")" != "$unsaved" ] && [ "$(saved)" = "$wanted" ]'
}
shot() { grab_screen "$out/gridview-pickrows-$1.png"; }
# pick ROW: a click on the row's name picks it alone; ctrl_pick ROW picks it as well.
# Rows are 22 pixels high after a 1-pixel line, the names' column spans x 64..126.
name_x=94
pick() { drawn xdotool mousemove --window "$win" "$name_x" $((22 * $1 + 11 + menu_bar)) click 1; }
ctrl_pick() {
  drawn xdotool mousemove --window "$win" "$name_x" $((22 * $1 + 11 + menu_bar)) keydown ctrl click 1 keyup ctrl
}
focus_window

# Rows b and d picked; Ctrl+C gives another program those two rows, tab-separated.
pick 2
ctrl_pick 4
shot picked
copied=$(copied_text xdotool key ctrl+c) || fail "Ctrl+C put nothing on the clipboard"
[ "$copied" = "$(printf 'b\t2\nd\t4')" ] || fail "the clipboard holds \"$copied\", not the picked rows b and d"

# Pasted on row e: the two rows go there, the grid growing by one row.
pick 5
xdotool key ctrl+v
save "$(printf 'Name,Qty\na,1\nb,2\nc,3\nd,4\nb,2\nd,4')" || fail "Ctrl+V on row e did not paste rows b and d there"
shot pasted

# Rows a and c picked and cut: those two rows are emptied, every other row stays.
pick 1
ctrl_pick 3
cut=$(copied_text xdotool key ctrl+x) || fail "Ctrl+X put nothing on the clipboard"
[ "$cut" = "$(printf 'a\t1\nc\t3')" ] || fail "the clipboard holds \"$cut\" after the cut, not rows a and c"
save "$(printf 'Name,Qty\n,\nb,2\n,\nd,4\nb,2\nd,4')" || fail "Ctrl+X did not empty exactly the picked rows a and c"
shot cut
echo "screens: $out/gridview-pickrows-*.png"
