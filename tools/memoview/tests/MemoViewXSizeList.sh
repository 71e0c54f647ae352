#!/bin/sh
# Drives memoview with real X input: the completion list opened with Ctrl+Space is
# made larger by dragging its bottom right corner, and after Esc the next Ctrl+Space
# opens it at that size. Then its left edge is dragged to the left: the list grows
# that way and its right side stays. The screens are memoview-sizelist-*.png.
# Usage: MemoViewXSizeList.sh MEMOVIEW OUTDIR
memo_test=sizelist
. "$(dirname "$0")/MemoViewWindow.sh"
grab_list() { xwd -id "$list" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$1"; }
file=$work/sizelist.txt
printf 'alpha beta gamma\nalphabet soup\nalpine alps\n\n' > "$file"
open_memo "$file"
xdotool mousemove --window "$win" 300 300 click 1
xdotool key ctrl+End
xdotool type --delay 20 alp

# list_window: the visible window without a title that is more than a pixel wide
# and is not the whole screen.
screen="Geometry: $(xdotool getdisplaygeometry | tr ' ' x)"
list_window() {
  list=""
  for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$w")" ] || continue
    xdotool getwindowgeometry "$w" | grep -q -e "Geometry: 1x1" -e "$screen" || list=$w
  done
  [ -n "$list" ]
}
no_list_window() { ! list_window; }
# geometry: sets x y w h of the list window.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$list")"
  x=$X; y=$Y; w=$WIDTH; h=$HEIGHT
}
open_list() {
  xdotool key ctrl+space
  wait_until "$patience" list_window || { echo "Ctrl+Space showed no list window"; exit 1; }
  wait_for 'window_painted "$list"' && settled "$list" || { echo "the list window is never drawn"; exit 1; }
  geometry
}
# drag FROMX FROMY DX DY: presses at a screen point, moves there in steps and lets go.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  for i in 1 2 3 4; do
    xdotool mousemove "$(( $1 + $3 * i / 4 ))" "$(( $2 + $4 * i / 4 ))"
  done
  xdotool mouseup 1
}
# sized_to WIDTH HEIGHT [RIGHT]: the list is WIDTH by HEIGHT (with its right side at RIGHT).
sized_to() { geometry; [ "$w" -eq "$1" ] && [ "$h" -eq "$2" ] && [ "$(( x + w ))" -eq "${3:-$(( x + w ))}" ]; }

open_list
w0=$w; h0=$h
grab_list "$out/memoview-sizelist-open.png"
drag $(( x + w - 2 )) $(( y + h - 2 )) 90 70
wait_until "$patience" sized_to $(( w0 + 90 )) $(( h0 + 70 )) ||
  { echo "the corner drag gave ${w}x$h, not $(( w0 + 90 ))x$(( h0 + 70 ))"; exit 1; }
settled "$list"
grab_list "$out/memoview-sizelist-sized.png"

xdotool key Escape
wait_until "$patience" no_list_window || { echo "Esc left the list open"; exit 1; }
open_list
grab_list "$out/memoview-sizelist-reopened.png"
[ "$w" -eq $(( w0 + 90 )) ] && [ "$h" -eq $(( h0 + 70 )) ] ||
  { echo "the list reopened at ${w}x$h, not at the size it was given"; exit 1; }

right=$(( x + w ))
drag $(( x + 1 )) $(( y + h / 2 )) -50 0
wait_until "$patience" sized_to $(( w0 + 140 )) "$h" "$right" ||
  { echo "the left edge drag gave x=$x w=$w (right side was $right)"; exit 1; }
settled "$list"
grab_list "$out/memoview-sizelist-left.png"
# The list still works after sizing: Enter puts the chosen word in place.
drawn xdotool key Return
grab_window "$out/memoview-sizelist-done.png"
echo "screens: $out/memoview-sizelist-sized.png $out/memoview-sizelist-left.png"
