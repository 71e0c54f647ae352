# What spreadview's X tests share: where a sheet's cells are on the window and how a
# person clicks, types and picks menu items there. Sourced after XDisplayTest.sh, with
# $win and $pid set by start_window.
cell() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.2; }
typein() { xdotool type --delay 40 "$1"; xdotool key Return; sleep 0.3; }
menu() { choose_menu "$1" "$2"; sleep 0.5; }
gone() { ! kill -0 "$pid" 2>/dev/null; }
# The x of columns A to D, and the y of a row, in the window of a new workbook.
A=96 B=160 C=224 D=288
row() { echo $(( 30 + 22 * $1 )); }
# structure KEY: the Sheet menu's row or column change KEY, on a sheet with steps to undo; the
# question it asks before the history goes is answered Yes.
structure() {
  menu s "$1"
  wait_until "$patience" window_titled "Cannot be undone" || { echo "Sheet > $1 did not ask before clearing Undo"; exit 1; }
  sleep 0.3
  focus_window "$(xdotool search --onlyvisible --name "^Cannot be undone\$" | head -1)"
  xdotool key alt+y
  wait_until "$patience" no_window_titled "Cannot be undone" || { echo "the question stays after Yes"; exit 1; }
  focus_window
}
