#!/bin/sh
# Menus under a window manager (openbox), by the real X pointer and keys (xdotool): the window is
# sized from its corner (Alt and the right button, the manager's own gesture), moved by its title
# bar, maximised and restored by double clicks on the title bar. After each, the Sheet menu
# (Alt+S) opens right below the menu bar, where the window really is, not where it stood before;
# at the end a click on "Rename sheet..." where the menu shows it opens the "Rename sheet" box.
# File > Open after a change: the question, the Save As dialog and the Open dialog each take the
# keyboard as they show.
# The screen with the menu of the maximised window is kept as spreadview-menuplace.png.
# Usage: SpreadViewMenuPlaceXInput.sh SPREADVIEW OUTDIR
sheet_test=menuplace
. "$(dirname "$0")/SpreadViewSheet.sh"
start_window_manager
open_sheet
# client_at WINDOW: sets cx and cy to WINDOW's place on the screen, as the X server has it, and
# cw and ch to its size.
client_at() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}
    /Width:/ {print "cw=" $2} /Height:/ {print "ch=" $2}')"
}
# menu_below_bar WHEN: Alt+S opens the Sheet menu with its top on the menu bar's lower edge (20
# pixels below the window's top); Escape closes it.
menu_below_bar() {
  focus_window
  client_at "$win"
  open_menu s
  top=$cy
  client_at "$menu"
  [ "$cy" -eq $((top + 20)) ] || fail "after $1 the Sheet menu opens at $cy, the menu bar ends at $((top + 20))"
  [ -n "${2:-}" ] && grab_screen "$out/spreadview-menuplace.png"
  close_menu
  client_at "$win"
}
# steps X Y: the pointer, held down, moves there in steps, as a hand does.
steps() { for i in 1 2 3 4 5; do xdotool mousemove $((px + i * $1 / 5)) $((py + i * $2 / 5)); sleep 0.05; done; }
# changed_from "X Y W H": the window stands elsewhere or has another size now.
changed_from() { client_at "$win"; [ "$cx $cy $cw $ch" != "$1" ]; }
client_at "$win"
was="$cx $cy $cw $ch"
px=$((cx + cw - 20)) py=$((cy + ch - 20))
xdotool mousemove $px $py keydown alt mousedown 3
steps -120 -90
xdotool mouseup 3 keyup alt
wait_for 'changed_from "$was"' || fail "Alt and the right button did not size the window"
menu_below_bar "sizing"
was="$cx $cy $cw $ch"
px=$((cx + 300)) py=$((cy - 8))
xdotool mousemove $px $py mousedown 1
steps 90 70
xdotool mouseup 1
wait_for 'changed_from "$was"' || fail "the title bar did not move the window"
menu_below_bar "moving"
# toggle_maximised WHAT: a double click on the title bar maximises or restores the window.
toggle_maximised() {
  was="$cx $cy $cw $ch"
  xdotool mousemove $((cx + 300)) $((cy - 8)) click --repeat 2 --delay 80 1
  wait_for 'changed_from "$was"' || fail "a double click on the title bar did not $1 the window"
}
# The window manager reports a maximised window's place more than once on the way there; the
# window is maximised and restored a few times.
for round in 1 2 3; do
  toggle_maximised maximise
  menu_below_bar "maximising" keep
  toggle_maximised restore
  menu_below_bar "restoring"
done
# "Rename sheet..." is the last of the menu's ten items: clicked in the middle of its row.
focus_window
open_menu s
client_at "$menu"
xdotool mousemove $((cx + 40)) $((cy + ch - 2 - (ch - 4) / 20)) click 1
focus_dialog "Rename sheet" || fail "a click on Rename sheet... opened no \"Rename sheet\" box"
xdotool key Escape
wait_until "$patience" no_window_titled "Rename sheet" || fail "Escape left the Rename sheet box open"
# Under the window manager each box and dialog of File > Open takes the keyboard as it shows,
# without a click: the question about the unsaved change, the Save As dialog its Enter (Save)
# brings for a new workbook, and the Open dialog after the save. Each stands over the window (is
# transient for it): a dialog of its own, opened while the keyboard was on its way back from the
# box, lost the keyboard to the window it was opened from and stayed behind it.
has_keyboard() { w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1); [ -n "$w" ] && [ "$(xdotool getwindowfocus)" = "$w" ]; }
over_window() {
  over=$(xprop -id "$(xdotool search --onlyvisible --name "^$1\$" | head -1)" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
  [ -n "$over" ] && [ "$((over))" = "$win" ] ||
    fail "the $1 dialog after the question stands over ${over:-no window}, not the window $win"
}
book=$work/placed.xls
focus_window
cell $A "$(row 1)"; typein "kept"
xdotool key ctrl+o
wait_until "$patience" has_keyboard "Unsaved changes" || fail "the unsaved changes question came without the keyboard"
xdotool key Return
wait_until "$patience" has_keyboard "Save As" || fail "the Save As dialog after Enter on the question came without the keyboard"
over_window "Save As"
file_dialog "Save As" "$book"
wait_until "$patience" has_keyboard "Open" || fail "the Open dialog after the save came without the keyboard"
over_window "Open"
file_dialog "Open" "$book"
wait_until "$patience" window_titled "spreadview - $book" || fail "the workbook saved did not open"
echo "screen: $out/spreadview-menuplace.png"
