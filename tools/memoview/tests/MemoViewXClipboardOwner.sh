#!/bin/sh
# Pastes from other programs' clipboards, driven by real X input (xdotool). One offers a line of
# text and a large picture beside it: the right-click menu and Ctrl+V ask it for the text alone,
# never for the picture, and the text is pasted. One that hangs when asked for its text: Ctrl+V
# gives up on it and says so in a message, Enter closes the message, and the memo is as before
# and answers keys again. The message is kept as memoview-clipboardowner.png.
# Usage: MemoViewXClipboardOwner.sh MEMOVIEW OUTDIR
memo_test=clipboardowner
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
owner_script=$here/../../tests/ClipboardOwner.py
file=$work/paste.txt
printf 'first line\nlast line\n' > "$file"
open_memo "$file"
# start_owner ARGS...: another program takes the clipboard (ClipboardOwner.py ARGS); its log is owner.out.
start_owner() {
  "$py" "$owner_script" "$@" > "$work/owner.out" &
  owner=$!
  trap 'kill $pid $owner 2>/dev/null' EXIT
  wait_until "$patience" grep -q ready "$work/owner.out" || fail "the other program did not take the clipboard"
}
start_owner "pasted words" 20000000
focus_window
# The right-click menu asks whether there is text to paste.
xdotool mousemove --window "$win" 200 100
open_menu_before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
xdotool click 3
wait_for 'menu=$(new_window "$open_menu_before"); [ -n "$menu" ] && window_painted "$menu"' || fail "no right-click menu"
close_menu
xdotool key ctrl+Home Down End ctrl+v ctrl+s
saved() { [ "$(cat "$file")" = "$1" ]; }
wait_until "$patience" saved 'first line
last linepasted words' || fail "the text beside the picture was not pasted: $(cat "$file")"
grep -q "text asked" "$work/owner.out" || fail "the paste did not ask the other program for its text"
! grep -q "image asked" "$work/owner.out" || fail "the menu or the paste fetched the picture too"
kill "$owner"
wait "$owner" 2>/dev/null
# A program that never hands its text over.
start_owner "never given" 10 silent
focus_window
xdotool key ctrl+v
wait_for 'm=$(window_named memoview); [ -n "$m" ] && window_painted "$m"' || fail "the paste from a program that hangs said nothing"
grep -q "text asked" "$work/owner.out" || fail "the paste did not ask the other program"
grab_screen "$out/memoview-clipboardowner.png"
focus_window "$m"
xdotool key Return
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^memoview$" 2>/dev/null)" ]' ||
  fail "Enter did not close the message"
focus_window
xdotool type --delay 30 "!"
xdotool key ctrl+s
wait_until "$patience" saved 'first line
last linepasted words!' || fail "after the paste that was given up the memo holds: $(cat "$file")"
echo "screen: $out/memoview-clipboardowner.png"
