#!/bin/sh
# The menu bar by the real X pointer and keys (xdotool): with the File menu open (Alt+F), the
# pointer moved along the bar onto the Edit title opens Edit's menu in place of File's, below its
# title, and it shows Edit's items: Down and Enter there run its first item (Undo), not File's
# (Open). The screen with Edit's menu is kept as gridview-menubar.png.
# Usage: GridViewMenuBarXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-menubar.csv
printf 'Name,City\npear,Lisbon\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
xdotool windowmove --sync "$win" 0 0
focus_window
# A typed cell gives Undo something to take back.
xdotool type --delay 30 "fig"
xdotool key Return
wait_for 'xdotool getwindowname "$win" | grep -q " \*$"' || { echo "the typed cell did not mark the grid changed"; exit 1; }
xdotool mousemove --window "$win" 5 10
open_menu f
file_menu=$menu
window_rect "$file_menu"
file_left=$rx
# The pointer goes along the bar, right of File's title, until another menu shows.
for x in 30 40 50 60 70 80; do
  xdotool mousemove --window "$win" "$x" 10
  wait_until 2 sh -c "! xwininfo -id $file_menu 2>/dev/null | grep -q 'Map State: IsViewable'" && break
done
xwininfo -id "$file_menu" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "File's menu stays open with the pointer on Edit"; exit 1; }
wait_for 'menu=$(new_window "$menu_windows_before"); [ -n "$menu" ] && window_painted "$menu"' || { echo "no menu opened for Edit"; exit 1; }
window_rect "$menu"
[ "$rx" -gt "$file_left" ] || { echo "the menu shown is not below Edit: at $rx, File's at $file_left"; exit 1; }
grab_screen "$out/gridview-menubar.png"
xdotool key Down Return
wait_for '! xdotool getwindowname "$win" | grep -q " \*$"' || { echo "Down and Enter in Edit's menu did not undo the typed cell"; exit 1; }
echo "screen: $out/gridview-menubar.png"
