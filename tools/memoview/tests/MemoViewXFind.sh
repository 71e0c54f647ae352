#!/bin/sh
# Find in memoview by real X input: from the end of the text, Ctrl+F for a word above the caret
# goes on from the top and says so; the dialog stays open, so the next Enter finds the next match
# instead of typing over the one selected, and Esc closes it with that match selected (typed X
# replaces it; Ctrl+S shows it in the file). F3 goes on after the dialog has closed. A word found
# nowhere is reported as not found and leaves the caret where it was. The dialog is as tall as
# what it holds, and moves off the match it finds. The messages are kept as memoview-find-wrapped.png and memoview-find-missing.png.
# Usage: MemoViewXFind.sh MEMOVIEW OUTDIR
memo_test=find
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/find.txt
printf 'alpha\nneedle here\nbeta\nneedle there\n' > "$file"
open_memo "$file"
saved_is() { [ "$(cat "$file")" = "$1" ]; }
# note_answered PICTURE: the message box titled memoview shows, is kept as PICTURE and Enter closes it.
note_answered() {
  focus_dialog memoview || fail "no message said $2"
  grab_screen "$1"
  xdotool key Return
  wait_until "$patience" no_window_titled memoview || fail "the note stays after Enter"
}
# find WORD: Ctrl+F, the word, Enter.
find() {
  xdotool key ctrl+f
  focus_dialog Find || fail "Ctrl+F asked nothing"
  # As tall as what it holds: three rows of fields and their margins.
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  [ "$HEIGHT" -le 130 ] || fail "the Find dialog has blank space below what it holds: $HEIGHT pixels high"
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
}
# closed_find: Esc on the Find dialog, which is still open, closes it and gives the memo the keys.
closed_find() {
  focus_dialog Find || fail "the Find dialog closed after $1"
  xdotool key Escape
  wait_until "$patience" no_window_titled Find || fail "Esc left the Find dialog open"
  focus_window
}

focus_window
xdotool key ctrl+End
find needle
note_answered "$out/memoview-find-wrapped.png" "that Find went on from the top"
# The dialog is still there: Enter finds the needle on the fourth line, with no message.
focus_dialog Find || fail "the Find dialog closed at the first match"
xdotool key Return
closed_find "Find Next"
xdotool type X
xdotool key ctrl+s
wait_until "$patience" saved_is 'alpha
needle here
beta
X there' || fail "Enter in the Find dialog did not find the next match: $(cat "$file")"

# F3 goes on past the end to the first needle with the last word asked for.
xdotool key F3
note_answered "$work/f3-wrapped.png" "that F3 went on from the top"
focus_window
xdotool type Y
xdotool key ctrl+s
wait_until "$patience" saved_is 'alpha
Y here
beta
X there' || fail "F3 after the Find dialog closed did not find the word again: $(cat "$file")"

find absent
note_answered "$out/memoview-find-missing.png" "that the word was not found"
closed_find "a word found nowhere"
xdotool type Z
xdotool key ctrl+s
wait_until "$patience" saved_is 'alpha
YZ here
beta
X there' || fail "the caret moved after a failed Find: $(cat "$file")"

# A match under the dialog, which opens over the window's middle: twelve lines put "beta" on
# the fifteenth row. Once found, the dialog stands off that row.
focus_window
xdotool key ctrl+Home Return Return Return Return Return Return Return Return Return Return Return Return ctrl+Home
find beta
eval "$(xdotool getwindowgeometry --shell "$win")"
row=$((Y + 20 + 14 * 16 + 8))
off_the_match() {
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  [ "$row" -lt "$Y" ] || [ "$row" -gt $((Y + HEIGHT)) ]
}
wait_until "$patience" off_the_match || fail "the Find dialog stays over the match it found, the row at $row"
grab_screen "$out/memoview-find-off-the-match.png"
closed_find "a match under it"
echo "screens: $out/memoview-find-wrapped.png $out/memoview-find-missing.png $out/memoview-find-off-the-match.png"
