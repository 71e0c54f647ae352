#!/bin/sh
# Drives gridview --rtl --scroll metro --filter with the real X pointer (xdotool): in a right-to-left grid
# a click picks the cell under the pointer, the arrow keys go the way they point on the screen, a merged cell's editor stands mirrored over all of it, "Col 1" dragged by its header onto "Col 3" lands
# there, a press of the wheel button pans the view down, and the thin row bar at the left pages
# it on; a cell button and a header's filter button take their clicks at their mirrored places.
# With the window's own bars the horizontal one is mirrored, its thumb as long as the share in view.
# The window's title reports what the grid answered; the screens are kept as
# gridview-rtl-*.png for a person to look at.
# Usage: GridViewRightToLeftXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
start_window "gridview - rtl" "$gridview" --rtl --scroll metro --filter
eval "$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^WIDTH=/width=/p')"
# Columns are 90 pixels wide and rows 22 high, each followed by a 1-pixel line; column 0 stands
# at the right edge: column c spans x width-91c-90 .. width-91c-1, row r y 23r .. 23r+21.
col_x() { echo $((width - 91 * $1 - 45)); }
grab_window "$out/gridview-rtl-start.png"
click "$(col_x 3)" $((23 * 2 + 11))
expect_title "cell 3,2" "the click on the cell r2c3"
# The arrows follow the mirrored picture: Right twice goes to column 1, at the right, and Left
# four times from there to column 5, on the left. F2 and a typed letter show where the editor opened.
xdotool key Right Right F2 x
expect_in_title "editor 1,2 " "Right twice from the cell r2c3"
xdotool key Escape Left Left Left Left F2 x
expect_in_title "editor 5,2 " "Left four times from the cell r2c1"
xdotool key Escape
# "Col 1" dragged by its header onto "Col 3", to its left.
xdotool mousemove --window "$win" "$(col_x 1)" $((11 + menu_bar)) mousedown 1
for x in $(($(col_x 1) - 20)) $(($(col_x 2))) $(($(col_x 3) + 20)) "$(col_x 3)"; do
  xdotool mousemove --window "$win" "$x" $((11 + menu_bar))
done
xdotool mouseup 1
# The move is a change of the grid: from now on the title marks it before each answer.
title="gridview - rtl *"
expect_title "column 1 to 3" "the drag of Col 1 onto Col 3"
grab_window "$out/gridview-rtl-moved.png"
# The wheel button pans: the current cell and the view follow the pointer below the press,
# until a key is pressed.
xdotool mousemove --window "$win" "$(col_x 4)" $((200 + menu_bar)) click 2
xdotool mousemove --window "$win" "$(col_x 4)" $((300 + menu_bar))
# The current cell goes down a row at every pan step until the view follows; a loaded machine
# steps slowly, so the key that ends panning waits for the view.
panned() { title | grep -Eq '^gridview - rtl \*: view at row ([2-9]|[1-9][0-9]+) column 1$'; }
wait_until "$patience" panned || { echo "after panning down the title reads \"$(title)\""; exit 1; }
grab_window "$out/gridview-rtl-panning.png"
xdotool key Escape
# The view stops where the last pan step left it once the window stops changing.
settled
before=$(title)
# The thin row bar at the left: a press below its thumb pages down.
click 2 400
changed() { [ "$(title)" != "$before" ] && title | grep -q "view at row"; }
wait_until "$patience" changed || { echo "the press on the thin bar left the title at \"$(title)\""; exit 1; }
grab_window "$out/gridview-rtl-paged.png"
# The row thumb is silver, 4 pixels wide at the window's left.
silver=$(pngtopnm "$out/gridview-rtl-paged.png" | pnmcut 1 $menu_bar 4 400 | ppmhist -noheader | grep -c "192 *192 *192")
[ "$silver" -ge 1 ] || { echo "no silver thumb at the left edge"; exit 1; }
# Back at the top, the "Go" button of row 1 in column 4 stands at its cell's right (placed at the
# left, mirrored) and takes the click there.
drawn xdotool key ctrl+Home
click $((width - 91 * 4 - 1 - 20)) $((23 + 11))
expect_title "button 4,1" "the click on the button at the right of its cell"
grab_window "$out/gridview-rtl-buttons.png"
# The cell over columns 5 and 6 of row 6 opens its editor by F2 over the whole of it: the grid's
# client area has the area 450..630 pixels from its right edge and 132..154 from its top, and the
# editor stands one pixel inside at the left, right and bottom, with its text three pixels in. A
# typed letter makes the title report where the editor stands, counted from the grid's right edge.
click $((width - 546)) $((23 * 6 + 11))
xdotool key F2 x
expect_title "editor 5,6 right 451 top 132 size 178x21 text 3,3,176,21" "the editor of the merged cell"
grab_window "$out/gridview-rtl-editor.png"
xdotool key Escape
# The filter button at the left of the "Col 5" header (its funnel 8 pixels in from the cell's left
# edge, which stands 6 pixels right of where the formula above puts it) opens its list; Down and
# Enter choose the first value, which leaves its row alone.
click $(($(col_x 5) - 31)) 8
grab_window "$out/gridview-rtl-filter.png"
xdotool key Down Return
expect_in_title "filter 5 r" "the choice in the filter list of Col 5"
kill "$pid"

# With the window's own scroll bars the horizontal one is mirrored: the first columns in view (at
# the right), its thumb stands at the right, and End, which brings the last columns in at the left,
# moves it to the left. The thumb is as long as the share of the columns in view (7 of 11), far more
# than a third of the bar. Read on the bar's middle row, where the track is grey (200, 200, 200).
start_window "gridview - rtl" "$gridview" --rtl
eval "$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^WIDTH=/width=/p; s/^HEIGHT=/height=/p')"
# track: "COUNT FIRST LAST" of the track's pixels on that row.
track() {
  xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut 0 $((height - 9)) "$width" 1 | pnmnoraw | tail -n +4 |
    tr -s ' \n' ' ' | awk '{ n = 0; for (i = 1; i + 2 <= NF; i += 3) if ($i == 200 && $(i + 1) == 200 && $(i + 2) == 200) {
      x = (i - 1) / 3; if (!n++) f = x; l = x } print n, f, l }'
}
settled
set -- $(track)
grab_window "$out/gridview-rtl-bar-start.png"
[ "${1:-0}" -gt 0 ] && [ "$3" -lt $((width / 2)) ] ||
  { echo "with the first columns in view the thumb is not at the right (track pixels, first, last: $*)"; exit 1; }
[ "$1" -lt $((width * 2 / 3 - 40)) ] || { echo "the thumb is shorter than a third of the bar (track: $*)"; exit 1; }
focus_window
xdotool key End
thumb_at_left() { set -- $(track); [ "${1:-0}" -gt 0 ] && [ "$2" -gt $((width / 2)) ]; }
wait_for thumb_at_left || { echo "after End the thumb did not go to the left (track: $(track))"; exit 1; }
grab_window "$out/gridview-rtl-bar-end.png"
echo "screens: $out/gridview-rtl-start.png $out/gridview-rtl-moved.png $out/gridview-rtl-panning.png" \
  "$out/gridview-rtl-paged.png $out/gridview-rtl-buttons.png $out/gridview-rtl-editor.png $out/gridview-rtl-filter.png" \
  "$out/gridview-rtl-bar-start.png $out/gridview-rtl-bar-end.png"
