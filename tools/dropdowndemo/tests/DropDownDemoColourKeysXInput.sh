#!/bin/sh
# The drop-down example's honeycomb and spectrum colour pickers by the real X keyboard (xdotool),
# each focused by a click on its face (which opens it) and Esc: Alt+Down opens it, the arrows move
# the choice, Enter takes it and Esc keeps the colour the picker had. The face's colour box tells
# the chosen colour. The screens are kept as dropdowndemo-honeycomb-keys.png and
# dropdowndemo-spectrum-keys.png for a person to look at.
# Usage: DropDownDemoColourKeysXInput.sh DROPDOWNDEMO OUTDIR
set -u
demo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "^Drop-down$" "$demo"
focus_window
window_origin
shot=$out/dropdowndemo-face.png
# face_colour TOP: the colour ("R G B") of the colour box on the face of the picker at TOP of the
# form (170 x 21 at x 376; its box lies 5 to 19 pixels from the left edge).
face_colour() {
  grab_screen "$shot"
  pngtopnm "$shot" | pnmcut $((wx + 384)) $((wy + $1 + 8)) 5 5 | ppmhist -noheader | awk 'NR == 1 { print $1, $2, $3 }'
}
# expect_colour TOP "R G B" WHAT: the face comes to show the colour.
expect_colour() {
  top=$1 colour=$2
  wait_for '[ "$(face_colour $top)" = "$colour" ]' && return 0
  echo "$3: the face shows $(face_colour $1), not $2"; exit 1
}
popups=$(xdotool search --onlyvisible --name "" | wc -l)
opened() { wait_until "$patience" sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $popups ]" || { echo "$1 did not open"; exit 1; }; }
closed() { wait_until "$patience" sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -eq $popups ]" || { echo "$1 stays open"; exit 1; }; }
# focus_picker TOP WHAT: a click on the face opens the picker, Esc closes it and leaves it focused.
focus_picker() {
  xdotool mousemove $((wx + 460)) $((wy + $1 + 10)) click 1
  opened "$2"
  xdotool key Escape
  closed "$2"
}

# Honeycomb (at 228), on red: Right steps to the darker red beside it, Enter takes it; then Left
# and Esc keep that.
focus_picker 228 "the honeycomb"
expect_colour 228 "255 0 0" "the honeycomb at the start"
xdotool key alt+Down
opened "the honeycomb by Alt+Down"
xdotool key Right
expect_colour 228 "204 0 0" "Right in the honeycomb"
grab_screen "$out/dropdowndemo-honeycomb-keys.png"
xdotool key Return
closed "the honeycomb after Enter"
expect_colour 228 "204 0 0" "the honeycomb's choice taken by Enter"
xdotool key alt+Down
opened "the honeycomb again"
xdotool key Left
expect_colour 228 "255 0 0" "Left in the honeycomb"
xdotool key Escape
closed "the honeycomb after Esc"
expect_colour 228 "204 0 0" "the honeycomb after Esc"

# Spectrum (at 276), on red (the full hue at the left of the middle row): Up twice steps towards
# white, Enter takes the lighter red; Down and Esc keep it.
focus_picker 276 "the spectrum"
xdotool key alt+Down
opened "the spectrum by Alt+Down"
xdotool key Up Up
expect_colour 276 "255 32 32" "Up in the spectrum"
grab_screen "$out/dropdowndemo-spectrum-keys.png"
xdotool key Return
closed "the spectrum after Enter"
xdotool key alt+Down
opened "the spectrum again"
xdotool key Down
xdotool key Escape
closed "the spectrum after Esc"
expect_colour 276 "255 32 32" "the spectrum after Esc"
echo "screens: $out/dropdowndemo-honeycomb-keys.png $out/dropdowndemo-spectrum-keys.png"
