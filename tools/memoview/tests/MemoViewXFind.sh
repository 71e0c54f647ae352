#!/bin/sh
# Find in memoview by real X input: from the end of the text, Ctrl+F for a word above the caret
# goes on from the top, says so, and selects it (typed X replaces it; Ctrl+S shows it in the
# file); a word found nowhere is reported as not found and leaves the caret where it was. The
# dialog is as tall as what it holds. The messages are kept as memoview-find-wrapped.png and
# memoview-find-missing.png.
# Usage: MemoViewXFind.sh MEMOVIEW OUTDIR
memo_test=find
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/find.txt
printf 'alpha\nneedle here\nbeta\n' > "$file"
open_memo "$file"
saved_is() { [ "$(cat "$file")" = "$1" ]; }
message() { xdotool search --onlyvisible --name "^memoview\$" 2>/dev/null | head -1; }
# find WORD: Ctrl+F, the word, Enter.
find() {
  xdotool key ctrl+f
  wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^Find\$' >/dev/null 2>&1" || fail "Ctrl+F asked nothing"
  focus_window "$(xdotool search --onlyvisible --name '^Find$' | head -1)"
  # As tall as what it holds: three rows of fields and their margins.
  eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Find$' | head -1)")"
  [ "$HEIGHT" -le 130 ] || fail "the Find dialog has blank space below what it holds: $HEIGHT pixels high"
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
}

focus_window
xdotool key ctrl+End
find needle
wait_until "$patience" sh -c '[ -n "$(xdotool search --onlyvisible --name "^memoview\$" 2>/dev/null)" ]' ||
  fail "going on from the top was not said"
focus_dialog memoview || fail "the note is never drawn"
grab_screen "$out/memoview-find-wrapped.png"
xdotool key Return
wait_until "$patience" no_window_titled memoview || fail "the note stays after Enter"
focus_window
xdotool type X
xdotool key ctrl+s
wait_until "$patience" saved_is 'alpha
X here
beta' || fail "Find did not go on from the top to the word: $(cat "$file")"

find absent
wait_until "$patience" sh -c '[ -n "$(xdotool search --onlyvisible --name "^memoview\$" 2>/dev/null)" ]' ||
  fail "a word found nowhere was not reported"
focus_dialog memoview || fail "the note is never drawn"
grab_screen "$out/memoview-find-missing.png"
xdotool key Return
wait_until "$patience" no_window_titled memoview || fail "the note stays after Enter"
focus_window
xdotool type Y
xdotool key ctrl+s
wait_until "$patience" saved_is 'alpha
XY here
beta' || fail "the caret moved after a failed Find: $(cat "$file")"
echo "screens: $out/memoview-find-wrapped.png $out/memoview-find-missing.png"
