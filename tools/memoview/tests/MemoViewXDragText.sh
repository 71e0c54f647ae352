#!/bin/sh
# Dragging selected text inside memoview with the real X pointer moves it: "one" selected by
# Ctrl+Shift+Right, pressed on and dragged into the second line, lands there and leaves its old
# place; the program lives on and Ctrl+S saves the result. The screen after the drop is kept as
# memoview-dragtext.png.
# Usage: MemoViewXDragText.sh MEMOVIEW OUTDIR
memo_test=dragtext
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/dragtext.txt
printf 'one two three four\nfive six seven\n' > "$file"
open_memo "$file"
focus_window
drawn xdotool key ctrl+Home ctrl+shift+Right
# The first word of the first row, then a little way right, then into the second row. A move with
# the button held on the selection starts the drag; from then on the memo draws where the text
# would land, so each move shows before the next, and the last one in the second row before the
# button is let go.
xdotool mousemove --window "$win" 60 29 mousedown 1
for point in "70 29" "120 29" "140 45"; do
  drawn xdotool mousemove --window "$win" $point
done
drawn xdotool mouseup 1
kill -0 "$pid" 2>/dev/null || { echo "memoview ended during the drag"; exit 1; }
grab_window "$out/memoview-dragtext.png"
focus_window
xdotool key ctrl+s
moved() { [ "$(sed -n 1p "$file")" = "two three four" ] && sed -n 2p "$file" | grep -q 'one'; }
wait_until "$patience" moved || { echo "the dragged word did not move:"; cat "$file"; exit 1; }
echo "screen: $out/memoview-dragtext.png"
