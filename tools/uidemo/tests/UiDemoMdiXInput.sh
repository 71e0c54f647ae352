#!/bin/sh
# Drives the MDI example with real X input (xdotool): the pointer slides along the menu bar from
# File's open menu onto the Window title (no items yet) and back, and File's menu opens again;
# Ctrl+N twice opens two document
# windows, Alt+W opens the Window menu listing both with the first one chosen, and Enter
# brings that one to the front (the frame's title names the document in front). Both
# drop-downs must show their items on the screen, and the Window menu marks the document
# in front. Then the documents' caption buttons, clicked: maximise fills the workspace and
# puts the buttons on the menu bar, whose restore button brings the window back; minimise
# leaves a caption bar at the bottom and the other document in front; close ends a
# document; the Window menu restores the minimised one; a double click on a caption
# maximises; Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+F6 go from document to document and Ctrl+F4
# closes the one in front, the one behind it then in front and active; a double click in a
# document's text chooses a word. Screens: uidemo-mdi-*.png.
# Usage: UiDemoMdiXInput.sh UIDEMO OUTDIR
. "$(dirname "$0")/UiDemoMdi.sh"

# Before any document, the Window title has no items. File's menu opened by a click, the pointer
# slid onto Window closes it and keeps the bar's menu mode: slid back onto File, File's menu opens
# again and takes the keys.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
menu_windows_before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
xdotool mousemove --window "$win" 12 10 click 1
wait_for 'menu=$(new_window "$menu_windows_before"); [ -n "$menu" ] && window_painted "$menu"' ||
  { echo "a click on File opened no menu"; exit 1; }
file_menu=$menu
xdotool mousemove --window "$win" 45 10
wait_for '! viewable "$file_menu"' || { echo "File's menu stays open with the pointer on Window"; exit 1; }
xdotool mousemove --window "$win" 12 10
wait_for 'menu=$(new_window "$menu_windows_before"); [ -n "$menu" ] && window_painted "$menu"' ||
  { echo "the pointer slid back from Window onto File opened no menu"; exit 1; }
close_menu

xdotool key ctrl+n
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "no first document: $(title)"; exit 1; }
xdotool key ctrl+n
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 2]" || { echo "no second document: $(title)"; exit 1; }
settled
grab_window "$out/uidemo-mdi-two.png"

# Each drop-down of the bar must show on the screen with its items, not as a box of
# one colour: the File menu (the first bar item) and then the Window menu.
window_origin
open_menu f
grab_screen "$out/uidemo-mdi-file.png"
n=$(colours_in "$out/uidemo-mdi-file.png" $((wx + 2)) $((wy + 22)) 100 20)
[ "$n" -ge 4 ] || { echo "the File drop-down shows $n colour(s) on the screen"; exit 1; }
close_menu
open_menu w
grab_screen "$out/uidemo-mdi-menu.png"
n=$(colours_in "$out/uidemo-mdi-menu.png" $((wx + 32)) $((wy + 22)) 100 20)
[ "$n" -ge 4 ] || { echo "the Window drop-down shows $n colour(s) on the screen"; exit 1; }
xdotool key Return
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "choosing Document 1 did not bring it forward: $(title)"; exit 1; }
settled
grab_window "$out/uidemo-mdi-chosen.png"
if cmp -s "$out/uidemo-mdi-two.png" "$out/uidemo-mdi-chosen.png"; then
  echo "the screen did not change when Document 1 came forward"
  exit 1
fi

# pixel FILE X Y: the screen's colour there as "R G B".
pixel() { /usr/bin/python3 -c "
import sys
from PIL import Image
print(*Image.open(sys.argv[1]).convert('RGB').getpixel((int(sys.argv[2]), int(sys.argv[3]))))" "$@"; }
# mark_y FILE: the middle row of the Window menu's radio mark (its black dot), left of the item texts.
mark_y() { /usr/bin/python3 -c "
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
ys = [y for y in range(y0, y0 + 44) for x in range(x0, x0 + 20) if im.getpixel((x, y)) == (0, 0, 0)]
print(sum(ys) // len(ys) if ys else -1)" "$1" $((wx + 32)) $((wy + 22)); }

# The Window menu marks the document in front: Document 2 when it opened first, Document 1 now.
open_menu w
grab_screen "$out/uidemo-mdi-menu-after.png"
close_menu
before=$(mark_y "$out/uidemo-mdi-menu.png")
after=$(mark_y "$out/uidemo-mdi-menu-after.png")
[ "$before" -gt 0 ] && [ "$after" -gt 0 ] && [ $((before - after)) -ge 10 ] ||
  { echo "the Window menu's mark did not follow the document in front (rows $before, then $after)"; exit 1; }

# The documents' caption buttons, by mouse. The client area starts below the 20-pixel menu
# bar; Document 1 spans 10..310 across it, and its buttons stand right in its 22-pixel caption:
# close 13 pixels left of its right edge, maximise 18 further, minimise 18 further again.
cx=$wx
cy=$((wy + 20))
workspace="171 171 171"
screen_at() { grab_screen "$out/uidemo-mdi-probe.png"; pixel "$out/uidemo-mdi-probe.png" "$1" "$2"; }
# The workspace right of both documents: grey until a document fills it.
probe_x=$((cx + 500))
probe_y=$((cy + 300))
[ "$(screen_at $probe_x $probe_y)" = "$workspace" ] || { echo "no empty workspace at the probe"; exit 1; }
xdotool mousemove $((cx + 310 - 31)) $((cy + 10 + 12)) click 1
wait_for '[ "$(screen_at $probe_x $probe_y)" != "$workspace" ]' ||
  { echo "the maximise button did not make Document 1 fill the workspace"; exit 1; }
settled
grab_screen "$out/uidemo-mdi-maximised.png"
title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "maximising changed the document in front: $(title)"; exit 1; }
# Maximised, the document's buttons stand at the right end of the menu bar; restore is the middle one.
n=$(colours_in "$out/uidemo-mdi-maximised.png" $((cx + 634 - 56)) $((wy + 3)) 54 14)
[ "$n" -ge 2 ] || { echo "the menu bar shows no buttons for the maximised document"; exit 1; }
xdotool mousemove $((cx + 634 - 2 - 16 - 2 - 8)) $((wy + 10)) click 1
wait_for '[ "$(screen_at $probe_x $probe_y)" = "$workspace" ]' || { echo "the menu bar's restore button did not restore Document 1"; exit 1; }
# Minimised, Document 1 is a caption bar along the bottom, and Document 2 comes to the front.
xdotool mousemove $((cx + 310 - 47)) $((cy + 10 + 12)) click 1
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 2]" || { echo "minimising Document 1 left it in front: $(title)"; exit 1; }
wait_for '[ "$(screen_at $((cx + 20)) $((cy + 100)))" = "$workspace" ]' || { echo "Document 1 still shows where it was"; exit 1; }
wait_for '[ "$(screen_at $((cx + 60)) $((cy + 435 - 12)))" != "$workspace" ]' ||
  { echo "minimised Document 1 shows no caption bar at the bottom"; exit 1; }
grab_screen "$out/uidemo-mdi-minimised.png"
# Document 2 (at 34..334) closes with its close button; chosen from the Window menu, Document 1 comes back.
xdotool mousemove $((cx + 334 - 13)) $((cy + 34 + 12)) click 1
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "closing Document 2 did not bring Document 1 forward: $(title)"; exit 1; }
open_menu w
grab_screen "$out/uidemo-mdi-menu-one.png"
xdotool key Return
wait_for '[ "$(screen_at $((cx + 20)) $((cy + 100)))" != "$workspace" ]' ||
  { echo "choosing the minimised Document 1 from the Window menu did not restore it"; exit 1; }
grab_screen "$out/uidemo-mdi-restored.png"
# A double click on the caption maximises the document.
xdotool mousemove $((cx + 100)) $((cy + 10 + 12)) click --repeat 2 --delay 80 1
wait_for '[ "$(screen_at $probe_x $probe_y)" != "$workspace" ]' || { echo "a double click on the caption did not maximise Document 1"; exit 1; }
# The window keys: Ctrl+Tab brings the document at the back to the front, Ctrl+Shift+Tab goes
# back, Ctrl+F4 closes the document in front. Maximised is the workspace's state: the document
# that comes forward is maximised too, its buttons at the right end of the menu bar.
bar_buttons() {
  wait_for 'grab_screen "$out/uidemo-mdi-bar.png"; [ "$(colours_in "$out/uidemo-mdi-bar.png" $((cx + 634 - 56)) $((wy + 3)) 54 14)" -ge 2 ]' ||
    { echo "$1 is not maximised: the menu bar shows no buttons for it"; exit 1; }
}
xdotool key ctrl+n
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 3]" || { echo "no third document: $(title)"; exit 1; }
bar_buttons "Document 3, opened over a maximised one,"
xdotool key ctrl+Tab
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "Ctrl+Tab did not bring Document 1 forward: $(title)"; exit 1; }
bar_buttons "Document 1, brought forward by Ctrl+Tab,"
xdotool key ctrl+shift+Tab
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 3]" || { echo "Ctrl+Shift+Tab did not go back to Document 3: $(title)"; exit 1; }
bar_buttons "Document 3, brought back by Ctrl+Shift+Tab,"
grab_window "$out/uidemo-mdi-maximised-ctrl-tab.png"
# A double click in the document's text chooses the word under the pointer (what Ctrl+C copies).
xdotool mousemove $((cx + 20)) $((cy + 9)) click --repeat 2 --delay 80 1
word=$(copied_text xdotool key ctrl+c) || { echo "Ctrl+C after a double click on the document's text copied nothing"; exit 1; }
[ "$word" = "Document" ] || { echo "a double click on the document's text chose \"$word\", not \"Document\""; exit 1; }
xdotool key ctrl+F6
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "Ctrl+F6 did not bring Document 1 forward: $(title)"; exit 1; }
xdotool key ctrl+F4
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 3]" || { echo "Ctrl+F4 did not close Document 1: $(title)"; exit 1; }
xdotool key ctrl+F4
wait_until "$patience" title_is "Corvanta Vistra - MDI" || { echo "Ctrl+F4 did not close the last document: $(title)"; exit 1; }
# Closing the document in front brings the one behind it forward, and that one takes the keys,
# whatever order the documents were opened in: 4, 5, 6 opened, 4 then 6 chosen from the Window
# menu (6 in front, 4 behind it), Ctrl+F4 closes 6, and Document 4 is the one in front and active.
for n in 4 5 6; do
  xdotool key ctrl+n
  wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document $n]" || { echo "no document $n: $(title)"; exit 1; }
done
open_menu w
xdotool key Return
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 4]" || { echo "choosing Document 4 did not bring it forward: $(title)"; exit 1; }
open_menu w
xdotool key Down Down Return
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 6]" || { echo "choosing Document 6 did not bring it forward: $(title)"; exit 1; }
xdotool key ctrl+F4
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 4]" || { echo "closing Document 6 left $(title), not Document 4, in front"; exit 1; }
# Once the window has drawn what closing did, no later step may make another document active.
settled
title_is "Corvanta Vistra - MDI - [Document 4]" || { echo "after closing Document 6 another document became active: $(title)"; exit 1; }
echo "screens: $out/uidemo-mdi-two.png $out/uidemo-mdi-file.png $out/uidemo-mdi-menu.png $out/uidemo-mdi-chosen.png" \
  "$out/uidemo-mdi-menu-after.png $out/uidemo-mdi-maximised.png $out/uidemo-mdi-minimised.png $out/uidemo-mdi-menu-one.png" \
  "$out/uidemo-mdi-restored.png $out/uidemo-mdi-maximised-ctrl-tab.png"
