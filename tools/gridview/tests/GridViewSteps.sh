# Steps shared by the gridview X tests: reading gridview's answers from its window title, and
# opening a cell's editor.
# Sourced after tools/XDisplayTest.sh; the steps use the $win and $title that start_window set,
# and the script's $menu_bar.
# click X Y: the left button at grid position (X, Y), then the double-click time waited out.
click() { xdotool mousemove --window "$win" "$1" $(($2 + menu_bar)) click 1; sleep 1; }
title() { xdotool getwindowname "$win"; }
# expect_title ANSWER STEP: within 3 s the title reads "<the start title>: ANSWER"; else the
# test fails, naming STEP.
expect_title() {
  wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = \"$title: $1\" ]" ||
    { echo "after $2 the title reads \"$(title)\", not \"$title: $1\""; exit 1; }
}
# expect_whole_title TITLE STEP: within 3 s the title reads TITLE; else the test fails, naming STEP.
expect_whole_title() {
  wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = \"$1\" ]" ||
    { echo "after $2 the title reads \"$(title)\", not \"$1\""; exit 1; }
}
# expect_in_title TEXT STEP: within 3 s the title holds TEXT; else the test fails, naming STEP.
expect_in_title() {
  wait_until "$patience" sh -c "xdotool getwindowname $win | grep -qF -- \"$1\"" ||
    { echo "after $2 the title reads \"$(title)\", without \"$1\""; exit 1; }
}
# cell_colour X Y: the commonest colour around the window's point (X, Y) in the middle of a cell.
# A cell and an open editor are white; the current cell is drawn in the selection's colour.
cell_colour() {
  xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut $(($1 - 12)) $(($2 - 4)) 24 8 |
    ppmhist -noheader | awk 'NR == 1 { print $1, $2, $3 }'
}
cell_is_white() { [ "$(cell_colour "$1" "$2")" = "255 255 255" ]; }
# edit X Y KEYS...: presses KEYS, which make the cell at (X, Y) the current one, waits until it
# is drawn so, then opens its editor with F2 and waits until the editor covers the cell.
edit() {
  x=$1 y=$2
  shift 2
  [ $# -eq 0 ] || xdotool key "$@"
  wait_for '! cell_is_white $x $y' || { echo "the keys $* did not make the cell at $x,$y the current one"; exit 1; }
  xdotool key F2
  wait_for 'cell_is_white $x $y' || { echo "F2 opened no editor in the cell at $x,$y"; exit 1; }
}
# What the grid's file $csv holds, without its byte-order mark and CRs.
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# save WHAT: Ctrl+S, then waits until the file is written anew (a save renames a new file over
# it) and holds WHAT (an extended regular expression).
save() {
  unsaved=$(stat -c %i "$csv") wanted=$1
  xdotool key ctrl+s
  wait_for '[ "$(stat -c %i "$csv")" != "$unsaved" ] && saved | grep -Eq "$wanted"'
}
fail() { echo "$1"; echo "the file holds:"; saved; exit 1; }
# first_column: the first column of the cells the grid shows, top to bottom on one line, read
# from the clipboard after a copy of every shown cell.
first_column() {
  focus_window
  copied_text xdotool key ctrl+Home ctrl+shift+End ctrl+c | grep "$(printf '\t')" | cut -f1 | tr '\n' ' '
}
# filter_list_shown: whether a header's filter list is open, a window of its own 150 pixels
# square; $list is that window.
filter_list_shown() {
  list=""
  for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: 150x150" && list=$w
  done
  [ -n "$list" ]
}
# filter_list_closed: waits until the list $list has gone; else the test fails.
filter_list_closed() {
  wait_until "$patience" sh -c '! xwininfo -id "$0" 2>/dev/null | grep -q IsViewable' "$list" ||
    { echo "the filter list stays open"; exit 1; }
}
