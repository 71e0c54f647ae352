#!/bin/sh
# Find in memoview over a line View > Word Wrap cuts into rows, by real X keys: Alt+V, W wraps a
# word too long for the window across rows; Ctrl+F for that whole word finds and selects it
# across the cut (a search row by row never sees it), and a typed X replaces the selection, which
# Ctrl+S shows in the file. The found word is kept as memoview-find-wrap.png.
# Usage: MemoViewXFindWrap.sh MEMOVIEW OUTDIR
memo_test=findwrap
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/findwrap.txt
# Longer than any row of the window: the wrap has to cut it at least once.
word=$(printf 'abcdefghij%.0s' $(seq 1 20))
printf 'first\nlead %s tail\nlast\n' "$word" > "$file"
open_memo "$file"
focus_window

wrap_before=$(window_picture)
choose_menu v w
redrawn_since "$wrap_before" || fail "View > Word Wrap changed nothing in the window"
focus_window

xdotool key ctrl+f
focus_dialog Find || fail "Ctrl+F asked nothing"
xdotool key ctrl+a
xdotool type --delay 5 "$word"
xdotool key Return
# A word found nowhere is said in a message box; a found one is selected with the dialog open.
focus_dialog Find || fail "the Find dialog lost the keyboard after Enter: a message that the word was not found?"
[ -z "$(window_named memoview)" ] || fail "Find did not find the word the wrap cut"
xdotool key Escape
wait_until "$patience" no_window_titled Find || fail "Esc left the Find dialog open"
focus_window
settled
grab_window "$out/memoview-find-wrap.png"
xdotool type X
xdotool key ctrl+s
expected="first
lead X tail
last"
wait_for '[ "$(cat "$file")" = "$expected" ]' || { echo "saved:"; cat "$file"; fail "the word found across the cut was not the selection"; }
echo "screen: $out/memoview-find-wrap.png"
