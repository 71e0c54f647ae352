#!/bin/sh
# Names that are no file dragged with the real X pointer (xdotool) from a window of another program
# (FileDragSource.py) onto memoview: a folder, a pipe no program writes to and the endless device
# /dev/zero. Each is refused at once with a message, before anything reads it (reading the device
# would never end, opening the pipe waits for a writer); Enter closes the message and the memo
# keeps its own file. The message about the pipe is kept as memoview-dropnofile.png.
# Usage: MemoViewXDropNoFile.sh MEMOVIEW OUTDIR
memo_test=dropnofile
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
file=$work/kept.txt
printf 'the file kept\n' > "$file"
mkdir "$work/folder"
mkfifo "$work/pipe"
open_memo "$file"
xdotool windowmove --sync "$win" 0 0
title_is() { [ "$(xdotool getwindowname "$win")" = "$1" ]; }
# message: the message box, a window of the program's title; the toolkit's own 1x1 window of that
# title, which a drop leaves, is no message.
message() {
  for w in $(xdotool search --onlyvisible --name "^memoview\$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | grep '^WIDTH=')"
    [ "$WIDTH" -gt 50 ] && echo "$w" && return 0
  done
  return 1
}
for dropped in "$work/folder" "$work/pipe" /dev/zero; do
  start_file_drag_source "$here/FileDragSource.py" "$dropped"
  drag_file 300 200
  wait_for 'm=$(message) && window_painted "$m"' ||
    fail "a drop of $dropped told nothing"
  [ "$dropped" = "$work/pipe" ] && grab_screen "$out/memoview-dropnofile.png"
  focus_window "$m"
  xdotool key Return
  wait_until "$patience" sh -c "! xwininfo -id $m 2>/dev/null | grep -q 'Map State: IsViewable'" ||
    fail "Enter did not close the message about $dropped"
  title_is "memoview - $file" || fail "a drop of $dropped left the title $(xdotool getwindowname "$win")"
  kill "$source"
  wait "$source" 2>/dev/null
done
# The memo still answers: a typed line is saved into its own file.
focus_window
xdotool key ctrl+End
xdotool type --delay 30 "typed"
xdotool key ctrl+s
wait_until "$patience" grep -q typed "$file" || fail "the memo did not save after the drops: $(cat "$file")"
echo "screen: $out/memoview-dropnofile.png"
