#!/bin/sh
# Drives gridview --balloon with the real X pointer (xdotool): the pointer resting on a cell
# brings up a balloon with the cell's text below it, and moving off the cells takes it away; a
# cell with a balloon of its own shows that balloon's title, text and icon. Each balloon must read
# as a person sees it under a window manager: dark text on the tip colour inside its rectangle.
# The screens are kept as gridview-balloon-none.png, gridview-balloon-shown.png and
# gridview-balloon-gone.png and gridview-balloon-own.png (the whole screen) for a person to look at.
# Usage: GridViewBalloonXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window_manager
csv=$out/gridview-balloon.csv
printf 'Name,City\npear,Lisbon\napple,"Oslo by the fjord"\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --balloon
screen() { grab_screen "$1"; }
balloons() { xdotool search --onlyvisible --name "" 2>/dev/null | wc -l; }
windows_before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
before=$(balloons)
# The tip colour (clInfoBk) as the screen holds it.
tip="255 255 225"
# balloon_reads SHOT WHAT: the balloon now up shows text on the tip colour in its upper (TOP) or
# lower (BOTTOM) half, one pixel inside its frame.
balloon_reads() {
  window_rect "$(new_window "$windows_before")"
  half=$(( (rh - 2) / 2 ))
  case $2 in
    top) reads_as_text "$1" $((rx + 1)) $((ry + 1)) $((rw - 2)) $half "$tip" ;;
    bottom) reads_as_text "$1" $((rx + 1)) $((ry + 1 + half)) $((rw - 2)) $half "$tip" ;;
  esac
}
# "City" of the second data row: x 130..193, y 46..67.
# The screen without a balloon is taken before the pointer reaches the cell: a screen grab
# while it rests there is a pointer grab, which the grid takes as the pointer leaving.
screen "$out/gridview-balloon-none.png"
xdotool mousemove --window "$win" 150 $((56 + menu_bar))
xdotool mousemove --window "$win" 151 $((57 + menu_bar))
shown() { [ "$(balloons)" -gt "$before" ]; }
wait_until "$patience" shown || { echo "no balloon appeared over the resting pointer"; exit 1; }
# The cell's text sits in the balloon's lower half, below its icon; a balloon just mapped may not
# have drawn it yet.
wait_for 'screen "$out/gridview-balloon-shown.png"; balloon_reads "$out/gridview-balloon-shown.png" bottom' ||
  { echo "the balloon over \"Oslo by the fjord\" shows no text on the tip colour"; exit 1; }
# Below the last row the pointer is on no cell.
xdotool mousemove --window "$win" 300 $((300 + menu_bar))
gone() { [ "$(balloons)" -eq "$before" ]; }
wait_until "$patience" gone || { echo "the balloon stayed after the pointer left the cells"; exit 1; }
screen "$out/gridview-balloon-gone.png"
# "Name" of the first data row holds a balloon of its own: its title, text and icon show,
# not the cell's text. x 65..128, y 24..45.
xdotool mousemove --window "$win" 90 $((34 + menu_bar))
xdotool mousemove --window "$win" 91 $((35 + menu_bar))
wait_until "$patience" shown || { echo "no balloon appeared over the cell with a balloon"; exit 1; }
wait_for 'screen "$out/gridview-balloon-own.png"; balloon_reads "$out/gridview-balloon-own.png" bottom' || true
# Its title "Stock low" beside the icon, its text "Order more before Friday" below.
balloon_reads "$out/gridview-balloon-own.png" top || { echo "the cell's own balloon shows no title"; exit 1; }
balloon_reads "$out/gridview-balloon-own.png" bottom || { echo "the cell's own balloon shows no text"; exit 1; }
echo "screens: $out/gridview-balloon-none.png $out/gridview-balloon-shown.png $out/gridview-balloon-gone.png" \
  "$out/gridview-balloon-own.png"
