#!/bin/sh
# memoview reads a file of single bytes holding 0x80-0x9F as Windows-1252 and keeps it so while
# every character fits: by real X input, a typed " zé€w" saves as the code page's bytes without a
# word; a typed "日" makes Ctrl+S ask ("Encoding"), and Save as UTF-8 writes every character as
# itself, the file's quotes and euro signs too. The question is kept as memoview-windows1252.png.
# Usage: MemoViewXWindows1252.sh MEMOVIEW OUTDIR
memo_test=windows1252
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
file=$work/prices.csv
printf 'Name,Note\r\n"\223best\224 \226 deal",\200 12\r\n' > "$file"
open_memo "$file"
saved_is() { printf "$1" | cmp -s - "$file"; }
focus_window
xdotool key ctrl+End
paste ' zé€w'
wait_until "$patience" window_titled "memoview - $file \\*" || fail "the pasted text did not arrive"
xdotool key ctrl+s
wait_until "$patience" saved_is 'Name,Note\r\n"\223best\224 \226 deal",\200 12 z\351\200w\r\n' ||
  fail "the Windows-1252 save holds: $(od -c "$file" | head -5)"

paste '日'
wait_until "$patience" window_titled "memoview - $file \\*" || fail "the pasted text did not arrive"
xdotool key ctrl+s
wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^Encoding\$' >/dev/null 2>&1" ||
  fail "a character Windows-1252 cannot hold was saved without a word: $(od -c "$file" | head -5)"
focus_dialog Encoding || fail "the question about the encoding is never drawn"
grab_screen "$out/memoview-windows1252.png"
xdotool key Return
wait_until "$patience" saved_is 'Name,Note\r\n"\342\200\234best\342\200\235 \342\200\223 deal",\342\202\254 12 z\303\251\342\202\254w\346\227\245\r\n' ||
  fail "the UTF-8 save holds: $(od -c "$file" | head -5)"
echo "screen: $out/memoview-windows1252.png"
