#!/bin/sh
# A cell holding a line break, by real X keys (xdotool), with python3-xlrd and Python's csv
# module as the readers: a CSV note of two lines shows its first line ending in an ellipsis in a
# row of one line, where a one-line note ("two") shows none; File > Save As (Alt+F, A) writes it
# into a workbook as the one LF it holds, File > Open (Ctrl+O) reads the workbook back and Save As
# writes a CSV whose note is the same two lines, no CR added on the way. A note of lines apart by
# CR LF saved as fixed-width text keeps every line on its row.
# The screens are kept as gridview-linebreaks-<step>.png.
# Usage: GridViewLineBreaksXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
needs_display
needs_python_xls
work=$out/gridview-linebreaks
rm -rf "$work"
mkdir -p "$work"
csv=$work/people.csv
printf 'Name,Note\nAvery,"two\nlines here"\nBlake,two\n' > "$csv"
shot() { grab_window "$out/gridview-linebreaks-$1.png"; }
# ink ROW: the pixels of text (not white) in the Note cell of grid row ROW (1: Avery, 2: Blake) in the window's picture.
ink() {
  xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut "$note_x" $((first_row_y + ($1 - 1) * row_h)) "$note_w" "$row_h" |
    ppmhist -noheader | awk '$1 < 200 || $2 < 200 || $3 < 200 { dark += $5 } END { print dark + 0 }'
}
# note_of FILE: Avery's note as Python's csv module reads FILE, with every CR and LF named.
note_of() {
  /usr/bin/python3 -c 'import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))
print(repr(rows[1][1]))' "$1"
}
# The Note column's cells in the window: right of the row headers and the Name column, under the header row.
note_x=130 note_w=100 first_row_y=43 row_h=22

start_window "gridview - $csv" "$gridview" "$csv"
settled
shot csv
# The two-line note is cut to its first line in a row of one line, and says so: more ink than "two" alone.
[ "$(ink 1)" -gt $(( $(ink 2) + 3 )) ] ||
  { echo "the cut note shows no mark: $(ink 1) dark pixels against $(ink 2) for \"two\""; exit 1; }

# Save As a workbook: the cell holds the LF the file held, as python3-xlrd reads it.
focus_window
choose_menu f a
file_dialog "Save As" "$work/people.xls"
wait_until "$patience" test -s "$work/people.xls" || { echo "Save As did not write people.xls"; exit 1; }
held=$(/usr/bin/python3 -c 'import sys, xlrd; print(repr(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell_value(1, 1)))' "$work/people.xls")
[ "$held" = "'two\\nlines here'" ] || { echo "the workbook holds the note $held"; exit 1; }

# The workbook opened again and saved as CSV: the note is what the file held, no CR added.
focus_window
xdotool key ctrl+o
file_dialog Open "$work/people.xls"
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'people.xls$'" ||
  { echo "people.xls did not open: $(xdotool getwindowname "$win")"; exit 1; }
settled
shot xls
[ "$(ink 1)" -gt $(( $(ink 2) + 3 )) ] ||
  { echo "the note read from the workbook shows no cut mark: $(ink 1) dark pixels against $(ink 2)"; exit 1; }
focus_window
choose_menu f a
file_dialog "Save As" "$work/back.csv"
wait_until "$patience" test -s "$work/back.csv" || { echo "Save As did not write back.csv"; exit 1; }
[ "$(note_of "$work/back.csv")" = "$(note_of "$csv")" ] ||
  { echo "the note came back as $(note_of "$work/back.csv"), not $(note_of "$csv")"; exit 1; }
# A note of two lines apart by CR LF saved as fixed-width text, a row a line: its lines go one after
# the other, a blank apart, none left out.
printf 'Name,Note\r\nAvery,"line one\r\nline two"\r\n' > "$work/crlf.csv"
focus_window
xdotool key ctrl+o
file_dialog Open "$work/crlf.csv"
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'crlf.csv$'" ||
  { echo "crlf.csv did not open: $(xdotool getwindowname "$win")"; exit 1; }
focus_window
choose_menu f a
file_dialog "Save As" "$work/crlf.fixed"
wait_until "$patience" test -s "$work/crlf.fixed" || { echo "Save As did not write crlf.fixed"; exit 1; }
sed -n 2p "$work/crlf.fixed" | tr -d '\r' | grep -q '^Avery *line one line two *$' ||
  { echo "the fixed-width file holds:"; cat -A "$work/crlf.fixed"; exit 1; }
echo "screens: $out/gridview-linebreaks-csv.png $out/gridview-linebreaks-xls.png"
