#!/bin/sh
# Drives memoview with real X input: after typing "alp", Ctrl+Space opens the list of
# the text's words that begin so, Down moves to the second and Enter puts it in place
# of the typed start. The screens are kept as memoview-complete-open.png and
# memoview-complete-done.png.
# Usage: MemoViewXComplete.sh MEMOVIEW OUTDIR
memo_test=complete
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/complete.txt
printf 'alpha beta gamma\nalphabet soup\n\n' > "$file"
open_memo "$file"
xdotool mousemove --window "$win" 300 300 click 1
xdotool key ctrl+End
drawn xdotool type --delay 20 alp
grab_screen "$out/memoview-complete-typed.png"
# The list is the one visible window without a title that is more than a pixel wide.
list_window() {
  list=""
  for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$w")" ] || continue
    xdotool getwindowgeometry "$w" | grep -q "Geometry: 1x1" || list=$w
  done
  [ -n "$list" ]
}
xdotool key ctrl+space
wait_for 'list_window && window_painted "$list"' || { echo "Ctrl+Space showed no list window"; exit 1; }
drawn_before=$(window_picture "$list")
xdotool key Down
redrawn_since "$drawn_before" "$list" || { echo "Down moved nothing in the list"; exit 1; }
grab_screen "$out/memoview-complete-open.png"
xwd -id "$list" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-complete-list.png"
drawn xdotool key Return
grab_window "$out/memoview-complete-done.png"
if cmp -s "$out/memoview-complete-typed.png" "$out/memoview-complete-open.png"; then
  echo "Ctrl+Space showed no list"
  exit 1
fi
grab_screen "$out/memoview-complete-closed.png"
if cmp -s "$out/memoview-complete-open.png" "$out/memoview-complete-closed.png"; then
  echo "Enter changed nothing"
  exit 1
fi
echo "screens: $out/memoview-complete-open.png $out/memoview-complete-done.png"
