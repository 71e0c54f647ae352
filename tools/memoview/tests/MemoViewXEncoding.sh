#!/bin/sh
# memoview keeps a Latin-1 file Latin-1 while every character fits, and asks before a character
# that does not fit makes it UTF-8: by real X input, a typed "é" saves as one Latin-1 byte; a
# typed "€" makes Ctrl+S ask ("Encoding"); Cancel leaves the file as it was, Save as UTF-8
# writes UTF-8 without a byte-order mark. The question is kept as memoview-encoding.png.
# Usage: MemoViewXEncoding.sh MEMOVIEW OUTDIR
memo_test=encoding
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
file=$work/latin1.txt
printf 'caf\351\n' > "$file"
open_memo "$file"
saved_is() { printf "$1" | cmp -s - "$file"; }
focus_window
xdotool key ctrl+End
paste ' é'
wait_until "$patience" window_titled "memoview - $file \\*" || fail "the pasted text did not arrive"
xdotool key ctrl+s
wait_until "$patience" saved_is 'caf\351 \351\n' || fail "the Latin-1 save holds: $(od -c "$file" | head -3)"

paste '€'
wait_until "$patience" window_titled "memoview - $file \\*" || fail "the pasted text did not arrive"
xdotool key ctrl+s
wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^Encoding\$' >/dev/null 2>&1" ||
  fail "a character Latin-1 cannot hold was saved without a word: $(od -c "$file" | head -3)"
focus_dialog Encoding || fail "the question about the encoding is never drawn"
grab_screen "$out/memoview-encoding.png"
xdotool key alt+c
wait_until "$patience" sh -c "! xdotool search --onlyvisible --name '^Encoding\$' >/dev/null 2>&1" || fail "Cancel left the question"
saved_is 'caf\351 \351\n' || fail "Cancel changed the file: $(od -c "$file" | head -3)"
focus_window
xdotool key ctrl+s
focus_dialog Encoding || fail "the second save asked nothing"
xdotool key Return
wait_until "$patience" saved_is 'caf\303\251 \303\251\342\202\254\n' || fail "the UTF-8 save holds: $(od -c "$file" | head -3)"
echo "screen: $out/memoview-encoding.png"
