#!/bin/sh
# Names that are no file dragged with the real X pointer (xdotool) from a window of another program
# (memoview's FileDragSource.py) onto gridview --drag: a folder and a pipe no program writes to, both
# named as CSV files, and the endless device /dev/zero. Each is refused at once with a message,
# before anything reads it (opening the pipe would wait for a writer, reading the device never
# end); Enter closes the message, and the grid keeps its cells, as Ctrl+S shows. A CSV file dropped
# below the last row then opens as one dropped on a cell. The message about the pipe is kept as
# gridview-dropnofile.png, the grid of the file dropped below as gridview-dropnofile-below.png.
# Usage: GridViewDropNoFileXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../XDisplayTest.sh"
needs_display
needs_python_gtk
work=$out/gridview-dropnofile
rm -rf "$work"
mkdir -p "$work/folder.csv"
mkfifo "$work/pipe.csv"
csv=$work/kept.csv
printf 'Name,City\npear,Lisbon\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --drag
xdotool windowmove --sync "$win" 0 0
# message: the message box, a window of the program's title; the toolkit's own 1x1 window of that
# title is no message.
message() {
  for w in $(xdotool search --onlyvisible --name "^gridview\$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | grep '^WIDTH=')"
    [ "$WIDTH" -gt 50 ] && echo "$w" && return 0
  done
  return 1
}
for dropped in "$work/folder.csv" "$work/pipe.csv" /dev/zero; do
  start_file_drag_source "$here/../../memoview/tests/FileDragSource.py" "$dropped"
  # Onto the cell "pear".
  drag_file 96 44
  wait_for 'm=$(message) && window_painted "$m"' ||
    { grab_screen "$out/gridview-dropnofile-failed.png"; echo "a drop of $dropped told nothing"; exit 1; }
  [ "$dropped" = "$work/pipe.csv" ] && grab_screen "$out/gridview-dropnofile.png"
  focus_window "$m"
  xdotool key Return
  wait_until "$patience" sh -c "! xwininfo -id $m 2>/dev/null | grep -q 'Map State: IsViewable'" ||
    { echo "Enter did not close the message about $dropped"; exit 1; }
  kill "$source"
  wait "$source" 2>/dev/null
done
# The grid still answers and holds its cells: Ctrl+S writes them anew.
focus_window
unsaved=$(stat -c %i "$csv")
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \$(stat -c %i '$csv') != $unsaved ]" || { echo "Ctrl+S after the drops wrote nothing"; exit 1; }
[ "$(sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r')" = 'Name,City
pear,Lisbon' ] || { echo "the drops changed the grid:"; cat "$csv"; exit 1; }
# A CSV file dropped on the blank part below the last row, where no cell is, opens as one dropped
# on a cell does, without a word: Ctrl+S then writes its cells.
dropped=$work/dropped.csv
printf 'Fruit,Colour\nplum,purple\n' > "$dropped"
start_file_drag_source "$here/../../memoview/tests/FileDragSource.py" "$dropped"
drag_file 96 200
focus_window
# saved_dropped: Ctrl+S wrote the dropped file's cells (the drop ends apart from the keys: asked again).
saved_dropped() {
  xdotool key ctrl+s
  [ "$(sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r')" = 'Fruit,Colour
plum,purple' ]
}
wait_until "$patience" saved_dropped ||
  { grab_screen "$out/gridview-dropnofile-below.png"; echo "a file dropped below the last row was not opened:"; cat "$csv"; exit 1; }
if m=$(message); then grab_screen "$out/gridview-dropnofile-below.png"; echo "a drop below the last row showed a message"; exit 1; fi
grab_window "$out/gridview-dropnofile-below.png"
kill "$source"
wait "$source" 2>/dev/null
echo "screens: $out/gridview-dropnofile.png $out/gridview-dropnofile-below.png"
