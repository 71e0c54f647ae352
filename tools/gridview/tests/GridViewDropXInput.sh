#!/bin/sh
# Drags between two gridview programs with the real X pointer (xdotool): a cell of one lands
# with its text at the cell under the pointer in the other (and leaves the first, as a move),
# then a header of the first dragged onto a header of the second brings its column's cells
# over, in the place of the column dropped on. A cell dropped on B's blank part, right of its
# last column, is refused quietly: no message, both grids as they were. The screens are kept as
# gridview-drop-source.png and gridview-drop-target.png for a person.
# Usage: GridViewDropXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
needs_display
a=$out/gridview-drop-a.csv
b=$out/gridview-drop-b.csv
printf 'Name,City\npear,Lisbon\napple,Oslo\nfig,Quito\n' > "$a"
printf 'B,C\n,\n,\n,\n' > "$b"
start_window "gridview - $a" "$gridview" "$a" --drag
src=$win
srcpid=$pid
start_window "gridview - $b" "$gridview" "$b" --drag
dst=$win
trap 'kill $srcpid $pid 2>/dev/null' EXIT
xdotool windowmove "$src" 0 0
xdotool windowmove "$dst" 640 0
wait_for 'window_rect "$src"; [ "$rx" = 0 ] && window_rect "$dst" && [ "$rx" = 640 ]' || { echo "the windows were not moved apart"; exit 1; }
# save WINDOW: Ctrl+S in that program; the keyboard goes to the window that took the focus
# last (the source after its click), so the window is focused first.
save() {
  focus_window "$1"
  xdotool key --window "$1" ctrl+s
}
# changed WINDOW: the window's title marks changes not saved yet, as a drop or a move out makes them.
changed() { xdotool getwindowname "$1" | grep -q ' \*$'; }
# saved_is FILE TEXT: the saved CSV (without its byte-order mark and carriage returns) is TEXT.
saved_is() { [ "$(sed '1s/^\xEF\xBB\xBF//' "$1" | tr -d '\r')" = "$2" ]; }
# drag FROMX FROMY TOX TOY [SCREEN|refused]: presses in the source window, moves with the button
# held over to the target window and releases there once the target has answered: it draws its drop
# mark then. SCREEN is the screen just before the release, and pictures counts the windows of the
# source shown then that are shaped like a cell (the dragged cell's picture). Where the target
# refuses the drop it draws nothing.
drag() {
  xdotool mousemove --window "$src" "$1" "$2" mousedown 1
  for step in 8 20 60; do
    xdotool mousemove --window "$src" $(($1 + step)) "$2"
  done
  target_before=$(window_picture "$dst")
  for step in 3 2 1 0; do
    xdotool mousemove --window "$dst" $(($3 + step * 6)) "$4"
  done
  if [ "${5:-}" = refused ]; then
    # Nothing shows that the refusing target has answered the last move: only time tells.
    sleep 0.8
  else
    redrawn_since "$target_before" "$dst" || { echo "the target grid showed no drop mark"; exit 1; }
  fi
  if [ -n "${5:-}" ] && [ "$5" != refused ]; then
    grab_screen "$5"
    pictures=0
    ink=0
    for w in $(xdotool search --onlyvisible --pid "$srcpid" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
      if [ "$WIDTH" -gt $((2 * HEIGHT)) ] && [ "$WIDTH" -lt 200 ] && [ "$HEIGHT" -gt 10 ]; then
        pictures=$((pictures + 1))
        # Inside its frame: the cell's background and the ink of its text.
        ink=$(colours_in "$5" $((X + 2)) $((Y + 2)) $((WIDTH - 4)) $((HEIGHT - 4)))
      fi
    done
  fi
  xdotool mouseup 1
}
# "apple" (Name, row 2) is selected by a click, then dragged onto B's second column, row 1.
xdotool mousemove --window "$src" 96 $((44 + menu_bar)) click 1
# Nothing marks the end of the double-click time; a press sooner would be a double click.
sleep 0.8
drag 96 $((44 + menu_bar)) 96 $((24 + menu_bar)) "$out/gridview-drop-dragging.png"
# The picture of the dragged cell went along with the pointer.
[ "$pictures" -eq 1 ] || { echo "$pictures pictures of the dragged cell were shown"; exit 1; }
# The picture shows the cell, text and all, not an empty box: a blank cell's picture holds one
# colour, a cell with a word many (the text's edges are smoothed).
[ "$ink" -ge 4 ] || { echo "the dragged cell's picture shows $ink colour(s): no text"; exit 1; }
win=$dst
wait_until "$patience" changed "$dst" || { echo "the drop changed nothing in the target"; exit 1; }
save "$dst"
wait_until "$patience" saved_is "$b" 'B,C
apple,
,
,' || { echo "the dropped cell did not arrive:"; cat "$b"; exit 1; }
grab_window "$out/gridview-drop-target-cell.png"
win=$src
wait_until "$patience" changed "$src" || { echo "the move changed nothing in the source"; exit 1; }
save "$src"
wait_until "$patience" sh -c "grep -q '^,Oslo' '$a'" || { echo "the moved cell stayed in the source:"; cat "$a"; exit 1; }
# The "City" header (its middle, away from the column's sizing edge) dragged onto the header
# of B's "B" column: its cells come over as a new column there.
drag 160 $((10 + menu_bar)) 96 $((10 + menu_bar))
win=$dst
wait_until "$patience" changed "$dst" || { echo "the dragged column changed nothing in the target"; exit 1; }
save "$dst"
wait_until "$patience" saved_is "$b" 'City,B,C
Lisbon,apple,
Oslo,,
Quito,,' || { echo "the dragged column did not arrive with its cells:"; cat "$b"; exit 1; }
grab_window "$out/gridview-drop-target.png"
# "pear" (Name, row 1) dropped right of B's last column.
win=$src
xdotool mousemove --window "$src" 96 $((24 + menu_bar)) click 1
sleep 0.8  # the double-click time, as above
drag 96 $((24 + menu_bar)) 560 $((44 + menu_bar)) refused
win=$dst
# The target takes Ctrl+S after the drop: once the file is written anew, the drop has had its effect.
unsaved=$(stat -c %i "$b")
save "$dst"
wait_until "$patience" sh -c "[ \$(stat -c %i '$b') != $unsaved ]" || { echo "Ctrl+S after the refused drop wrote nothing"; exit 1; }
saved_is "$b" 'City,B,C
Lisbon,apple,
Oslo,,
Quito,,' || { echo "a drop beside the cells changed the grid:"; cat "$b"; exit 1; }
# A message box is a window of the program's title; the toolkit's own 1x1 window of that
# title is no message.
message=""
for w in $(xdotool search --onlyvisible --name "^gridview\$" 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$w" | grep '^WIDTH=')"
  [ "$WIDTH" -gt 50 ] && message=$w
done
[ -z "$message" ] || { grab_screen "$out/gridview-drop-blank.png"; echo "a drop beside the cells showed a message"; exit 1; }
win=$src
save "$src"
wait_until "$patience" sh -c "grep -q '^pear,Lisbon' '$a'" || { echo "a refused drop moved the cell away:"; cat "$a"; exit 1; }
grab_window "$out/gridview-drop-source.png"
echo "screens: $out/gridview-drop-dragging.png $out/gridview-drop-source.png $out/gridview-drop-target-cell.png $out/gridview-drop-target.png"
