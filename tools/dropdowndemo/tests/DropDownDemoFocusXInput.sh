#!/bin/sh
# The drop-down example's track bar by real X input (xdotool): focused by Tab from the time picker
# above it, and again after its popup was opened by a click on its button and closed by Escape,
# its face shows the value highlighted (a blank box shows one or two colours). The screens are
# kept as dropdowndemo-focus-*.png for a person to look at.
# Usage: DropDownDemoFocusXInput.sh DROPDOWNDEMO OUTDIR
set -u
demo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "^Drop-down$" "$demo"
focus_window
window_origin
# The track bar's face: 190 x 21 at (736, 132) of the form, its button at the right end.
face_x=$((wx + 740)) face_y=$((wy + 136)) face_w=150 face_h=13
# shows_value SHOT: the screen is kept as SHOT once the face holds more than a blank box's colours
# (fails once the shared patience runs out).
shows_value() {
  shot=$1
  wait_for 'grab_screen "$shot"; [ "$(colours_in "$shot" $face_x $face_y $face_w $face_h)" -ge 3 ]'
}

# The time picker above it (at 736, 84), then Tab.
xdotool mousemove $((wx + 760)) $((wy + 94)) click 1 key Tab
shows_value "$out/dropdowndemo-focus-tab.png" || { echo "the track bar focused by Tab shows a blank face"; exit 1; }

# Its button opens the popup; Escape closes it and leaves the face focused.
shown=$(xdotool search --onlyvisible --name "" | wc -l)
xdotool mousemove $((wx + 916)) $((wy + 142)) click 1
wait_until "$patience" sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $shown ]" ||
  { echo "the track bar's button opened no popup"; exit 1; }
xdotool key Escape
shows_value "$out/dropdowndemo-focus-escape.png" || { echo "the track bar after its popup shows a blank face"; exit 1; }
echo "screens: $out/dropdowndemo-focus-tab.png $out/dropdowndemo-focus-escape.png"
