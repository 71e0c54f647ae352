#!/bin/sh
# The drop-down example's Note field by the real X pointer (xdotool), on a fresh start: the first
# click on its button opens a memo that shows the note's two lines at once. The screen is kept as
# dropdowndemo-memo.png for a person to look at.
# Usage: DropDownDemoMemoXInput.sh DROPDOWNDEMO OUTDIR
set -u
demo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "^Drop-down$" "$demo"
focus_window
window_origin
# The Note field: 190 x 21 at (736, 180) of the form, its button at the right end; the popup's
# memo opens right below it.
shown=$(xdotool search --onlyvisible --name "" | wc -l)
xdotool mousemove $((wx + 916)) $((wy + 190)) click 1
wait_until "$patience" sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $shown ]" ||
  { echo "the Note field's button opened no popup"; exit 1; }
wait_for 'grab_screen "$out/dropdowndemo-memo.png"; reads_as_text "$out/dropdowndemo-memo.png" $((wx + 740)) $((wy + 204)) 180 40 "255 255 255"' || true
reads_as_text "$out/dropdowndemo-memo.png" $((wx + 740)) $((wy + 204)) 180 40 "255 255 255" ||
  { echo "the memo opened empty: $out/dropdowndemo-memo.png"; exit 1; }
echo "screen: $out/dropdowndemo-memo.png"
