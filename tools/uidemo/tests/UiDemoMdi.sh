# The start every window test of the MDI example shares, sourced by a script called as
# SCRIPT UIDEMO OUTDIR: the example's MDI frame on the screen, given the keyboard by a click
# on its empty workspace; title and title_is read the frame's caption.
set -u
uidemo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "Corvanta Vistra - MDI" "$uidemo" --mdi
title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }
click_for_keys 500 400
