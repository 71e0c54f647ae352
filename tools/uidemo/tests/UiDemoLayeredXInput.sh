#!/bin/sh
# Drives the layered-window example with real X input under a compositing
# manager started here. The window under the four layered windows counts the
# clicks it gets, on itself and in its title. A click in a clear corner of the disc (drawn
# with its own alpha), on the magenta of the keyed window and anywhere on the
# click-through window reaches it; a click on the opaque disc, on the keyed
# window's blue square and on the half-opaque window does not. The screen
# shows the disc's half-clear ring and the half-opaque window mixed with the
# green beneath. The window opens centred on the screen, the layered windows over it.
# Without the compositing manager every window is opaque: the disc's ring in the disc's red,
# the half-opaque window white, nothing black.
# Screens: uidemo-layered.png, uidemo-layered-opaque.png.
# Usage: UiDemoLayeredXInput.sh UIDEMO OUTDIR
set -u
uidemo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_composite_manager
start_window "Corvanta Vistra - Layered" "$uidemo" --layered
trap 'kill $pid $cm 2>/dev/null' EXIT
window_origin
# pixel_is X Y R G B WHAT [SHOT]: whether the screen's pixel at the window's point in SHOT
# ($shot, or uidemo-layered.png) is within 40 of each channel; says what it is when not.
pixel_is() {
  /usr/bin/python3 -c "
import sys
from PIL import Image
x, y, r, g, b = map(int, sys.argv[1:6])
x, y = x + $wx, y + $wy
p = Image.open(sys.argv[7]).convert('RGB').getpixel((x, y))
if max(abs(p[0] - r), abs(p[1] - g), abs(p[2] - b)) > 40:
    sys.exit('%s at (%d, %d) is %d %d %d, wanted about %d %d %d' % ((sys.argv[6], x, y) + p + (r, g, b)))
" "$1" "$2" "$3" "$4" "$5" "$6" "${7:-${shot:-$out/uidemo-layered.png}}"
}
# expect X Y R G B WHAT: the pixel as pixel_is wants it, or the test fails.
expect() { pixel_is "$@" || exit 1; }
# layered_windows_shown SHOT: the screen, grabbed into SHOT, shows the disc's red middle and
# the click-through window's yellow over the main window.
layered_windows_shown() {
  grab_screen "$1" && pixel_is 80 160 255 0 0 "the disc" "$1" 2>/dev/null &&
    pixel_is 560 160 255 255 0 "the click-through window" "$1" 2>/dev/null
}
screen=$(xdotool getdisplaygeometry)
sw=${screen% *}
sh=${screen#* }
[ $((wx + 320 - sw / 2)) -le 2 ] && [ $((sw / 2 - wx - 320)) -le 2 ] && [ $((wy + 160 - sh / 2)) -le 2 ] && [ $((sh / 2 - wy - 160)) -le 2 ] ||
  { echo "the window is not centred on the ${sw}x${sh} screen: it is at $wx,$wy"; exit 1; }
# The count shows on the window itself, which has no title bar to show it in.
count_area() { pngtopnm "$1" | pnmcut $((wx + 20)) $((wy + 16)) 160 30; }
wait_until "$patience" layered_windows_shown "$out/uidemo-layered-start.png" ||
  { echo "the layered windows did not show (screen: $out/uidemo-layered-start.png)"; exit 1; }
reads_as_text "$out/uidemo-layered-start.png" $((wx + 20)) $((wy + 16)) 160 30 "0 128 0" ||
  { echo "the window shows no click count (screen: $out/uidemo-layered-start.png)"; exit 1; }
clicks() { xdotool getwindowname "$win" | sed 's/.*clicks //'; }
clicks_are() { [ "$(clicks)" = "$1" ]; }
# click X Y EXPECTED WHAT: a click at the window's point, then the count expected.
click() {
  xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
  wait_until "$patience" clicks_are "$3" || { echo "$4: the count is $(clicks), not $3"; exit 1; }
}
click 25 105 1 "the disc's clear corner"
click 80 160 1 "the disc's opaque middle"
click 185 105 2 "the keyed window's magenta"
click 240 160 2 "the keyed window's blue square"
click 400 160 2 "the half-opaque window"
click 560 160 3 "the click-through window"

grab_screen "$out/uidemo-layered.png"
count_area "$out/uidemo-layered-start.png" > "$out/uidemo-count-start.pnm"
count_area "$out/uidemo-layered.png" > "$out/uidemo-count-now.pnm"
! cmp -s "$out/uidemo-count-start.pnm" "$out/uidemo-count-now.pnm" ||
  { echo "the count shown on the window did not change with the clicks"; exit 1; }
expect 25 105 0 128 0 "the disc's clear corner shows the green beneath"
expect 80 160 255 0 0 "the disc's middle"
expect 68 108 128 64 0 "the disc's half-clear ring over the green"
expect 185 105 0 128 0 "the keyed magenta shows the green beneath"
expect 240 160 0 0 255 "the keyed window's square"
expect 400 160 128 192 128 "the half-opaque white over the green"
expect 560 160 255 255 0 "the click-through window is drawn"
echo "screen: $out/uidemo-layered.png"

# Without a title bar, the keyboard closes the window: Alt+F4 here, Esc in a second run.
program_gone() { ! xdotool getwindowname "$win" >/dev/null 2>&1; }
focus_window
xdotool key alt+F4
wait_until "$patience" program_gone || { echo "Alt+F4 did not close the layered window"; exit 1; }
start_window "Corvanta Vistra - Layered" "$uidemo" --layered
trap 'kill $pid $cm 2>/dev/null' EXIT
focus_window
xdotool key Escape
wait_until "$patience" program_gone || { echo "Esc did not close the layered window"; exit 1; }

# No compositing manager: what a person sees on a plain desktop.
kill $cm
wait $cm 2>/dev/null
start_window "Corvanta Vistra - Layered" "$uidemo" --layered
trap 'kill $pid 2>/dev/null' EXIT
window_origin
shot=$out/uidemo-layered-opaque.png
wait_until "$patience" layered_windows_shown "$shot" || { echo "the opaque layered windows did not show (screen: $shot)"; exit 1; }
expect 80 160 255 0 0 "without a compositor, the disc's middle"
expect 68 108 255 0 0 "without a compositor, the disc's half-clear ring is the disc's red, not darkened"
expect 25 105 0 128 0 "without a compositor, the disc's clear corner still shows the green"
expect 400 160 255 255 255 "without a compositor, the half-opaque window is white"
echo "screen: $shot"
