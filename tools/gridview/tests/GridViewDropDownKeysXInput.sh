#!/bin/sh
# Drives gridview --editors --dates with the real X keyboard alone (xdotool): each drop-down cell
# editor is opened with F2 and Alt+Down, its list is worked with the arrow keys while it is open,
# and Enter takes the item into the cell; the date column keeps its calendar although --editors
# came first. Ctrl+S must write every chosen value, a colour in the "#RRGGBB" form its column
# holds, a shape by number or by name as its cell holds it. The screens are kept as gridview-dropkeys-<column>.png (the screen with the list open
# after the keys) and gridview-dropkeys-saved.png.
# Usage: GridViewDropDownKeysXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-dropkeys.csv
printf 'Fruit,Colour,Shape,City,Day\nApple,#FF0000,0,Lisbon,\nPlum,#0000FF,1,Oslo,\nBanana,#00FF00,2,Turin,\nCherry,#FFFF00,Square,Porto,\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --editors --dates
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# The popup: the program's other visible window.
popup() { for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do [ "$w" != "$win" ] && echo "$w"; done | head -1; }
focus_window
# The first data cell (Fruit of row 1), then row 2.
xdotool key ctrl+Home Down
# work NAME KEYS...: F2 and Alt+Down open the current cell's editor and its list, the keys move
# in the open list, and Enter takes the item; the cell to the right is next.
work() {
  name=$1
  shift
  xdotool key F2 alt+Down
  wait_until "$patience" test -n "$(popup)" || { echo "the $name list did not open"; exit 1; }
  xdotool key "$@"
  [ -n "$(popup)" ] || { echo "the $name list closed under the keys $*"; exit 1; }
  grab_screen "$out/gridview-dropkeys-$name.png"
  xdotool key Return
  wait_until "$patience" test -z "$(popup)" || { echo "Enter left the $name list open"; exit 1; }
  xdotool key Right
}
# Plum is the last fruit: Up, Up, Down ends on Cherry.
work fruit Up Up Down
work colour Down Down
# Two images a row: Down steps a row, from 1 to 3.
work shape Down
# The grid list opens on its first row (the cell's text loads only the edit): Down, Down is Porto.
work city Down Down
# The date column's editor opens its calendar by Alt+Down; Esc closes both.
xdotool key F2 alt+Down
wait_until "$patience" test -n "$(popup)" || { echo "the Day cell has no calendar: --dates lost its editors"; exit 1; }
grab_screen "$out/gridview-dropkeys-day.png"
xdotool key Escape
wait_until "$patience" test -z "$(popup)" || { echo "Esc left the Day cell's calendar open"; exit 1; }
xdotool key Escape
# Row 4 names its shape: the list opens on Square, Down steps to Diamond below it, and the
# cell keeps a name.
xdotool key Down Down Left Left
work shape-name Down
grab_window "$out/gridview-dropkeys-saved.png"
xdotool key ctrl+s
row2() { saved | sed -n 3p; }
wait_until "$patience" sh -c "[ \"\$(sed -n 3p '$csv' | tr -d '\r')\" != 'Plum,#0000FF,1,Oslo,' ]"
line=$(row2)
case "$line" in
  Cherry,\#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F],3,Porto,) ;;
  *) echo "row 2 holds \"$line\", not the values the keys chose (Cherry, a #RRGGBB colour, 3, Porto)"; exit 1 ;;
esac
[ "$(echo "$line" | cut -d, -f3)" != "#0000FF" ] || { echo "the colour list's keys chose nothing"; exit 1; }
[ "$(saved | sed -n 4p)" = "Banana,#00FF00,2,Turin," ] || { echo "row 3 changed: a key moved the grid"; saved; exit 1; }
[ "$(saved | sed -n 5p)" = "Cherry,#FFFF00,Diamond,Porto," ] ||
  { echo "the named shape was not marked or not written back by name"; saved; exit 1; }
echo "screens: $out/gridview-dropkeys-*.png"
