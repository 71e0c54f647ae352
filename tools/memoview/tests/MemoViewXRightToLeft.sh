#!/bin/sh
# memoview with the HTML styler and real X input over lines of Hebrew and Arabic: Left moves the
# caret to the left on the screen, which in a line read from the right is on through the text; a
# click right of such a line's right end puts the caret at its start; Ctrl+Left passes a word to
# the left and Down keeps the caret's place on the screen; the lines are drawn whole, a comment in
# italics; End and BackSpace delete the line's last letter (the screens are kept as memoview-rtl.png,
# memoview-rtl-words.png and memoview-rtl-back.png for a person to read).
# Usage: MemoViewXRightToLeft.sh MEMOVIEW OUTDIR
memo_test=rtl
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
start_window_manager
file=$work/rtl.html
"$py" - "$file" <<'PY'
import sys
shalom, olam, marhaba = "\u05E9\u05DC\u05D5\u05DD", "\u05E2\u05D5\u05DC\u05DD", "\u0645\u0631\u062D\u0628\u0627"
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write(shalom + " " + olam + "\n")
    f.write(shalom + " " + olam + "\n")
    f.write("abc " + shalom + " 123 def\n")
    f.write('<b title="' + marhaba + '">x = "' + marhaba + '";</b>\n')
    f.write(shalom + " " + olam + "\n")
    f.write("abcdefghijkl\n")
    f.write("<!-- " + shalom + " " + olam + " -->\n")
PY
open_memo "$file" --styler html
xdotool windowmove "$win" 0 0
focus_window
# The first line reads from the right: two steps Left from its start pass two letters.
xdotool key ctrl+Home
xdotool key --delay 30 Left Left
xdotool type --delay 30 '['
grab_window "$out/memoview-rtl.png"
# A click a little right of the second line's right end, then Z: the Z goes before its first letter.
pngtopnm "$out/memoview-rtl.png" > "$work/screen.ppm"
set -- $("$py" "$here/RowInk.py" "$work/screen.ppm" 44 300)
right=$2
[ "$right" -gt 0 ] || fail "the second line shows no ink"
xdotool mousemove --window "$win" $((right + 6)) 44 click 1
xdotool type --delay 30 'Z'
expected() { "$py" -c 'import sys; print(sys.argv[1].encode().decode("unicode_escape"))' "$1"; }
saved() { xdotool key ctrl+s; [ "$(sed -n 2p "$file")" = "$(expected 'Z\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD')" ]; }
wait_until "$patience" saved || fail "the click right of the line did not put the caret at its start: $(sed -n 2p "$file")"
[ "$(sed -n 1p "$file")" = "$(expected '\u05E9\u05DC[\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD')" ] ||
  fail "Left did not move through the line read from the right: $(sed -n 1p "$file")"
# From the right end of the fifth line Down lands under that place in the sixth; back Up there,
# then Ctrl+Left passes the first Hebrew word, leftwards.
xdotool key ctrl+Home Down Down Down Down Home Down
xdotool type --delay 30 '^'
xdotool key --delay 30 Up ctrl+Left
xdotool type --delay 30 '|'
words() { xdotool key ctrl+s; [ "$(sed -n 6p "$file")" = "abcdefghi^jkl" ]; }
wait_until "$patience" words || fail "Down did not keep the caret's place: $(sed -n 6p "$file")"
[ "$(sed -n 5p "$file")" = "$(expected '\u05E9\u05DC\u05D5\u05DD |\u05E2\u05D5\u05DC\u05DD')" ] ||
  fail "Ctrl+Left did not pass the first word as the line is seen: $(sed -n 5p "$file")"
grab_window "$out/memoview-rtl-words.png"
# End and BackSpace on the first line remove its last letter, not the line break after it.
xdotool key ctrl+Home End BackSpace
back() { xdotool key ctrl+s; [ "$(sed -n 1p "$file")" = "$(expected '\u05E9\u05DC[\u05D5\u05DD \u05E2\u05D5\u05DC')" ]; }
wait_until "$patience" back || fail "BackSpace at the end of the line read from the right: $(sed -n 1,2p "$file")"
[ "$(sed -n 2p "$file")" = "$(expected 'Z\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD')" ] ||
  fail "BackSpace changed the next line: $(sed -n 2p "$file")"
grab_window "$out/memoview-rtl-back.png"
echo "screen: $out/memoview-rtl.png $out/memoview-rtl-words.png $out/memoview-rtl-back.png"
