#!/bin/sh
# File > Open by real X keys (xdotool): a file that cannot be read (random bytes named .xls) is
# named in a message and leaves the document as it was, its cells and its file kept, so Ctrl+S
# still writes them there, and leaves it as saved as it was: after a FIFO or a missing file refused,
# File > Exit closes without asking; an empty file opens as an empty grid to fill, also from the command line. The
# screen of the message is kept as gridview-open-refused.png for a person to look at.
# Usage: GridViewOpenXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/gridview-open
rm -rf "$work"
mkdir -p "$work"
csv=$work/people.csv
printf 'Name\nAvery\nBlake\n' > "$csv"
head -c 3000 /dev/urandom > "$work/garbage.xls"
: > "$work/empty.csv"
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# open_file NAME: File > Open (Ctrl+O), the name typed into the dialog's location, Enter.
open_file() {
  focus_window
  xdotool key ctrl+o
  file_dialog Open "$1"
}

start_window "gridview - $csv" "$gridview" "$csv"
open_file garbage.xls
focus_dialog gridview || { grab_screen "$out/gridview-open-refused.png"; echo "a file that cannot be read told nothing"; exit 1; }
grab_screen "$out/gridview-open-refused.png"
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the message"; exit 1; }
xdotool getwindowname "$win" | grep -q "people.csv" || { echo "the window now names $(xdotool getwindowname "$win")"; exit 1; }
# Ctrl+S writes the cells the window kept to the file it kept.
: > "$csv"
focus_window
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = 'Name
Avery
Blake' ]" || { echo "the document did not keep its cells and file; the file holds:"; saved; exit 1; }

open_file empty.csv
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'empty.csv'" ||
  { echo "the empty file did not open: $(xdotool getwindowname "$win")"; exit 1; }
kill "$pid"
start_window "gridview - $work/empty.csv" "$gridview" "$work/empty.csv"
kill "$pid"

# A refused name changes nothing of the document, its saved state neither: the row headers' numbers
# must not come back as texts of their cells.
printf 'Name,City\nAvery Lindqvist-Okonkwo,Lisbon\n' > "$csv"
mkfifo "$work/pipe.csv"
start_window "gridview - $csv" "$gridview" "$csv"
for refused in pipe.csv missing.csv; do
  open_file "$refused"
  focus_dialog gridview || { echo "$refused was not refused"; exit 1; }
  xdotool key Return
  wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the message on $refused"; exit 1; }
done
xdotool getwindowname "$win" | grep -q "people.csv\$" || { echo "the refusals marked a change: $(xdotool getwindowname "$win")"; exit 1; }
focus_window
open_menu f
xdotool key x
wait_until "$patience" sh -c '! kill -0 "$0" 2>/dev/null' "$pid" ||
  { echo "File > Exit after refused names asked: $(xdotool search --onlyvisible --name "^Unsaved changes$" >/dev/null && echo "Unsaved changes")"; exit 1; }
echo "screen: $out/gridview-open-refused.png"
