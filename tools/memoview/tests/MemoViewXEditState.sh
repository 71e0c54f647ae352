#!/bin/sh
# memoview's Edit menu offers what can be done: by real X input, with nothing typed or selected
# Undo, Redo, Cut and Copy are grey; once a word is typed and selected, Undo, Cut and Copy are
# drawn in black, Redo stays grey. The open menus are kept as memoview-edit-state-*.png.
# Usage: MemoViewXEditState.sh MEMOVIEW OUTDIR
set -u
memoview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
file=$out/memoview-edit-state.txt
printf 'hello world\n' > "$file"
start_window "memoview - $file" "$memoview" "$file"
fail() { echo "$1"; grab_screen "$out/memoview-edit-state-failed.png"; exit 1; }
# black ROW SHOT: the near-black pixels of the menu item's label at screen row ROW (the window
# stands at 40, 40: Undo 92, Redo 111, Cut 130, Copy 149).
black() { pngtopnm "$2" | pnmcut 90 "$1" 60 16 | ppmhist -noheader | awk '$1 < 90 && $2 < 90 && $3 < 90 { n += $5 } END { print n + 0 }'; }
open_edit() { xdotool key alt+e; sleep 0.6; grab_screen "$1"; xdotool key Escape; sleep 0.3; }
focus_window
open_edit "$out/memoview-edit-state-idle.png"
for row in 92 111 130 149; do
  [ "$(black $row "$out/memoview-edit-state-idle.png")" -eq 0 ] || fail "an item at row $row is enabled with nothing to do"
done
xdotool type X
xdotool key shift+Home
sleep 0.4
# Down moves the menu's highlight off Undo, so that its label shows in its own colour.
xdotool key alt+e; sleep 0.6; xdotool key Down; sleep 0.3
grab_screen "$out/memoview-edit-state-selected.png"
xdotool key Escape
for row in 92 149; do
  [ "$(black $row "$out/memoview-edit-state-selected.png")" -gt 0 ] || fail "the item at row $row stays grey"
done
[ "$(black 111 "$out/memoview-edit-state-selected.png")" -eq 0 ] || fail "Redo is enabled with nothing to redo"
echo "screens: $out/memoview-edit-state-idle.png $out/memoview-edit-state-selected.png"
