#!/bin/sh
# memoview's Edit menu offers what can be done: by real X input, with nothing typed or selected
# Undo, Redo, Cut and Copy are grey; once a word is typed and selected, Undo, Cut and Copy are
# drawn in black, Redo stays grey. The open menus are kept as memoview-edit-state-*.png.
# Usage: MemoViewXEditState.sh MEMOVIEW OUTDIR
memo_test=edit-state
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/edit-state.txt
printf 'hello world\n' > "$file"
open_memo "$file"
# black ROW SHOT: the near-black pixels of the menu item's label at screen row ROW (the window
# stands at 40, 40: Undo 92, Redo 111, Cut 130, Copy 149).
black() { pngtopnm "$2" | pnmcut 90 "$1" 60 16 | ppmhist -noheader | awk '$1 < 90 && $2 < 90 && $3 < 90 { n += $5 } END { print n + 0 }'; }
open_edit() { open_menu e; grab_screen "$1"; close_menu; }
focus_window
open_edit "$out/memoview-edit-state-idle.png"
for row in 92 111 130 149; do
  [ "$(black $row "$out/memoview-edit-state-idle.png")" -eq 0 ] || fail "an item at row $row is enabled with nothing to do"
done
xdotool type X
xdotool key shift+Home
# Down moves the menu's highlight off Undo, so that its label shows in its own colour.
open_menu e
drawn_before=$(window_picture "$menu")
xdotool key Down
redrawn_since "$drawn_before" "$menu" || fail "Down moved nothing in the Edit menu"
grab_screen "$out/memoview-edit-state-selected.png"
xdotool key Escape
for row in 92 149; do
  [ "$(black $row "$out/memoview-edit-state-selected.png")" -gt 0 ] || fail "the item at row $row stays grey"
done
[ "$(black 111 "$out/memoview-edit-state-selected.png")" -eq 0 ] || fail "Redo is enabled with nothing to redo"
echo "screens: $out/memoview-edit-state-idle.png $out/memoview-edit-state-selected.png"
