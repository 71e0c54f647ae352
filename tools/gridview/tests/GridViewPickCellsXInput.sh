#!/bin/sh
# Drives gridview --demo --pickcells with the real X pointer (xdotool): a click picks Lisbon,
# Ctrl+click picks Quito and the Amount 12.50 as well, Oslo between them staying unpicked; a
# second Ctrl+click drops Quito, leaving the header row right of the last column
# as it was; a plain click on Avery starts over, and a Ctrl+click on Avery, the current cell, drops
# it without opening its editor. Each is read from the screen:
# a picked cell is drawn in the selection's colour, another one white. The screens are kept as
# gridview-pickcells-<step>.png for a person to look at.
# Usage: GridViewPickCellsXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
start_window "gridview - demo" "$gridview" --demo --pickcells
focus_window
# Points in the empty part of the cells (window coordinates): Lisbon and Oslo right of their
# names, Quito likewise, the Amount 12.50 left of its right-aligned number, Avery right of it.
lisbon="145 $((37 + menu_bar))" oslo="145 $((59 + menu_bar))" quito="145 $((81 + menu_bar))"
amount="452 $((37 + menu_bar))" avery="82 $((37 + menu_bar))" avery_text="48 $((37 + menu_bar))"
# press KEYS POINT: the left button at POINT with KEYS (ctrl, or none) held, and the window redrawn.
press() {
  if [ "$1" = none ]; then drawn xdotool mousemove --window "$win" $2 click 1
  else drawn xdotool mousemove --window "$win" $2 keydown "$1" click 1 keyup "$1"; fi
}
# expect STEP PICKED... -- UNPICKED...: the cells at the points named show picked or not.
expect() {
  step=$1
  shift
  grab_window "$out/gridview-pickcells-$step.png"
  picked=yes
  for name in "$@"; do
    [ "$name" = -- ] && { picked=no; continue; }
    eval "point=\$$name"
    if cell_is_white $point; then white=no; else white=yes; fi
    [ "$white" = "$picked" ] && continue
    [ $picked = yes ] && { echo "after $step, $name is not drawn picked"; exit 1; }
    echo "after $step, $name is drawn picked"; exit 1
  done
}
# header_strip PICTURE: the header row right of the last column (Rank ends at x 566), as a sum.
header_strip() { pngtopnm "$1" | pnmcut 570 $((3 + menu_bar)) 200 16 | md5sum; }
grab_window "$out/gridview-pickcells-start.png"
strip=$(header_strip "$out/gridview-pickcells-start.png")
press none "$lisbon"
expect lisbon lisbon -- oslo quito amount
press ctrl "$quito"
press ctrl "$amount"
expect ctrl-picks lisbon quito amount -- oslo avery
press ctrl "$quito"
expect dropped lisbon amount -- quito oslo
[ "$(header_strip "$out/gridview-pickcells-dropped.png")" = "$strip" ] ||
  { echo "after dropped, the header row right of the last column is drawn over"; exit 1; }
press none "$avery"
expect over avery -- lisbon amount quito
# A Ctrl+click on the current cell drops it and opens no editor (whose text would show selected,
# in the selection's colour).
press ctrl "$avery"
expect dropped-current -- avery avery_text lisbon
echo "screens: $out/gridview-pickcells-*.png"
