#!/bin/sh
# gridview's Edit menu opened by real X keys (Alt+E): Undo and Redo are greyed while there is no
# step to take and come alive as the history grows (a typed cell, Ctrl+Z); Cut, Copy, Paste and
# Delete name their keys at the right, and the Delete key empties a cell as the item does. The screens are kept as gridview-editmenu-<step>.png for a person
# to look at.
# Usage: GridViewEditMenuXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-editmenu.csv
printf 'Name\nAvery\nBlake\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
# ink FILE X Y W H: how many pixels of the rectangle are nearly black (menu text; greyed text is lighter).
ink() { pngtopnm "$1" | pnmcut "$2" "$3" "$4" "$5" | ppmhist -noheader | awk '$1 < 60 && $2 < 60 && $3 < 60 { n += $5 } END { print n + 0 }'; }
# open_menu STEP: Alt+E, and sets mx, my, mw to the menu's place and width and shot to its screen.
open_menu() {
  before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
  xdotool key alt+e
  wait_until "$patience" sh -c "[ -n \"\$(xdotool search --onlyvisible --name '' | grep -vxF '$before')\" ]" ||
    { echo "Alt+E opened no menu"; exit 1; }
  menu=$(new_window "$before")
  window_rect "$menu"
  mx=$rx my=$ry mw=$rw
  wait_for 'window_painted "$menu"' && settled "$menu" || { echo "the Edit menu is never drawn whole"; exit 1; }
  shot=$out/gridview-editmenu-$1.png
  grab_screen "$shot"
  xdotool key Escape
  wait_until "$patience" sh -c "! xdotool search --onlyvisible --name '' | grep -qx $menu" || true
}
# live Y: whether the item at Y below the menu's 3-pixel inset (19 pixels high: Undo at 0, Redo at
# 19, a line of 8, Cut, Copy, Paste) can be chosen: its text is black, or it is the highlighted one
# (white on the highlight colour); a greyed item has neither.
live() {
  pngtopnm "$shot" | pnmcut $((mx + 20)) $((my + 3 + $1)) 60 19 | ppmhist -noheader |
    awk '$1 < 60 && $2 < 60 && $3 < 60 { ink += $5 } $3 > $1 + 60 { lit += $5 } END { exit !(ink > 10 || lit > 200) }'
}
open_menu start
! live 0 || { echo "Undo is not greyed with nothing to undo: $shot"; exit 1; }
! live 19 || { echo "Redo is not greyed with nothing to redo: $shot"; exit 1; }
# (Cut, the first item that can be chosen, shows highlighted.)
for row in 1 2; do
  y=$((my + 3 + 46 + row * 19))
  [ "$(ink "$shot" $((mx + mw - 60)) $y 50 19)" -gt 10 ] || { echo "Copy or Paste names no key: $shot"; exit 1; }
done
xdotool type --delay 30 "EDITED"
drawn xdotool key Return
open_menu typed
live 0 || { echo "Undo is greyed after a typed cell: $shot"; exit 1; }
! live 19 || { echo "Redo is not greyed before an undo: $shot"; exit 1; }
drawn xdotool key ctrl+z
open_menu undone
! live 0 || { echo "Undo is not greyed with everything undone: $shot"; exit 1; }
live 19 || { echo "Redo is greyed after an undo: $shot"; exit 1; }
# Delete names its key beside its item too, and the key empties the current cell as the item does;
# Ctrl+Z brings the name back. In an open cell editor the key deletes a character only.
y=$((my + 3 + 46 + 3 * 19))
[ "$(ink "$shot" $((mx + mw - 60)) $y 50 19)" -gt 10 ] || { echo "Delete names no key: $shot"; exit 1; }
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r' | tr '\n' '/'; }
save_as_expected() {
  expected=$1
  xdotool key ctrl+s
  wait_for '[ "$(saved)" = "$expected" ]' || { echo "after $2 the file holds $(saved), not $1"; exit 1; }
}
drawn xdotool key Delete
save_as_expected "Name//Blake/" "Delete on Avery"
drawn xdotool key ctrl+z
save_as_expected "Name/Avery/Blake/" "Ctrl+Z after Delete"
drawn xdotool key F2 Home Delete Return
save_as_expected "Name/very/Blake/" "Delete in the cell editor"
echo "screens: $out/gridview-editmenu-*.png"
