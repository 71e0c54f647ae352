#!/bin/sh
# Pastes from other programs' clipboards into gridview, driven by real X keys (xdotool). One offers
# a word and a large picture beside it: Ctrl+V asks it for the text alone, never for the picture,
# and the word lands in the cell. One that hangs when asked for its text: Ctrl+V gives up on it and
# says so in a message, Enter closes the message, and the grid is as before, as Ctrl+S shows.
# The message is kept as gridview-clipboardowner.png.
# Usage: GridViewClipboardOwnerXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../XDisplayTest.sh"
needs_display
needs_python_gtk
work=$out/gridview-clipboardowner
rm -rf "$work"
mkdir -p "$work"
csv=$work/cells.csv
printf 'Name,City\npear,Lisbon\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv"
# start_owner ARGS...: another program takes the clipboard (ClipboardOwner.py ARGS); its log is owner.out.
start_owner() {
  "$py" "$here/../../tests/ClipboardOwner.py" "$@" > "$work/owner.out" &
  owner=$!
  trap 'kill $pid $owner 2>/dev/null' EXIT
  wait_until "$patience" grep -q ready "$work/owner.out" || { echo "the other program did not take the clipboard"; exit 1; }
}
saved_is() { [ "$(sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r')" = "$1" ]; }
message() {
  for w in $(xdotool search --onlyvisible --name "^gridview\$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | grep '^WIDTH=')"
    [ "$WIDTH" -gt 50 ] && echo "$w" && return 0
  done
  return 1
}
start_owner "Oslo" 20000000
focus_window
# The grid opens on pear: Lisbon, right of it, is pasted over.
xdotool key Right ctrl+v ctrl+s
wait_until "$patience" saved_is 'Name,City
pear,Oslo' || { echo "the text beside the picture was not pasted:"; cat "$csv"; exit 1; }
grep -q "text asked" "$work/owner.out" || { echo "the paste did not ask the other program for its text"; exit 1; }
! grep -q "image asked" "$work/owner.out" || { echo "the paste fetched the picture too"; exit 1; }
kill "$owner"
wait "$owner" 2>/dev/null
start_owner "never given" 10 silent
focus_window
xdotool key Left ctrl+v
wait_for 'm=$(message) && window_painted "$m"' || { echo "the paste from a program that hangs said nothing"; exit 1; }
grab_screen "$out/gridview-clipboardowner.png"
focus_window "$m"
xdotool key Return
wait_until "$patience" sh -c "! xwininfo -id $m 2>/dev/null | grep -q 'Map State: IsViewable'" ||
  { echo "Enter did not close the message"; exit 1; }
focus_window
unsaved=$(stat -c %i "$csv")
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \$(stat -c %i '$csv') != $unsaved ]" || { echo "Ctrl+S after the paste wrote nothing"; exit 1; }
saved_is 'Name,City
pear,Oslo' || { echo "the paste that was given up changed the grid:"; cat "$csv"; exit 1; }
echo "screen: $out/gridview-clipboardowner.png"
