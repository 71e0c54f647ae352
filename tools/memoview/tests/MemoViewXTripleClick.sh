#!/bin/sh
# A triple click on a word in memoview by real X input: the double click selects the word and the
# third click, inside it, places the caret there; the screen then shows no selection either. The
# screen is kept as memoview-triple-click.png.
# Usage: MemoViewXTripleClick.sh MEMOVIEW OUTDIR
memo_test=triple-click
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/triple-click.txt
printf 'line two here\nnext\n' > "$file"
open_memo "$file"
focus_window
# "two" is the sixth to eighth cell of the first text row.
drawn xdotool mousemove --window "$win" 95 29 click --repeat 3 --delay 120 1
grab_window "$out/memoview-triple-click.png"
# Pixels of the selection's colour (blue well above red) in the first text row.
blue=$(pngtopnm "$out/memoview-triple-click.png" | pnmcut 48 22 200 14 | ppmhist -noheader |
  awk '$3 > $1 + 60 { n += $5 } END { print n + 0 }')
[ "$blue" -lt 10 ] || fail "a selection shows after the triple click ($blue pixels of it)"
echo "screen: $out/memoview-triple-click.png"
