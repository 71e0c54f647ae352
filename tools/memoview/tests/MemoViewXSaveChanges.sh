#!/bin/sh
# memoview asks before a save changes what nobody edited, by real X input: a file holding bytes
# that are not UTF-8 asks "Not UTF-8", a file mixing CR LF and LF asks "Line ends", and a binary
# file asks "Not text" first, and a file another program wrote since it was read asks whether to
# overwrite it. Cancel (Escape) leaves each file byte for byte; Save writes what the
# question said. The binary question is kept as memoview-save-changes.png.
# Usage: MemoViewXSaveChanges.sh MEMOVIEW OUTDIR
memo_test=save-changes
. "$(dirname "$0")/MemoViewWindow.sh"
# ask CAPTION: the question titled CAPTION comes and has the keyboard.
ask() {
  wait_until 30 window_titled "$1" || fail "the save asked no \"$1\" question: $(od -c "$file" | head -3)"
  focus_window "$(window_named "$1")"
}

# Bytes FF FE on a line that is never edited.
file=$work/mixed.txt
printf 'utf8 ok: \303\251\nbad byte: \377\376 here\nmore \303\251\n' > "$file"
cp "$file" "$work/mixed.orig"
open_memo "$file"
focus_window
xdotool key ctrl+End type Z
wait_until 30 window_titled "memoview - $file \\*" || fail "typing changed nothing"
xdotool key ctrl+s
ask "Not UTF-8"
xdotool key Escape
wait_until 30 no_window_titled "Not UTF-8" || fail "Escape left the question"
cmp -s "$file" "$work/mixed.orig" || fail "Cancel changed the file: $(od -c "$file" | head -3)"
focus_window
xdotool key ctrl+s
ask "Not UTF-8"
xdotool key Return
wait_until 30 sh -c "printf 'utf8 ok: \303\251\nbad byte: \303\277\303\276 here\nmore \303\251Z\n' | cmp -s - '$file'" ||
  fail "Save did not write what it asked about: $(od -c "$file" | head -3)"
close_window
wait $pid

# CR LF first, then LF alone.
file=$work/eol.txt
printf 'first crlf\r\nsecond lf\nthird lf\n' > "$file"
cp "$file" "$work/eol.orig"
open_memo "$file"
focus_window
xdotool key ctrl+End type Z
wait_until 30 window_titled "memoview - $file \\*" || fail "typing changed nothing"
xdotool key ctrl+s
ask "Line ends"
xdotool key Escape
wait_until 30 no_window_titled "Line ends" || fail "Escape left the question"
cmp -s "$file" "$work/eol.orig" || fail "Cancel changed the line ends: $(od -c "$file" | head -3)"
focus_window
xdotool key ctrl+s
ask "Line ends"
xdotool key Return
wait_until 30 sh -c "printf 'first crlf\r\nsecond lf\r\nthird lfZ\r\n' | cmp -s - '$file'" ||
  fail "Save did not end every line with CR LF: $(od -c "$file" | head -3)"
close_window
wait $pid

# Another program appends to the file while it is open. Save asks first; No (Enter) writes nothing
# and keeps the unsaved mark; Yes writes the text; the next save, and one over a file that has gone
# away, asks nothing. Closing with Save asks too, and No there keeps the window open.
file=$work/ext.txt
changed="memoview - $file \\*"
printf 'original\n' > "$file"
open_memo "$file"
echo "changed by other program" >> "$file"
cp "$file" "$work/ext.orig"
focus_window
xdotool key ctrl+End type memo
wait_until 30 window_titled "$changed" || fail "typing changed nothing"
xdotool key ctrl+s
ask "Changed by another program"
grab_screen "$out/memoview-changed-on-disk.png"
xdotool key Return
wait_until 30 no_window_titled "Changed by another program" || fail "Enter left the question"
cmp -s "$file" "$work/ext.orig" || fail "No overwrote the other program's text: $(od -c "$file" | head -3)"
window_titled "$changed" || fail "No lost the unsaved mark"
focus_window
xdotool key ctrl+s
ask "Changed by another program"
xdotool key alt+y
wait_until 30 sh -c "printf 'originalmemo\n' | cmp -s - '$file'" || fail "Yes did not write the text: $(od -c "$file" | head -3)"
wait_until 30 window_titled "memoview - $file" || fail "the unsaved mark stays after the save"
focus_window
xdotool type Z
xdotool key ctrl+s
wait_until 30 sh -c "printf 'originalmemoZ\n' | cmp -s - '$file'" || fail "a save after memoview's own save did not write"
no_window_titled "Changed by another program" || fail "memoview's own save counted as another program's"
rm "$file"
xdotool type Y
xdotool key ctrl+s
wait_until 30 sh -c "printf 'originalmemoZY\n' | cmp -s - '$file'" || fail "the file that went away was not saved again"
no_window_titled "Changed by another program" || fail "a file that went away was asked about"
printf 'rewritten\n' > "$work/ext.new" && mv "$work/ext.new" "$file"
xdotool type X
wait_until 30 window_titled "$changed" || fail "typing changed nothing"
close_window
wait_until 30 window_titled "Unsaved changes" || fail "closing with unsaved text did not ask"
focus_window "$(window_named "Unsaved changes")"
xdotool key alt+s
ask "Changed by another program"
xdotool key Return
wait_until 30 no_window_titled "Changed by another program" || fail "Enter left the question"
[ "$(cat "$file")" = rewritten ] || fail "closing overwrote the other program's file: $(cat "$file")"
kill -0 "$pid" 2>/dev/null || fail "No on the close's save closed the window"
kill "$pid"
wait $pid

# A binary opened by mistake: NUL bytes, a lone CR, LF and bytes that are not UTF-8.
file=$work/data.bin
printf 'ab\000\rcd\n\303\251\377\000\n' > "$file"
cp "$file" "$work/data.orig"
open_memo "$file"
focus_window
xdotool key ctrl+End type Z
wait_until 30 window_titled "memoview - $file \\*" || fail "typing changed nothing"
xdotool key ctrl+s
ask "Not text"
grab_screen "$out/memoview-save-changes.png"
xdotool key Escape
wait_until 30 no_window_titled "Not text" || fail "Escape left the question"
cmp -s "$file" "$work/data.orig" || fail "Cancel changed the binary file: $(od -c "$file" | head -3)"
echo "screen: $out/memoview-save-changes.png"
