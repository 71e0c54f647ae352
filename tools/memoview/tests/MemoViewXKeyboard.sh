#!/bin/sh
# memoview driven by real X keys alone: Shift+F10 and the menu key open the memo's context menu
# below the caret (not the File menu), whose items are chosen by their access letters (Select
# All, then Delete); Down and Up between a Latin line and a Chinese one keep the caret's place on
# the screen. The screens are kept as memoview-keyboard-menu.png and memoview-keyboard-updown.png.
# Usage: MemoViewXKeyboard.sh MEMOVIEW OUTDIR
memo_test=keyboard
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/keys.txt
saved_as() { xdotool key ctrl+s; [ "$(cat "$file")" = "$1" ]; }

# open_context KEY: presses KEY and waits for a menu window that was not there before; sets
# menu to it and my to its top.
open_context() {
  before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
  xdotool key "$1"
  wait_until "$patience" sh -c "[ -n \"\$(xdotool search --onlyvisible --name '' | grep -vxF '$before')\" ]" ||
    fail "$1 opened no menu"
  menu=$(new_window "$before")
  window_rect "$menu"
  my=$ry
}

printf 'abcdefghij\n\346\227\245\346\234\254\350\252\236\346\227\245\346\234\254\350\252\236\n' > "$file"
open_memo "$file"
focus_window
window_origin
# Down and Up from the fifth column of a Latin line come back to it; Down from there lands
# under that place on the Chinese line: after its second character (two cells each), not its fifth.
xdotool key ctrl+Home Right Right Right Right Down Up
xdotool type --delay 30 '^'
xdotool key ctrl+Home Right Right Right Right Down
xdotool type --delay 30 '|'
expected=$(printf 'abcd^efghij\n\346\227\245\346\234\254|\350\252\236\346\227\245\346\234\254\350\252\236')
wait_until "$patience" saved_as "$expected" || fail "Down and Up did not keep the caret's place: $(cat "$file")"
grab_window "$out/memoview-keyboard-updown.png"

xdotool key ctrl+End
open_context shift+F10
grab_screen "$out/memoview-keyboard-menu.png"
# Below the caret on the second row, not the File menu under the menu bar.
[ "$my" -gt $((wy + 40)) ] || fail "Shift+F10 opened a menu at the window's top ($my against $wy)"
xdotool key a
wait_until "$patience" sh -c "! xdotool search --onlyvisible --name '' | grep -qx $menu" || fail "the menu did not close on A"
open_context Menu
xdotool key d
wait_until "$patience" saved_as "" || fail "Select All and Delete from the keyboard left: $(cat "$file")"
echo "screens: $out/memoview-keyboard-menu.png $out/memoview-keyboard-updown.png"
