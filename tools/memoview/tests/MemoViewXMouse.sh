#!/bin/sh
# Drives memoview on the display with the real X mouse (xdotool): a double click selects a
# word that typing then replaces, a drag selects over three lines, Shift+click moves the
# selection's end, and the wheel scrolls. Each step must change the screen; the screens are
# kept as memoview-mouse-*.png for a person to look at. The middle button pastes the primary
# selection where it is clicked: a word selected in the memo, then text another program selected.
# Usage: MemoViewXMouse.sh MEMOVIEW OUTDIR
memo_test=mouse
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/mouse.txt
: > "$file"
for i in $(seq 1 60); do echo "line $i with some words to select" >> "$file"; done
open_memo "$file"
grab() { grab_window "$out/memoview-mouse-$1.png"; }
changed() {
  if cmp -s "$out/memoview-mouse-$1.png" "$out/memoview-mouse-$2.png"; then
    echo "the screen did not change: $2"
    exit 1
  fi
}
# Character cells start right of the gutter; rows are about 16 pixels high, columns 8 wide.
col() { echo $((62 + 8 * $1)); }
row() { echo $((10 + 16 * $1)); }
grab start
xdotool mousemove --window "$win" $(col 15) $(row 1) click --repeat 2 --delay 80 1
drawn xdotool type --delay 20 'WORD'
grab word
changed start word
# Each step of the drag shows before the next: the press moves the caret, each move stretches the selection.
drawn xdotool mousemove --window "$win" $(col 2) $(row 3) mousedown 1
drawn xdotool mousemove --window "$win" $(col 6) $(row 4)
drawn xdotool mousemove --window "$win" $(col 9) $(row 5) mouseup 1
grab drag
changed word drag
drawn xdotool keydown shift mousemove --window "$win" $(col 20) $(row 7) click 1 keyup shift
grab shift
changed drag shift
drawn xdotool click --repeat 3 5
grab wheel
changed shift wheel
# From the top: the word "some" of line 10 selected, a middle click at the start of line 12 (left
# of its first character), then one at the start of line 13 with another program's selection.
xdotool key ctrl+Home
drawn xdotool mousemove --window "$win" $(col 13) $(row 10) click --repeat 2 --delay 80 1
drawn xdotool mousemove --window "$win" 48 $(row 12) click 2
printf 'EXT' | xclip -selection primary -quiet >/dev/null 2>&1 &
other=$!
wait_for '[ "$(timeout 5 xclip -o -selection primary 2>/dev/null)" = EXT ]' || fail "another program's selection was not taken"
drawn xdotool mousemove --window "$win" 48 $(row 13) click 2
kill $other 2>/dev/null
grab middle
xdotool key ctrl+s
wait_for '[ "$(sed -n 12,13p "$file")" = "someline 12 with some words to select
EXTline 13 with some words to select" ]' ||
  fail "the middle button did not paste the selections where it was clicked: $(sed -n 12,13p "$file")"
# Scrolled to the end: "some" selected on the third row, a middle click past the end of the
# sixth row's line. The paste goes to the line shown there, far down, not to the sixth line.
drawn xdotool key ctrl+End
drawn xdotool mousemove --window "$win" $(col 13) $(row 2) click --repeat 2 --delay 80 1
drawn xdotool mousemove --window "$win" $(col 50) $(row 5) click 2
grab scrolled
xdotool key ctrl+s
wait_for 'grep -q "selectsome\$" "$file"' || fail "the middle click on the scrolled text pasted nothing"
pasted=$(grep -n "selectsome\$" "$file")
case "$pasted" in
  [3-6][0-9]:"line "[3-6][0-9]" with some words to selectsome") [ "${pasted%%:*}" = "$(echo "$pasted" | cut -d' ' -f2)" ] ||
    fail "the middle click on the scrolled text pasted into another line: $pasted" ;;
  *) fail "the middle click on the scrolled text pasted off the rows shown: $pasted" ;;
esac
echo "screens: $out/memoview-mouse-*.png"
