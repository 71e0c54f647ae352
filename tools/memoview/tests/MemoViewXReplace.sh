#!/bin/sh
# Replace in memoview by real X input: Ctrl+H asks what to find and what to put in its place;
# Enter (Find Next) selects the first "foo", Alt+R replaces it and selects the next, Alt+F skips
# that one, Alt+R replaces the third, and the dialog stays open all the while; Alt+A then
# replaces the rest and says how many, the dialog staying open after the message too, and one
# Ctrl+Z brings back those alone. A match in folded lines is shown, its region opened, before it
# is replaced. The title marks the text changed while the message says how many were replaced.
# The dialog is kept as memoview-replace-dialog.png, the text as memoview-replaced.png.
# Usage: MemoViewXReplace.sh MEMOVIEW OUTDIR
memo_test=replace
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/replace.txt
printf 'foo one\nno match here\nfoo foo two\nlast foo\n' > "$file"
open_memo "$file"
saved_is() { xdotool key ctrl+s; [ "$(cat "$file")" = "$1" ]; }
dialog() { xdotool search --onlyvisible --name '^Replace$' 2>/dev/null | head -1; }
# Ctrl+H brings up the Replace dialog, which takes the keyboard.
open_replace() {
  xdotool key ctrl+h
  wait_until "$patience" sh -c "[ -n \"\$(xdotool search --onlyvisible --name '^Replace\$' 2>/dev/null)\" ]" || fail "Ctrl+H asked nothing"
  focus_window "$(dialog)"
}
# Escape closes the Replace dialog; the keyboard goes back to the text.
close_replace() {
  focus_window "$(dialog)"
  xdotool key Escape
  wait_until "$patience" sh -c "[ -z \"\$(xdotool search --onlyvisible --name '^Replace\$' 2>/dev/null)\" ]" || fail "Escape left the Replace dialog open"
  focus_window
}
focus_window
xdotool key ctrl+Home
open_replace
xdotool type --delay 20 foo
xdotool key Tab
xdotool type --delay 20 bar
drawn_before=$(window_picture)
xdotool key Return alt+r alt+f alt+r
redrawn_since "$drawn_before" || fail "the steps in the Replace dialog changed nothing"
[ -n "$(dialog)" ] || fail "the Replace dialog closed after a step"
grab_screen "$out/memoview-replace-dialog.png"
xdotool key alt+a
# The program says how many it replaced; Enter closes the message.
wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^memoview\$' >/dev/null 2>&1" || fail "Replace All said nothing"
focus_dialog memoview || fail "the note is never drawn"
xdotool key Return
wait_until "$patience" no_window_titled memoview || fail "the note stays after Enter"
[ -n "$(dialog)" ] || fail "the Replace dialog closed after Replace All"
close_replace
wait_until "$patience" saved_is 'bar one
no match here
bar bar two
last bar' || fail "Replace All did not replace the rest: $(cat "$file")"
grab_window "$out/memoview-replaced.png"
xdotool key ctrl+z
wait_until "$patience" saved_is 'bar one
no match here
foo bar two
last foo' || fail "Replace, Find Next and Replace All did not each do their part: $(cat "$file")"
# A match inside folded lines is shown before Replace changes it: Find Next opens the region
# hiding line 3, so after the dialog closes Down twice from the top reaches line 3, not line 4.
xdotool key ctrl+Home Down shift+Down shift+End
drawn xdotool key ctrl+shift+f
xdotool key ctrl+Home
open_replace
drawn xdotool key alt+f
xdotool key alt+r Escape
wait_until "$patience" sh -c "[ -z \"\$(xdotool search --onlyvisible --name '^Replace\$' 2>/dev/null)\" ]" || fail "Escape left the Replace dialog open"
focus_window
xdotool key ctrl+Home Down Down Home
xdotool type --delay 20 X
wait_until "$patience" saved_is 'bar one
no match here
Xbar bar two
last foo' || fail "a match in folded lines was replaced out of sight: $(cat "$file")"
# The saved text's title has no mark; Replace All marks it while its message is still up.
wait_until "$patience" sh -c "xdotool getwindowname $win | grep -q 'replace.txt\$'" || fail "the saved text's title is marked: $(xdotool getwindowname "$win")"
open_replace
xdotool key alt+a
focus_dialog memoview || fail "Replace All said nothing"
wait_until "$patience" sh -c "xdotool getwindowname $win | grep -q 'replace.txt \*\$'" || fail "the title is not marked while Replace All's message is up: $(xdotool getwindowname "$win")"
xdotool key Return
wait_until "$patience" no_window_titled memoview || fail "the note stays after Enter"
close_replace
wait_until "$patience" saved_is 'bar one
no match here
Xbar bar two
last bar' || fail "the second Replace All did not replace the last foo: $(cat "$file")"
echo "screens: $out/memoview-replace-dialog.png $out/memoview-replaced.png"
