#!/bin/sh
# Drags cells out of gridview with the real X pointer (xdotool) onto a window of another program
# (DropTarget.py): the dragged text arrives there, offered under the names GTK programs read;
# when that program takes the drop as a move, the cells leave the grid, as Ctrl+S then shows.
# Two cells dragged to a program that takes HTML alone arrive as a table. The screens are kept as gridview-drag-grid.png,
# gridview-drag-picture.png (mid-drag) and gridview-drag-target.png for a person to look at.
# Usage: GridViewDragXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
needs_display
needs_python_gtk
csv=$out/gridview-drag.csv
dropped=$out/gridview-dropped.txt
printf 'Name,City\npear,Lisbon\napple,Oslo\nfig,Quito\n' > "$csv"
rm -f "$dropped"
html=$out/gridview-dropped.html
rm -f "$html"
"$py" "$here/DropTarget.py" move "$dropped" 900 100 &
target=$!
"$py" "$here/DropTarget.py" copy "$html" 900 400 text/html &
htmltarget=$!
start_window "gridview - $csv" "$gridview" "$csv" --drag
trap 'kill $pid $target $htmltarget 2>/dev/null' EXIT
wait_for 'xdotool search --name "^drop target\$" >/dev/null 2>&1' || true
tw=$(xdotool search --name "^drop target\$" | head -1)
[ -n "$tw" ] || { echo "the drop target did not appear"; exit 1; }
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# past_double_click: lets the double-click time pass after a click, before the next press, which
# would otherwise be the second of a double click; nothing on the screen marks its end.
past_double_click() { sleep 0.8; }
# over_target WINDOW: the pointer, dragging, moves into the drop target WINDOW, which shows it is
# under the drag by its highlight; it has then answered the drag, so a release there drops.
over_target() {
  target_before=$(window_picture "$1")
  for step in 1 2 3; do
    xdotool mousemove --window "$1" $((60 + step * 10)) 60
  done
  redrawn_since "$target_before" "$1" || { echo "the drop target never showed the drag over it"; exit 1; }
}
# "Name" of row 2 (apple) lies at about x 96, y 44 in the window: a click selects it, then a
# press there, moves with the button held and a release over the drop target drag it away.
xdotool mousemove --window "$win" 96 $((44 + menu_bar)) click 1
past_double_click
xdotool mousemove --window "$win" 96 $((44 + menu_bar)) mousedown 1
for step in 8 20 60 200; do
  xdotool mousemove --window "$win" $((96 + step)) $((44 + menu_bar))
done
# On the way, the cell's picture rides just below and right of the pointer, its text whole (no
# empty box of the toolkit's over it).
eval "$(xdotool getmouselocation --shell)"
wait_for 'grab_screen "$out/gridview-drag-picture.png"; reads_as_text "$out/gridview-drag-picture.png" $((X + 5)) $((Y + 5)) 40 16 "255 255 255"' || true
reads_as_text "$out/gridview-drag-picture.png" $((X + 5)) $((Y + 5)) 40 16 "255 255 255" ||
  { echo "no picture of the cell beside the pointer: $out/gridview-drag-picture.png"; exit 1; }
over_target "$tw"
xdotool mouseup 1
wait_for '[ -s "$dropped" ]' || true
xwd -id "$tw" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-drag-target.png"
if [ "$(cat "$dropped" 2>/dev/null)" != "apple" ]; then
  echo "the drop target received \"$(cat "$dropped" 2>/dev/null)\", not apple"; exit 1
fi
for name in 'text/plain;charset=utf-8' UTF8_STRING text/html; do
  grep -qxF "$name" "$dropped.targets" || { echo "the drag did not offer $name:"; cat "$dropped.targets"; exit 1; }
done
# The drop was a move: the cell is empty now.
xdotool mousemove --window "$win" 300 $((200 + menu_bar))
settled
grab_window "$out/gridview-drag-grid.png"
xdotool key ctrl+s
expected='Name,City
pear,Lisbon
,Oslo
fig,Quito'
wait_for '[ "$(saved)" = "$expected" ]' || true
if [ "$(saved)" != "$expected" ]; then
  echo "the moved cell stayed in the grid:"; cat "$csv"; exit 1
fi
# pear and Lisbon (row 1) selected by a click and a Shift+click, then dragged to the program
# that takes HTML.
xdotool mousemove --window "$win" 96 $((24 + menu_bar)) click 1
past_double_click
xdotool keydown shift mousemove --window "$win" 160 $((24 + menu_bar)) click 1 keyup shift
past_double_click
wait_for 'xdotool search --name "^drop target text/html\$" >/dev/null 2>&1' || true
hw=$(xdotool search --name "^drop target text/html\$" | head -1)
[ -n "$hw" ] || { echo "the HTML drop target did not appear"; exit 1; }
xdotool mousemove --window "$win" 96 $((24 + menu_bar)) mousedown 1
for step in 8 20 60 200; do
  xdotool mousemove --window "$win" $((96 + step)) $((24 + menu_bar))
done
over_target "$hw"
xdotool mouseup 1
wait_for '[ -s "$html" ]' || true
grep -q '<td>pear</td><td>Lisbon</td>' "$html" || { echo "the HTML drop received: $(cat "$html" 2>/dev/null)"; exit 1; }
# fig and Quito (row 3) moved within the grid onto row 2: one Ctrl+Z gives both ends back, the
# drop place its old cells and row 3 its moved ones; a second Ctrl+Z brings back the apple that
# the other program took.
# Row 3 lies at about y 84 below the menu bar, row 2 at y 62.
xdotool mousemove --window "$win" 96 $((84 + menu_bar)) click 1
past_double_click
xdotool keydown shift mousemove --window "$win" 160 $((84 + menu_bar)) click 1 keyup shift
past_double_click
# Within one program the drag needs no answer from another: the grid takes the moves in order.
xdotool mousemove --window "$win" 96 $((84 + menu_bar)) mousedown 1
for y in 80 75 70 66 62; do
  xdotool mousemove --window "$win" 96 $((y + menu_bar))
done
xdotool mouseup 1
# expect_saved TEXT WHAT: Ctrl+S writes TEXT.
expect_saved() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$1' ]" ||
    { echo "$2; the file holds:"; saved; exit 1; }
}
expect_saved 'Name,City
pear,Lisbon
fig,Quito
,' "the cells were not moved within the grid"
xdotool key ctrl+z
expect_saved 'Name,City
pear,Lisbon
,Oslo
fig,Quito' "one Ctrl+Z did not give back both ends of the move"
xdotool key ctrl+z
expect_saved 'Name,City
pear,Lisbon
apple,Oslo
fig,Quito' "Ctrl+Z did not bring back the cell moved out to the other program"
# Cells that drag still edit by keys: typed over (apple's cell), and by F2 (fig's).
xdotool mousemove --window "$win" 96 $((44 + menu_bar)) click 1
xdotool type --delay 30 "Bonn"
xdotool key Return Down F2 End
xdotool type --delay 30 "s"
xdotool key Return
expect_saved 'Name,City
pear,Lisbon
Bonn,Oslo
figs,Quito' "typing and F2 did not edit the cells"
echo "screens: $out/gridview-drag-grid.png $out/gridview-drag-target.png"
