#!/bin/sh
# memoview's View > Word Wrap by real X keys: Alt+V, W cuts a long line into rows at the window's
# edge. Go to Line 3 then goes to the third line as the gutter numbers it, past the rows of the
# cut second line; Ctrl+Shift+1 sets a bookmark there, and its flag stands beside that line: a
# click right of the flag, Home and a letter type into that line. Word Wrap again joins the rows,
# the flag still beside its line; the saved file holds the long line whole. The screens are kept
# as memoview-wrap-on.png and memoview-wrap-off.png. Word Wrap on a saved text changes nothing
# to save: File > Exit closes at once. Typed inside the cut line, then the window narrowed, the
# typing is taken back by Ctrl+Z, and only it (memoview-wrap-undone.png).
# Usage: MemoViewXWrap.sh MEMOVIEW OUTDIR
memo_test=wrap
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
file=$work/wrap.txt
long=$(printf 'word%02d ' $(seq 1 30))
long=${long% }
printf 'first\n%s\nmarked\nlast\n' "$long" > "$file"
open_memo "$file"
focus_window

# toggle_wrap: View > Word Wrap, chosen by its letters, and the text drawn anew.
toggle_wrap() {
  wrap_before=$(window_picture)
  choose_menu v w
  wait_for '! xwininfo -id "$menu" 2>/dev/null | grep -q "Map State: IsViewable"' || fail "View > Word Wrap left the menu open"
  redrawn_since "$wrap_before" || fail "View > Word Wrap changed nothing in the window"
}

# type_beside_flag PICTURE LETTER: clicks the text right of the bookmark flag PICTURE shows and
# types LETTER at the start of that row.
type_beside_flag() {
  pngtopnm "$1" > "$work/flag.ppm"
  flag_y=$("$py" "$here/GutterFlagRow.py" "$work/flag.ppm" 40)
  [ "$flag_y" -ge 0 ] || fail "no bookmark flag shows in the gutter"
  click_for_keys 200 "$flag_y"
  xdotool key Home
  xdotool type --delay 30 "$2"
}

toggle_wrap
xdotool key ctrl+g
focus_dialog "Go to Line" || fail "Ctrl+G asked for no line"
xdotool key ctrl+a
xdotool type --delay 30 3
xdotool key Return
wait_for '[ -z "$(window_named "Go to Line")" ]' || fail "Enter did not close the Go to Line box"
focus_window
xdotool type --delay 30 A
drawn xdotool key ctrl+shift+1
grab_window "$out/memoview-wrap-on.png"
type_beside_flag "$out/memoview-wrap-on.png" B

toggle_wrap
grab_window "$out/memoview-wrap-off.png"
type_beside_flag "$out/memoview-wrap-off.png" C
xdotool key ctrl+s
expected="first
$long
CBAmarked
last"
wait_for '[ "$(cat "$file")" = "$expected" ]' || { echo "saved:"; cat "$file"; fail "the bookmark flag did not stand beside its line"; }
toggle_wrap
[ "$(xdotool getwindowname "$win")" = "memoview - $file" ] || fail "the wrap alone marked the text changed: $(xdotool getwindowname "$win")"
# Typing inside the cut line, then a narrower window cuts it anew: Ctrl+Z takes back just the
# typing, and the text is the saved one again.
xdotool key ctrl+g
focus_dialog "Go to Line" || fail "Ctrl+G asked for no line"
xdotool key ctrl+a
xdotool type --delay 30 2
xdotool key Return
wait_for '[ -z "$(window_named "Go to Line")" ]' || fail "Enter did not close the Go to Line box"
focus_window
xdotool key End
xdotool type --delay 30 QQ
wait_for '[ "$(xdotool getwindowname "$win")" = "memoview - $file *" ]' || fail "typing did not mark the text changed"
resize_before=$(window_picture)
xdotool windowsize "$win" 300 400
redrawn_since "$resize_before" || fail "the narrower window was not drawn"
xdotool key ctrl+z
wait_for '[ "$(xdotool getwindowname "$win")" = "memoview - $file" ]' ||
  fail "Ctrl+Z after the narrower wrap did not give back the saved text: $(xdotool getwindowname "$win")"
grab_window "$out/memoview-wrap-undone.png"
open_menu f
xdotool key x
wait_until "$patience" sh -c '! kill -0 '"$pid"' 2>/dev/null' ||
  fail "File > Exit after the wrap alone did not close (asked: $(window_named "Unsaved changes"))"
echo "screens: $out/memoview-wrap-on.png $out/memoview-wrap-off.png $out/memoview-wrap-undone.png"
