#!/bin/sh
# The workbook LibreOffice wrote, opened in gridview, its rows sorted by a click on a heading or a
# column dragged by its heading, with real X input (xdotool): Ctrl+S asks first, naming what the
# save over the workbook read cannot keep of the lines moved (their formulas are saved as their
# values, their links and borders stay behind), and No leaves the file as it was. A value typed
# alone is saved without that question. Questions are read as a screen reader reads them, through
# the accessibility bus of a session bus the test starts for itself.
# Usage: GridViewKeptMovesXInput.sh GRIDVIEW OUTDIR
set -u
. "$(dirname "$0")/../../XDisplayTest.sh"
on_own_session_bus "$@"
gridview=$1
out=$2
needs_display
dialog_text() { timeout 10 /usr/bin/python3 "$(dirname "$0")/DialogText.py" "$pid" "$1" 2>/dev/null | tr '\n' ' '; }
work=$out/gridview-kept-moves
rm -rf "$work"
mkdir -p "$work"
data=$(cd "$(dirname "$0")/../../tests/data" && pwd)
menu_bar=20
fail() { echo "$1"; exit 1; }

# moved_then_declined NAME WHAT: after the edit made on the window, Ctrl+S asks first and the
# question names WHAT; No leaves the file NAME as read.
moved_then_declined() {
  xdotool mousemove --window "$win" 600 400
  settled
  grab_window "$out/gridview-kept-$1.png"
  xdotool key ctrl+s
  focus_dialog Warning || { grab_screen "$work/$1-unasked.png"; fail "the save after the $1 asked nothing"; }
  asked=$(dialog_text Warning)
  grab_screen "$out/gridview-kept-$1-question.png"
  case $asked in
    *"$2"*) ;;
    *) fail "the save after the $1 asked \"$asked\", naming no \"$2\"" ;;
  esac
  xdotool key alt+n
  wait_for 'no_window_titled Warning' || fail "No did not close the question after the $1"
  cmp -s "$data/kept-libreoffice.xls" "$file" || fail "No wrote the file after the $1"
  kill "$pid"
}

# A click on B's heading sorts the rows by their prices.
file=$work/sorted.xls
cp "$data/kept-libreoffice.xls" "$file"
start_window "gridview - $file" "$gridview" "$file"
focus_window
settled
xdotool mousemove --window "$win" 190 $((10 + menu_bar)) click 1
moved_then_declined sort "the rows a sort moved are saved as the grid shows them"

# B's heading dragged onto D's moves column B after C and D.
file=$work/column.xls
cp "$data/kept-libreoffice.xls" "$file"
start_window "gridview - $file" "$gridview" "$file"
focus_window
settled
y=$((10 + menu_bar))
xdotool mousemove --window "$win" 190 "$y" mousedown 1
for x in 215 240 265 290 315 340; do xdotool mousemove --window "$win" "$x" "$y"; done
xdotool mousemove --window "$win" 356 "$y" mouseup 1
moved_then_declined column "the columns moved are saved as the grid shows them"

# A value typed, the lines where they were read: the save names no move.
file=$work/typed.xls
cp "$data/kept-libreoffice.xls" "$file"
start_window "gridview - $file" "$gridview" "$file"
focus_window
xdotool key ctrl+Home Right
for k in $(seq 7); do xdotool key Down; done
xdotool type --delay 30 typed
xdotool key Return ctrl+s
focus_dialog Warning || fail "the save of a value typed asked nothing of its formulas"
asked=$(dialog_text Warning)
case $asked in
  *moved*) fail "the save of a value typed named lines moved: $asked" ;;
esac
xdotool key alt+n
kill "$pid"
exit 0
