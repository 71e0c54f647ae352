#!/bin/sh
# The program started with settings that name a marker file it refuses (a file of another
# kind): the box that says so comes over the main window, which is on the screen behind it,
# and Enter closes the box with the program still running. The screen with the box is kept
# as app-start-refusal.png.
# Usage: start-refusal-check.sh PROGRAM STANDIN-SERVER OUTDIR
set -u
program=$1
standin=$2
out=$3
. "$(dirname "$0")/../../tools/XDisplayTest.sh"
needs_display
start_window_manager
# A copy of the program reads the settings file beside it.
folder=$(mktemp -d)
cp "$program" "$folder/CorvantaVistra"
printf 'Name,Address\r\nOffice,1 Main Street\r\n' > "$folder/notes.csv"
printf '[Settings]\r\nopt1=38.920346\r\nopt2=-94.854674\r\nopt3=%s/\r\nopt4=%s/notes.csv\r\nopt5=12\r\n' \
  "$folder" "$folder" > "$folder/CorvantaVistra.INI"
# The map's library comes from the stand-in, which serves until its input closes.
mkfifo "$folder/in"
"$standin" < "$folder/in" > "$folder/address" &
exec 3> "$folder/in"
trap 'kill ${pid:-} ${wm:-} 2>/dev/null; exec 3>&-; rm -rf "$folder"' EXIT
wait_until "$patience" test -s "$folder/address" || { echo "the stand-in server did not start"; exit 1; }
http_proxy=$(head -n 1 "$folder/address") "$folder/CorvantaVistra" &
pid=$!
box_shown() {
  box=$(xdotool search --onlyvisible --name '^Corvanta Vistra$' 2>/dev/null | head -1)
  [ -n "$box" ] && window_painted "$box"
}
wait_until "$patience" box_shown || { echo "no box says that the marker file was refused"; exit 1; }
sleep 1
grab_screen "$out/app-start-refusal.png"
window_viewable "Corvanta Vistra - Markerfile" ||
  { echo "the box came while the main window was not on the screen"; exit 1; }
main=$win
window_painted "$main" || { echo "the main window behind the box is not drawn"; exit 1; }
window_rect "$main"
mx=$rx my=$ry mw=$rw mh=$rh
window_rect "$box"
[ "$rx" -ge "$mx" ] && [ "$ry" -ge "$my" ] && [ $((rx + rw)) -le $((mx + mw)) ] && [ $((ry + rh)) -le $((my + mh)) ] ||
  { echo "the box ($rx,$ry ${rw}x$rh) is not over the main window ($mx,$my ${mw}x$mh)"; exit 1; }
focus_window "$box"
xdotool key Return
wait_until "$patience" sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || { echo "Enter did not close the box"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the program ended with the box"; exit 1; }
window_viewable "Corvanta Vistra - Markerfile" || { echo "the main window is gone after the box"; exit 1; }
echo ok
