#!/bin/sh
# Drags a file with the real X pointer (xdotool) from a window of another program
# (FileDragSource.py, which offers it as a URI list) onto memoview: the memo opens it, and
# memoview names the dropped file in its title. The screens before and after are kept as
# memoview-filedrop-before.png and memoview-filedrop-after.png.
# Usage: MemoViewXFileDrop.sh MEMOVIEW OUTDIR
memo_test=filedrop
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
file=$work/first.txt
dropped=$work/second.txt
printf 'the first file\n' > "$file"
: > "$dropped"
for i in $(seq 1 20); do echo "dropped line $i with other words" >> "$dropped"; done
open_memo "$file"
start_file_drag_source "$here/FileDragSource.py" "$dropped"
xdotool windowmove --sync "$win" 0 0
grab_window "$out/memoview-filedrop-before.png"
drag_file 300 200
title_is() { [ "$(xdotool getwindowname "$win")" = "$1" ]; }
wait_until "$patience" title_is "memoview - $dropped" || {
  echo "the dropped file was not opened: $(xdotool getwindowname "$win")"; exit 1; }
settled
grab_window "$out/memoview-filedrop-after.png"
if cmp -s "$out/memoview-filedrop-before.png" "$out/memoview-filedrop-after.png"; then
  echo "the memo did not change when the file was dropped"
  exit 1
fi
echo "screens: $out/memoview-filedrop-before.png $out/memoview-filedrop-after.png"
