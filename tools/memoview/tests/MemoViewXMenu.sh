#!/bin/sh
# Drives memoview with real X input: a right click in the text shows the memo's context
# menu; Paste, chosen with the keyboard and Enter, puts the word copied before at the caret.
# The screens are kept as memoview-menu-open.png and memoview-menu-pasted.png.
# Usage: MemoViewXMenu.sh MEMOVIEW OUTDIR
memo_test=menu
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/menu.txt
printf 'first line\nsecond line\n' > "$file"
open_memo "$file"
# Copy the first word with the keyboard, then go to the end of the second line. The clicks land
# on the first line of text, below the menu bar.
xdotool mousemove --window "$win" 90 30 click 1
drawn xdotool key ctrl+Home shift+ctrl+Right ctrl+c Down End
grab_window "$out/memoview-menu-before.png"
menu_windows_before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
xdotool mousemove --window "$win" 90 30 click 3
# menu_shown: sets menu to a window come up since and drawn (GTK may map helper windows of its own beside it).
menu_shown() {
  for menu in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    echo "$menu_windows_before" | grep -qx "$menu" && continue
    window_painted "$menu" && return 0
  done
  return 1
}
wait_until "$patience" menu_shown || { echo "the right button opened no menu"; grab_screen "$out/memoview-menu-failed.png"; exit 1; }
# The menu is a window of its own: the screen shows it over the memo.
grab_screen "$out/memoview-menu-open.png"
# Nothing is selected and nothing was done yet: Down skips the greyed items to Paste.
drawn_before=$(window_picture "$menu")
xdotool key Down
redrawn_since "$drawn_before" "$menu" || { echo "Down moved nothing in the menu"; exit 1; }
grab_screen "$out/memoview-menu-chosen.png"
drawn close_menu Return
grab_window "$out/memoview-menu-pasted.png"
if cmp -s "$out/memoview-menu-before.png" "$out/memoview-menu-pasted.png"; then
  echo "the text did not change after choosing Paste"
  exit 1
fi
echo "screens: $out/memoview-menu-open.png $out/memoview-menu-pasted.png"
