#!/bin/sh
# memoview changes no text the person did not change, by real X input: the caret moved past the
# ends of shorter lines and back leaves them as they were (typing there and Ctrl+Z leaves no "*"),
# a save keeps the trailing blanks of lines nobody edited, Ctrl+Right stops between kanji, kana and
# at the Japanese full stop, and a whole-word Replace All leaves foo_bar alone. The screen after
# the replacement is kept as memoview-untouched.png.
# Usage: MemoViewXUntouched.sh MEMOVIEW OUTDIR
memo_test=untouched
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/untouched.txt
saved_is() { xdotool key ctrl+s; [ "$(cat "$file")" = "$1" ]; }
dialog() { xdotool search --onlyvisible --name '^Replace$' 2>/dev/null | head -1; }
japanese=$(printf '\346\227\245\346\234\254\350\252\236\343\201\256\343\203\206\343\202\255\343\202\271\343\203\210\343\201\247\343\201\231\343\200\202\343\202\253\343\203\212')
printf 'keep trailing   \nmd break  \nshort\n%s\nFoo food foo FOO foo_bar afoo\n' "$japanese" > "$file"
open_memo "$file"
focus_window

# Right past the end of "short", up past the end of "md break  " and back down, from the end of the
# Japanese line (two cells a character) up and back, then a letter typed past the end of "short"
# and taken back.
xdotool key ctrl+Home Down Down End Right Right Right Up Down Down End Up
xdotool type --delay 30 Z
wait_until "$patience" window_titled "memoview - $file \\*" || fail "typing did not mark the text changed"
xdotool key ctrl+z
wait_until "$patience" window_titled "memoview - $file" || fail "after Ctrl+Z the text still differs from the file"

xdotool key Up Up Up ctrl+End
xdotool type --delay 30 '!'
wait_until "$patience" saved_is "$(printf 'keep trailing   \nmd break  \nshort\n%s\nFoo food foo FOO foo_bar afoo!' "$japanese")" ||
  fail "the save changed lines nobody edited: $(cat -A "$file")"

# Ctrl+Right twice from the Japanese line's start: past the kanji, then past the hiragana.
xdotool key ctrl+Home Down Down Down Home ctrl+Right ctrl+Right
xdotool type --delay 30 '|'
marked=$(printf '\346\227\245\346\234\254\350\252\236\343\201\256|\343\203\206\343\202\255\343\202\271\343\203\210\343\201\247\343\201\231\343\200\202\343\202\253\343\203\212')
wait_until "$patience" saved_is "$(printf 'keep trailing   \nmd break  \nshort\n%s\nFoo food foo FOO foo_bar afoo!' "$marked")" ||
  fail "Ctrl+Right did not stop between the scripts: $(sed -n 4p "$file")"

xdotool key ctrl+Home ctrl+h
wait_until "$patience" window_titled Replace || fail "Ctrl+H asked nothing"
focus_window "$(dialog)"
xdotool type --delay 20 foo
xdotool key Tab
xdotool type --delay 20 X
xdotool key alt+w alt+a
wait_until "$patience" window_titled memoview || fail "Replace All said nothing"
xdotool key Return
wait_until "$patience" no_window_titled memoview || fail "the message stays"
# The Replace dialog stays open after Replace All; Escape closes it.
focus_window "$(dialog)"
xdotool key Escape
wait_until "$patience" no_window_titled Replace || fail "Escape left the Replace dialog open"
focus_window
grab_window "$out/memoview-untouched.png"
wait_until "$patience" saved_is "$(printf 'keep trailing   \nmd break  \nshort\n%s\nX food X X foo_bar afoo!' "$marked")" ||
  fail "the whole-word replacement: $(tail -1 "$file")"
echo "screens: $out/memoview-untouched.png"
