#!/bin/sh
# Drives memoview --shared with real X input: two memos show one document. Text
# typed into the upper memo shows in the lower one and the other way round; F6 and Shift+F6 move
# the keyboard between them; Ctrl+S saves
# what both show, with the file's LF line ends. The screens are kept as
# memoview-shared-upper.png and memoview-shared-both.png.
# Usage: MemoViewXShared.sh MEMOVIEW OUTDIR
memo_test=shared
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/shared.txt
printf 'first line\nsecond line\n' > "$file"
open_memo "$file" --shared
grab_window "$out/memoview-shared-before.png"
# The upper memo fills the top half (the window is 480 high), the lower one the bottom half.
xdotool mousemove --window "$win" 300 60 click 1
xdotool key ctrl+Home
drawn xdotool type --delay 20 "UPPER "
grab_window "$out/memoview-shared-upper.png"
xdotool mousemove --window "$win" 300 300 click 1
xdotool key ctrl+End
drawn xdotool type --delay 20 "lower"
grab_window "$out/memoview-shared-both.png"
if cmp -s "$out/memoview-shared-before.png" "$out/memoview-shared-upper.png" ||
   cmp -s "$out/memoview-shared-upper.png" "$out/memoview-shared-both.png"; then
  echo "typing did not change the screen"
  exit 1
fi
# F6 takes the keyboard to the upper memo and Shift+F6 back to the lower one: the caret, which
# goes with the keyboard, blinks in that memo and what is typed goes in there.
# The caret blinks: the first picture that differs from one taken before catches it in its other phase.
blinked() { grab_window "$out/memoview-shared-b.png"; ! cmp -s "$out/memoview-shared-a.png" "$out/memoview-shared-b.png"; }
caret_in() {
  grab_window "$out/memoview-shared-a.png"
  wait_until "$patience" blinked || return 1
  pngtopnm "$out/memoview-shared-a.png" > "$out/memoview-shared-a.ppm"
  pngtopnm "$out/memoview-shared-b.png" > "$out/memoview-shared-b.ppm"
  set -- $(/usr/bin/python3 "$here/CaretPlace.py" "$out/memoview-shared-a.ppm" "$out/memoview-shared-b.ppm")
  [ "$1" != same ] || return 1
  if [ "$2" -lt 240 ]; then [ "$want" = upper ]; else [ "$want" = lower ]; fi
}
xdotool key F6
want=upper
wait_until "$patience" caret_in || { echo "F6 did not move the keyboard to the upper memo"; exit 1; }
xdotool type --delay 20 "6"
xdotool key shift+F6
want=lower
wait_until "$patience" caret_in || { echo "Shift+F6 did not move the keyboard to the lower memo"; exit 1; }
xdotool type --delay 20 "9"
xdotool key ctrl+s
saved() { [ "$(cat "$file")" = "UPPER first line
second linelower69" ] && ! grep -q "$(printf '\r')" "$file"; }
wait_until "$patience" saved || { echo "Ctrl+S did not save the edited text as it was:"; od -c "$file" | head; exit 1; }
echo "screens: $out/memoview-shared-upper.png $out/memoview-shared-both.png"
