#!/bin/sh
# File > Open by real X keys (xdotool): a file that cannot be read (random bytes named .xls) is
# named in a message and leaves the document as it was, its cells and its file kept, so Ctrl+S
# still writes them there, and leaves it as saved as it was: after a FIFO or a missing file refused,
# File > Exit closes without asking; an empty file opens as an empty grid to fill, also from the command line,
# and a message box says it has nothing to show (--print and --screenshot refuse it); a cell typed
# into it are saved as the file's only rows. The screens of
# the messages and the typed cells are kept as gridview-open-refused.png and gridview-*-empty.png
# for a person to look at. A CSV file whose quote nothing closes opens as read, and is told.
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

# told_empty SHOT: a message box tells the empty file has nothing to show (kept as SHOT), and
# Enter closes it.
told_empty() {
  focus_dialog gridview || { grab_screen "$out/$1"; echo "the empty file opened without a word"; exit 1; }
  grab_screen "$out/$1"
  xdotool key Return
  wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the message on the empty file"; exit 1; }
}
open_file empty.csv
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'empty.csv'" ||
  { echo "the empty file did not open: $(xdotool getwindowname "$win")"; exit 1; }
told_empty gridview-open-empty.png
kill "$pid"
: > "$work/typed.csv"
start_window "gridview - $work/typed.csv" "$gridview" "$work/typed.csv"
told_empty gridview-start-empty.png
# Cells typed into the empty file are saved to it, a small table with nothing before or after it:
# the grid has room for more than one cell, and another program's CSV reader reads back the rows
# typed, no empty row or column beside them.
typed='Avery, "Jo"'
focus_window
xdotool type --delay 30 "$typed"
xdotool key Tab
xdotool type --delay 30 "b"
xdotool key Return
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q ' \*\$'" ||
  { echo "the caption marks no change: $(xdotool getwindowname "$win")"; exit 1; }
xdotool key Down Left
xdotool type --delay 30 "c"
xdotool key Tab
xdotool type --delay 30 "d"
xdotool key Return
settled || { echo "the window never settled after typing"; exit 1; }
grab_window "$out/gridview-typed-empty.png"
xdotool key ctrl+s
wait_until "$patience" test -s "$work/typed.csv" || { echo "Ctrl+S did not write the empty file"; exit 1; }
/usr/bin/python3 -c 'import csv, sys
sys.exit(list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8-sig"))) != [[sys.argv[2], "b"], ["c", "d"]])' "$work/typed.csv" "$typed" ||
  { echo "the file saved does not read back as the cells typed:"; od -c "$work/typed.csv"; exit 1; }
kill "$pid"
# Printed or drawn, the empty file makes no page and no picture of nothing: it is told and the
# program ends with status 1.
for made in print:empty.pdf screenshot:empty.png; do
  "$gridview" "$work/empty.csv" "--${made%%:*}" "$work/${made#*:}" 2>"$work/empty.err"
  status=$?
  [ $status -eq 1 ] && [ ! -e "$work/${made#*:}" ] && grep -q "empty.csv is empty: there is nothing to show" "$work/empty.err" ||
    { echo "--${made%%:*} of the empty file ended with $status: $(cat "$work/empty.err")"; exit 1; }
done

# A quoted field that no quote closes takes the rest of the file into one cell: the cells stay as
# read, and opening the file says so and where, on standard error when started with it, and in a
# message box when opened by File > Open (kept as gridview-open-unclosed.png). While the box is
# up, the window behind it shows the cells just read: the second row's Cadiz and Dover, in columns
# the file open before (one column) had not.
printf 'a,b,c\nBergen,Cadiz,Dover\n"x,y\nc,d\n' > "$work/unclosed.csv"
"$gridview" "$work/unclosed.csv" --screenshot "$work/unclosed.png" 2>"$work/unclosed.err"
grep -q "unclosed.csv, line 3: a quoted field has no closing quote" "$work/unclosed.err" ||
  { echo "started with an unclosed quote, gridview said: $(cat "$work/unclosed.err")"; exit 1; }
start_window "gridview - $csv" "$gridview" "$csv"
open_file unclosed.csv
focus_dialog gridview || { grab_screen "$out/gridview-open-unclosed.png"; echo "the unclosed quote was opened without a word"; exit 1; }
window_origin
wait_for 'grab_screen "$out/gridview-open-unclosed.png"; reads_as_text "$out/gridview-open-unclosed.png" $((wx + 145)) $((wy + 44)) 110 18 "255 255 255"' ||
  { echo "behind the message the window does not show the cells read (gridview-open-unclosed.png)"; exit 1; }
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the message on the unclosed quote"; exit 1; }
xdotool getwindowname "$win" | grep -q "unclosed.csv\$" || { echo "the file did not open: $(xdotool getwindowname "$win")"; exit 1; }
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
