#!/bin/sh
# memoview by real X keys: a block folded with Ctrl+Shift+F, then End and Delete on its first
# line: the fold opens and the line below joins on in sight; Ctrl+Z gives the line break back.
# Each step is saved with Ctrl+S and read back. The screens are kept as memoview-folddelete-
# folded.png, -deleted.png and -undone.png.
# Usage: MemoViewXFoldDelete.sh MEMOVIEW OUTDIR
memo_test=folddelete
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/block.txt
printf 'a\n{\nb1\nb2\n}\nz\n' > "$file"
open_memo "$file"
focus_window
saved_is() { [ "$(cat "$file")" = "$1" ]; }
# Lines 2 to 5, the block, fold into line 2; the caret stands on it.
xdotool key ctrl+Home Down shift+Down shift+Down shift+Down shift+End
drawn xdotool key ctrl+shift+f
grab_window "$out/memoview-folddelete-folded.png"
xdotool key End
drawn xdotool key Delete
grab_window "$out/memoview-folddelete-deleted.png"
xdotool key ctrl+s
wait_until "$patience" saved_is 'a
{b1
b2
}
z' || fail "Delete at the end of the folded line did not join the line below it: $(cat "$file")"
drawn xdotool key ctrl+z
grab_window "$out/memoview-folddelete-undone.png"
xdotool key ctrl+s
wait_until "$patience" saved_is 'a
{
b1
b2
}
z' || fail "Ctrl+Z did not give the line break back: $(cat "$file")"
echo "screens: $out/memoview-folddelete-folded.png $out/memoview-folddelete-deleted.png $out/memoview-folddelete-undone.png"
