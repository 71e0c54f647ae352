#!/bin/sh
# Typing inside a line in memoview by real X input: QQ typed before "second line" pushes the rest
# of the line right on the screen at once. The row is compared, right of the caret, with the same
# text opened afresh. The screens are kept as memoview-typed.png and memoview-typed-reopened.png.
# Usage: MemoViewXTyping.sh MEMOVIEW OUTDIR
memo_test=typing
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/typing.txt
printf 'second line\nfoo bar\n' > "$file"
open_memo "$file"
focus_window
xdotool key ctrl+Home
drawn xdotool type --delay 50 QQ
grab_window "$out/memoview-typed.png"
xdotool key ctrl+s
wait_until "$patience" sh -c "head -1 '$file' | grep -q '^QQsecond line'" || fail "the typed letters were not saved: $(cat "$file")"
kill $pid
open_memo "$file"
settled
grab_window "$out/memoview-reopened.png"
# The first text row from the fourth cell on (the caret stands elsewhere in each).
row() { pngtopnm "$1" | pnmcut 75 22 200 14; }
row "$out/memoview-typed.png" > "$out/memoview-typed-row.ppm"
row "$out/memoview-reopened.png" > "$out/memoview-reopened-row.ppm"
cmp -s "$out/memoview-typed-row.ppm" "$out/memoview-reopened-row.ppm" ||
  fail "the line typed into is drawn otherwise than the same line opened afresh"
echo "screens: $out/memoview-typed.png $out/memoview-reopened.png"
