#!/bin/sh
# Drives gridview --controls with the real X pointer (xdotool): the first click on an empty check
# box ticks it (no mixed state on the way), the next empties it, each click a step Ctrl+Z takes
# back and Ctrl+Y brings again; a click in the radio-button column moves
# the choice to that row, and a click on a bit button fires its event, as Space and Enter on a
# button cell do. The window's title reports what each control answered; the screens are kept
# as gridview-controls-*.png for a person to look at.
# Usage: GridViewControlsXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
start_window "gridview - controls" "$gridview" --controls
# Columns are 100 pixels wide and rows 24 high, each followed by a 1-pixel line: column c spans
# x 101c..101c+99, row r y 25r..25r+23. Clicks wait out the double-click time.
grab_window "$out/gridview-controls-start.png"
# The check box of row 1 (column 1). Ticking changes the grid: the title marks it with "*"
# before the answer.
click 151 37
expect_whole_title "gridview - controls *: check 1 checked" "the first click"
grab_window "$out/gridview-controls-checked.png"
click 151 37
expect_whole_title "gridview - controls *: check 1 unchecked" "the second click"
grab_window "$out/gridview-controls-unchecked.png"
# Each click is a step of its own: Ctrl+Z takes the last one back, the box showing the state before
# it, and Ctrl+Y brings it again.
box() { pngtopnm "$1" | pnmcut 101 $((25 + menu_bar)) 100 24 | md5sum; }
box_shows() { grab_window "$out/gridview-controls-undone.png"; [ "$(box "$out/gridview-controls-undone.png")" = "$(box "$1")" ]; }
for step in "ctrl+z checked" "ctrl+z unchecked" "ctrl+y checked"; do
  xdotool key "${step% *}"
  wait_for 'box_shows "$out/gridview-controls-${step#* }.png"' ||
    { echo "after ${step% *} the box does not show ${step#* } again: $out/gridview-controls-undone.png"; exit 1; }
done
# The radio button of row 4 (column 2); row 1 had the choice. The pick is a step of Undo and
# Redo: Ctrl+Z switches row 1's button on again, Ctrl+Y row 4's. The radio column is compared
# with the current cell on row 6's task, out of the way.
radios() { pngtopnm "$1" | pnmcut 201 $((25 + menu_bar)) 100 144 | md5sum; }
aside() { click 50 157; grab_window "$out/gridview-controls-$1.png"; }
radios_as() { aside radios-now; [ "$(radios "$out/gridview-controls-radios-now.png")" = "$(radios "$out/gridview-controls-$1.png")" ]; }
aside radios-before
click 252 112
expect_whole_title "gridview - controls *: radio 4" "the click in the radio column"
grab_window "$out/gridview-controls-radio.png"
aside radios-picked
xdotool key ctrl+z
wait_for 'radios_as radios-before' ||
  { echo "Ctrl+Z did not switch row 1's radio button on again: $out/gridview-controls-radios-now.png"; exit 1; }
xdotool key ctrl+y
wait_for 'radios_as radios-picked' ||
  { echo "Ctrl+Y did not pick row 4's radio button again: $out/gridview-controls-radios-now.png"; exit 1; }
# The bit button of row 2 (column 3).
click 333 62
expect_whole_title "gridview - controls *: button 2" "the click on the button"
grab_window "$out/gridview-controls-button.png"
# The keys press a button too: Space on the one below, Enter on the next.
xdotool key Down space
expect_whole_title "gridview - controls *: button 3" "Space on the button of row 3"
xdotool key Down Return
expect_whole_title "gridview - controls *: button 4" "Enter on the button of row 4"
grab_window "$out/gridview-controls-button-keys.png"
if cmp -s "$out/gridview-controls-start.png" "$out/gridview-controls-radio.png"; then
  echo "the window did not change"; exit 1
fi
echo "screens: $out/gridview-controls-start.png $out/gridview-controls-unchecked.png" \
  "$out/gridview-controls-checked.png $out/gridview-controls-radio.png $out/gridview-controls-button.png" \
  "$out/gridview-controls-button-keys.png"
