#!/bin/sh
# A paste from another program that is slow to hand its text over, driven by real X input: keys
# pressed while the paste is still arriving act after it, in their order, and the pasted text goes
# where the caret stood at Ctrl+V. Typing right after Ctrl+V follows the pasted text; a Shift+Left
# pressed meanwhile selects the last typed letter, not one before the paste. The screen is kept
# as memoview-slowpaste.png.
# Usage: MemoViewXSlowPaste.sh MEMOVIEW OUTDIR
memo_test=slowpaste
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
file=$work/paste.txt
printf 'first line\nlast line\n' > "$file"
open_memo "$file"
# The other program answers each request only after a second and a half.
"$py" "$here/SlowClipboardWriter.py" 'pasted one
pasted two' 1.5 > "$work/writer.out" &
writer=$!
trap 'kill $pid $writer 2>/dev/null' EXIT
wait_until "$patience" grep -q ready "$work/writer.out" || fail "the other program did not take the clipboard"
focus_window
xdotool key ctrl+Home Down End ctrl+v
xdotool type --delay 30 "TYPED"
xdotool key shift+Left
xdotool type "!"
xdotool key ctrl+s
expected='first line
last linepasted one
pasted twoTYPE!'
saved() { [ "$(cat "$file")" = "$expected" ]; }
wait_until "$patience" saved || fail "the keys pressed during the paste did not follow it: $(cat "$file")"
grep -q served "$work/writer.out" || fail "the paste did not ask the other program"
grab_window "$out/memoview-slowpaste.png"
echo "screen: $out/memoview-slowpaste.png"
