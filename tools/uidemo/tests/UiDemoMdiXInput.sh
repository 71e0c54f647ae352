#!/bin/sh
# Drives the MDI example with real X input (xdotool): Ctrl+N twice opens two document
# windows, Alt+W opens the Window menu listing both with the first one chosen, and Enter
# brings that one to the front (the frame's title names the document in front). Both
# drop-downs must show their items on the screen. The screens are kept as
# uidemo-mdi-two.png, uidemo-mdi-file.png, uidemo-mdi-menu.png and uidemo-mdi-chosen.png.
# Usage: UiDemoMdiXInput.sh UIDEMO OUTDIR
set -u
uidemo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "Corvanta Vistra - MDI" "$uidemo" --mdi
title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }

# A click on the empty workspace gives the frame the keyboard.
xdotool mousemove --window "$win" 500 400 click 1
sleep 0.3
xdotool key ctrl+n
wait_until 5 title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "no first document: $(title)"; exit 1; }
xdotool key ctrl+n
wait_until 5 title_is "Corvanta Vistra - MDI - [Document 2]" || { echo "no second document: $(title)"; exit 1; }
sleep 0.3
grab_window "$out/uidemo-mdi-two.png"

# Each drop-down of the bar must show on the screen with its items, not as a box of
# one colour: the File menu (the first bar item) and then the Window menu.
window_origin
xdotool key alt+f
sleep 1
grab_screen "$out/uidemo-mdi-file.png"
n=$(colours_in "$out/uidemo-mdi-file.png" $((wx + 2)) $((wy + 22)) 100 20)
[ "$n" -ge 4 ] || { echo "the File drop-down shows $n colour(s) on the screen"; exit 1; }
xdotool key Escape
sleep 0.3
xdotool key alt+w
sleep 1
grab_screen "$out/uidemo-mdi-menu.png"
n=$(colours_in "$out/uidemo-mdi-menu.png" $((wx + 32)) $((wy + 22)) 100 20)
[ "$n" -ge 4 ] || { echo "the Window drop-down shows $n colour(s) on the screen"; exit 1; }
xdotool key Return
wait_until 5 title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "choosing Document 1 did not bring it forward: $(title)"; exit 1; }
sleep 0.3
grab_window "$out/uidemo-mdi-chosen.png"
if cmp -s "$out/uidemo-mdi-two.png" "$out/uidemo-mdi-chosen.png"; then
  echo "the screen did not change when Document 1 came forward"
  exit 1
fi
echo "screens: $out/uidemo-mdi-two.png $out/uidemo-mdi-file.png $out/uidemo-mdi-menu.png $out/uidemo-mdi-chosen.png"
