# What spreadview's X tests share: their set-up, where a sheet's cells are on the window and how
# a person clicks, types and picks menu items there. Sourced first by each test, with the
# script's arguments SPREADVIEW OUTDIR and sheet_test set to the test's short name: sets
# spreadview, out, an empty folder work and the file cells the window writes its cells to when
# it closes; fail MESSAGE shows those cells and ends the test.
set -u
spreadview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/spreadview-$sheet_test
rm -rf "$work"
mkdir -p "$work"
cells=$out/spreadview-$sheet_test-cells.txt
fail() { echo "$1"; cat "$cells" 2>/dev/null; exit 1; }

# open_sheet [WORKBOOK]: starts spreadview on WORKBOOK (a new workbook without one), writing its
# cells to $cells when it closes, and gives it the keyboard once it shows.
open_sheet() {
  start_window "spreadview - ${1:-workbook}" sh -c "exec '$spreadview' --cells '$cells' ${1:+"'$1'"}"
  focus_window
}

# Keys and clicks reach the window in the order they are sent, so a step that only types or
# clicks on the sheet needs no pause; a menu or a box takes the keyboard while it shows, so the
# steps wait until it has come or gone.
# A click where the last one was, within the double-click time (GTK's 400 ms), would be read as
# a double click, which opens the cell's editor: such a click waits out the rest of that time, as
# a person's second click comes later; nothing on the screen tells when the time is over.
cell() {
  if [ "$1 $2" = "${last_cell:-}" ]; then
    wait_ms=$(( last_cell_at + 500 - $(date +%s%3N) ))
    [ "$wait_ms" -gt 0 ] && sleep "$(printf '0.%03d' "$wait_ms")"
  fi
  xdotool mousemove --window "$win" "$1" "$2" click 1
  last_cell="$1 $2" last_cell_at=$(date +%s%3N)
}

# box TITLE KEY [SCREEN]: a box titled TITLE is up; KEY answers it (its screen first kept as
# spreadview-<test>-SCREEN.png). Returns once the box has gone and the window has the keyboard
# again: a key sent while the focus is still on its way back from the box reaches nobody.
box() {
  focus_dialog "$1" || fail "no \"$1\" box"
  [ -n "${3:-}" ] && grab_screen "$out/spreadview-$sheet_test-$3.png"
  xdotool key "$2"
  wait_until "$patience" no_window_titled "$1" || fail "the \"$1\" box stays after $2"
  focus_window
}

typein() { xdotool type --delay 40 "$1"; xdotool key Return; }
menu() { open_menu "$1"; close_menu "$2"; }
gone() { ! kill -0 "$pid" 2>/dev/null; }
# The x of columns A to G, and the y of a row, in the window of a new workbook.
A=96 B=160 C=224 D=288 E=352 F=416 G=480
row() { echo $(( 30 + 22 * $1 )); }
# structure KEY: the Sheet menu's row or column change KEY, which asks nothing: Undo takes it back.
structure() { menu s "$1"; }
# picture_in X Y W H: whether the screen kept in $screen shows a test picture's red (200, 40, 40)
# and blue (40, 40, 200) in that area of the window.
picture_in() {
  colours=$(pngtopnm "$screen" | pnmcut "$1" "$2" "$3" "$4" | ppmhist -noheader)
  echo "$colours" | grep -Eq '^ *200 +40 +40[[:space:]]' && echo "$colours" | grep -Eq '^ *40 +40 +200[[:space:]]'
}
