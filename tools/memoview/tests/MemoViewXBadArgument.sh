#!/bin/sh
# memoview started on a name that is no file to read (a folder, a pipe no program writes to, the
# endless device /dev/zero) tells why in a message box as well as on standard error, before
# anything reads it; Enter closes the box and memoview ends with status 1. The box about the
# folder is kept as memoview-badargument.png.
# Usage: MemoViewXBadArgument.sh MEMOVIEW OUTDIR
memo_test=badargument
. "$(dirname "$0")/MemoViewWindow.sh"
mkdir "$work/folder"
mkfifo "$work/pipe"
# message: the message box, a window of the program's title wider than the toolkit's own 1x1 one.
message() {
  for w in $(xdotool search --onlyvisible --name "^memoview\$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | grep '^WIDTH=')"
    [ "$WIDTH" -gt 50 ] && echo "$w" && return 0
  done
  return 1
}
ended() { ! kill -0 "$pid" 2>/dev/null; }
for named in "$work/folder" "$work/pipe" /dev/zero; do
  "$memoview" "$named" 2>"$work/said" &
  pid=$!
  trap 'kill $pid 2>/dev/null' EXIT
  wait_for 'm=$(message) && window_painted "$m"' || fail "memoview $named showed no message"
  [ "$named" = "$work/folder" ] && grab_screen "$out/memoview-badargument.png"
  grep -qF "memoview: cannot read $named" "$work/said" || fail "memoview $named said: $(cat "$work/said")"
  focus_window "$m"
  xdotool key Return
  wait_until "$patience" ended || fail "Enter on the message about $named did not end memoview"
  wait "$pid"
  status=$?
  [ "$status" -eq 1 ] || fail "memoview $named ended with $status"
done
echo "screen: $out/memoview-badargument.png"
