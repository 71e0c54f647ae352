#!/bin/sh
# gridview's File and Edit menus by real X keys (xdotool), with other programs as the readers:
# File > Save As (Alt+F, A) writes every format the grid writes, each chosen by the name typed in
# the save dialog (gridconv reads the readable ones back); File > Open Database Table (Alt+F, D)
# shows a table of a SQLite file; a cell stream with its cells' looks opens and saves whole;
# a workbook's sheet saved as a cell stream keeps every cell in its place and opens as the sheet did;
# the grid's text file gridconv writes opens with the cells gridconv reads from it, every line of
# a cell of several lines too, and a text
# that begins with "=" stays a text through Save As between CSV, a workbook and the grid's text file;
# File > Print Preview (Alt+F, V) pages through the print with
# Page Down; a .xls save that keeps a formula as its value says so; Edit > Copy as HTML (Alt+E, H)
# and Copy as Rich Text (Alt+E, R) and Ctrl+C on two
# cells put formats on the clipboard that another GTK program (ClipboardReader.py) reads. The
# screens are kept as gridview-files-*.png for a person to look at.
# Usage: GridViewFilesXInput.sh GRIDVIEW GRIDCONV OUTDIR
set -u
gridview=$1
gridconv=$2
out=$3
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
needs_display
needs_python_gtk
needs_python_xls
command -v sqlite3 >/dev/null 2>&1 || { echo "needs sqlite3"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
work=$out/gridview-files
rm -rf "$work"
mkdir -p "$work"
csv=$work/people.csv
printf 'Name,City\nAvery,Lisbon\nBlake,Oslo\n' > "$csv"
db=$work/shop.sqlite
sqlite3 "$db" "CREATE TABLE fruit(name TEXT, price REAL); INSERT INTO fruit VALUES('apple', 1.5), ('fig', 3);
  CREATE TABLE gone(a); CREATE VIEW broken AS SELECT a FROM gone; DROP TABLE gone;"
# The text of a CSV file without the byte-order mark and CRs the grid's writer puts in.
text_of() { sed '1s/^\xEF\xBB\xBF//' "$1" | tr -d '\r'; }
# wait_window TITLE: sets w to the visible window titled exactly TITLE once it shows.
wait_window() {
  w=""
  wanted=$1
  wait_for 'w=$(xdotool search --onlyvisible --name "^$wanted\$" 2>/dev/null | head -1); [ -n "$w" ] && window_painted "$w"' || true
  [ -n "$w" ] || { grab_screen "$out/gridview-files-missing.png"; echo "no window \"$1\" appeared"; exit 1; }
}
# menu MENU ITEM: opens a menu by Alt+its letter and chooses the item by its letter.
menu() {
  focus_window
  choose_menu "$1" "$2"
}
# save_as NAME [over-stem]: File > Save As, the name typed into the dialog's name field, Enter;
# with over-stem the name is typed over the proposed name's selected stem, as a person does.
save_as() {
  menu f a
  if [ "${2:-}" = over-stem ]; then
    wait_window "Save As"
    focus_window "$w"
    # The proposed name's extension stays behind what is typed over its stem.
    type_in_field "$work/$1" "$work/$1.csv"
    xdotool key Return
    wait_until "$patience" no_window_titled "Save As" || { echo "the \"Save As\" dialog stays"; exit 1; }
  else
    file_dialog "Save As" "$work/$1"
  fi
  wait_until "$patience" test -s "$work/$1" || { grab_screen "$out/gridview-files-missing.png"; echo "Save As did not write $1"; exit 1; }
}

start_window "gridview - $csv" "$gridview" "$csv"
# The extension typed chooses the format, though the proposed ".csv" stays behind the selected stem.
save_as typed.html over-stem
grep -qi '<table' "$work/typed.html" || { echo "typed.html holds no table"; exit 1; }
[ ! -e "$work/typed.html.csv" ] || { echo "Save As wrote typed.html.csv"; exit 1; }
for name in out.txt out.xml out.grid out.xls out.html out.rtf out.fixed; do save_as "$name"; done
grab_window "$out/gridview-files-saved.png"
# The readable formats come back with every cell.
for name in out.txt out.xml out.grid out.xls; do
  "$gridconv" "$work/$name" "$work/back-$name.csv" || { echo "gridconv cannot read $name"; exit 1; }
  [ "$(text_of "$work/back-$name.csv")" = "$(text_of "$csv")" ] ||
    { echo "$name read back as:"; cat "$work/back-$name.csv"; exit 1; }
done
grep -qi '<table' "$work/out.html" && grep -q 'Lisbon' "$work/out.html" || { echo "out.html holds no table"; exit 1; }
head -c 6 "$work/out.rtf" | grep -q '{\\rtf1' && grep -q 'Lisbon' "$work/out.rtf" || { echo "out.rtf is no RTF table"; exit 1; }
# The RTF and HTML tables, read by another program's parser, hold the same cells: the file's
# fields under its header, and no column for the row headers.
cells() { "$py" "$here/TableCells.py" "$@"; }
[ "$(cells "$work/out.rtf")" = "$(text_of "$csv" | tr ',' '\t')" ] ||
  { echo "out.rtf holds the cells:"; cells "$work/out.rtf"; exit 1; }
[ "$(cells "$work/out.html")" = "$(cells "$work/out.rtf")" ] ||
  { echo "out.html holds the cells:"; cells "$work/out.html"; exit 1; }
grep -q 'Avery *Lisbon' "$work/out.fixed" || { echo "out.fixed lacks its row:"; cat "$work/out.fixed"; exit 1; }
# The window now shows the last readable file saved, out.xls; the write-only formats were exports.
xdotool getwindowname "$win" | grep -q "out.xls (exported to .*out.fixed)" || { echo "the window names $(xdotool getwindowname "$win")"; exit 1; }

# The clipboard as another program reads it.
reader() { "$py" "$here/ClipboardReader.py" "$@"; }
menu e h
wait_until "$patience" sh -c "'$py' '$here/ClipboardReader.py' | grep -qx text/html" || { echo "Copy as HTML offers: $(reader)"; exit 1; }
reader text/html | grep -qi '<table' || { echo "the HTML pasted is: $(reader text/html)"; exit 1; }
copied_html=$(reader text/html | cells)
# Programs that paste plain text get the cells, tab-separated, not the markup.
reader UTF8_STRING | grep -q "$(printf 'Avery\tLisbon')" || { echo "the HTML copy's text is: $(reader UTF8_STRING)"; exit 1; }
! reader UTF8_STRING | grep -q '<t' || { echo "the HTML copy's text holds markup: $(reader UTF8_STRING)"; exit 1; }
menu e r
wait_until "$patience" sh -c "'$py' '$here/ClipboardReader.py' | grep -qx text/rtf" || { echo "Copy as Rich Text offers: $(reader)"; exit 1; }
reader | grep -qx text/richtext || { echo "rich text is not offered as text/richtext: $(reader)"; exit 1; }
reader text/rtf | grep -q 'rtf1' || { echo "the rich text pasted is: $(reader text/rtf)"; exit 1; }
[ "$(reader text/rtf | cells)" = "$copied_html" ] && [ "$copied_html" = "$(cells "$work/out.html")" ] ||
  { echo "Copy as Rich Text holds: $(reader text/rtf | cells); Copy as HTML: $copied_html"; exit 1; }
# Ctrl+C of two cells: the cells also as an HTML table.
focus_window
xdotool key ctrl+Home shift+Right ctrl+c
wait_until "$patience" sh -c "'$py' '$here/ClipboardReader.py' text/html | grep -q '<td>Lisbon</td>'" ||
  { echo "Ctrl+C of two cells offers: $(reader text/html)"; exit 1; }
# A cell holding a quote and markup (Oslo's, typed over): gridview draws a file's tags as text, so
# the HTML holds the text as shown, tags escaped; the tab-separated text holds it as it is (a
# quote inside a field is not quoted).
xdotool key Down
xdotool type --delay 30 '5" pipe & <b>not html</b>'
xdotool key Return ctrl+Home Down shift+Right ctrl+c
wait_until "$patience" sh -c "'$py' '$here/ClipboardReader.py' text/html | grep -qF '<td>Blake</td><td>5&quot; pipe &amp; &lt;b&gt;not html&lt;/b&gt;</td>'" ||
  { echo "Ctrl+C of a cell with a quote offers as HTML: $(reader text/html)"; exit 1; }
[ "$(reader UTF8_STRING | tail -n 1)" = "$(printf 'Blake\t5" pipe & <b>not html</b>')" ] ||
  { echo "Ctrl+C of a cell with a quote offers as text: $(reader UTF8_STRING)"; exit 1; }

# Print preview, paged by Page Down, closed by Escape.
{
  printf 'City\n'
  for i in $(seq 1 120); do printf 'City %d\n' "$i"; done
} > "$work/cities.csv"
kill "$pid"
start_window "gridview - $work/cities.csv" "$gridview" "$work/cities.csv"
menu f v
wait_window "Print preview - page 1 of [2-9]"
grab_screen "$out/gridview-files-preview.png"
focus_window "$w"
xdotool key Next
wait_until "$patience" sh -c '[ -n "$(xdotool search --onlyvisible --name "^Print preview - page 2 of" 2>/dev/null)" ]' ||
  { echo "Page Down did not show page 2"; exit 1; }
grab_screen "$out/gridview-files-preview-2.png"
xdotool key Escape
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Print preview" 2>/dev/null)" ]' ||
  { echo "Escape did not close the preview"; exit 1; }

# A table of a SQLite file: the file chosen in the open dialog, the table in the list of its tables
# (broken, fruit: sorted by name).
# open_table DOWNS: File > Open Database Table of shop.sqlite, Down pressed DOWNS times in the list, Enter.
open_table() {
  menu f d
  # The dialog starts in the folder of the file shown.
  file_dialog "Open Database Table" "shop.sqlite"
  wait_window "Choose a Table"
  grab_screen "$out/gridview-files-tables.png"
  focus_window "$w"
  for i in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
}
# A table that cannot be read (its view names a table gone) is told, and the document shown
# stays: its name and its cells.
shown=$(xdotool getwindowname "$win")
open_table 0
wait_window "gridview"
grab_screen "$out/gridview-files-no-table.png"
focus_window "$w"
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the message"; exit 1; }
[ "$(xdotool getwindowname "$win")" = "$shown" ] || { echo "the window now names $(xdotool getwindowname "$win")"; exit 1; }
save_as kept.csv
grep -q '^City 2' "$work/kept.csv" || { echo "the cells shown before are gone:"; cat "$work/kept.csv"; exit 1; }
open_table 1
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'shop.sqlite: fruit'" ||
  { echo "the table did not open: $(xdotool getwindowname "$win")"; exit 1; }
settled
grab_window "$out/gridview-files-table.png"
save_as fruit.csv
# Nothing of the file shown before stays, and nothing but the table's fields is written.
[ "$(text_of "$work/fruit.csv")" = 'name,price
apple,1.5
fig,3.0' ] || { echo "the table was read as:"; cat "$work/fruit.csv"; exit 1; }

# A cell stream written elsewhere with its cells' looks (a colour, a bold name, a merged area, check
# boxes, progress bars), opened by File > Open (Ctrl+O) and saved by Ctrl+S, keeps every look: the
# HTML gridconv makes of it is the same before and after.
cp "$here/data/looks.grid" "$work/looks.grid"
"$gridconv" "$work/looks.grid" "$work/looks-before.html" || { echo "gridconv cannot read looks.grid"; exit 1; }
grep -q 'FFEECC' "$work/looks-before.html" && grep -q 'ROWSPAN="3"' "$work/looks-before.html" ||
  { echo "looks.grid has lost its looks"; exit 1; }
focus_window
xdotool key ctrl+o
file_dialog Open "$work/looks.grid"
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'looks.grid$'" ||
  { echo "looks.grid did not open: $(xdotool getwindowname "$win")"; exit 1; }
grab_window "$out/gridview-files-looks.png"
: > "$work/looks.grid"
xdotool key ctrl+s
wait_until "$patience" test -s "$work/looks.grid" || { echo "Ctrl+S did not write looks.grid"; exit 1; }
"$gridconv" "$work/looks.grid" "$work/looks-after.html" || { echo "gridconv cannot read the saved looks.grid"; exit 1; }
diff "$work/looks-before.html" "$work/looks-after.html" >/dev/null ||
  { echo "the looks changed on the way through gridview:"; diff "$work/looks-before.html" "$work/looks-after.html" | head; exit 1; }
# A text of a CSV file that begins with "=" is the text it is: the workbook saved keeps it as that
# text (python3-xlrd reads it), and the save asks and tells nothing.
printf 'Part,Share\nbolt,=FRAC(1.5)\n' > "$work/shares.csv"
kill "$pid"
start_window "gridview - $work/shares.csv" "$gridview" "$work/shares.csv"
save_as shares.xls
share=$(/usr/bin/python3 -c 'import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell_value(1, 1))' "$work/shares.xls") ||
  { echo "python3-xlrd cannot read shares.xls"; exit 1; }
[ "$share" = "=FRAC(1.5)" ] || { echo "shares.xls holds \"$share\" for the text =FRAC(1.5)"; exit 1; }
grab_screen "$out/gridview-files-text-saved.png"
[ -z "$(xdotool search --onlyvisible --name "^gridview\$" 2>/dev/null)" ] || { echo "the save of a text brought up a box"; exit 1; }
# A workbook's sheet, its first row data under the column letters and no header row saved, written
# as a cell stream comes back with every cell in its place (out.xls, written from people.csv above).
focus_window
xdotool key ctrl+o
file_dialog Open "$work/out.xls"
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'out.xls$'" ||
  { echo "out.xls did not open: $(xdotool getwindowname "$win")"; exit 1; }
save_as sheet.grid
"$gridconv" "$work/sheet.grid" "$work/back-sheet.csv" || { echo "gridconv cannot read sheet.grid"; exit 1; }
[ "$(text_of "$work/back-sheet.csv")" = "$(text_of "$csv")" ] ||
  { echo "the sheet saved as a cell stream read back as:"; cat "$work/back-sheet.csv"; exit 1; }
# A workbook's sheet saved as a cell stream opens again as the sheet looked: its first row is data
# under the column letters, not the headings: the current cell, the first, holds the sheet's first
# number (the windows are kept as gridview-files-sheet.png and gridview-files-sheet-grid.png).
# Another program reads the stream as the sheet's rows alone.
/usr/bin/python3 - "$work/g3.xls" <<'PY' || { echo "python3 could not write g3.xls"; exit 1; }
import sys, xlwt
b = xlwt.Workbook()
b.add_sheet("Data").write(0, 0, "raw")
s = b.add_sheet("Summary")
for r, (n, t) in enumerate([(100, "north"), (32, "south"), (7.5, "east")]):
    s.write(r, 0, n); s.write(r, 1, t)
b.save(sys.argv[1])
PY
kill "$pid"
start_window "gridview - $work/g3.xls" "$gridview" "$work/g3.xls" --sheet Summary
settled || { echo "the sheet never settled"; exit 1; }
grab_window "$out/gridview-files-sheet.png"
menu f a
file_dialog "Save As" "$work/sum.grid"
wait_until "$patience" test -s "$work/sum.grid" || { echo "Yes did not write sum.grid"; exit 1; }
kill "$pid"
start_window "gridview - $work/sum.grid" "$gridview" "$work/sum.grid"
settled || { echo "sum.grid never settled"; exit 1; }
grab_window "$out/gridview-files-sheet-grid.png"
focus_window
xdotool key ctrl+c
wait_until "$patience" sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = 100 ]' ||
  { echo "the first cell of sum.grid holds \"$(clipboard_text)\", not 100"; exit 1; }
"$gridconv" "$work/sum.grid" "$work/back-sum.csv" || { echo "gridconv cannot read sum.grid"; exit 1; }
[ "$(text_of "$work/back-sum.csv")" = '100,north
32,south
7.5,east' ] || { echo "sum.grid read back as:"; cat "$work/back-sum.csv"; exit 1; }
# So does a sheet saved as the grid's text file: every row of it, the first under the column
# letters (gridview-files-sheet-txt.png), and gridconv reads each row.
kill "$pid"
start_window "gridview - $work/g3.xls" "$gridview" "$work/g3.xls" --sheet Summary
settled || { echo "the sheet never settled"; exit 1; }
menu f a
file_dialog "Save As" "$work/sum.txt"
wait_until "$patience" test -s "$work/sum.txt" || { echo "Yes did not write sum.txt"; exit 1; }
kill "$pid"
start_window "gridview - $work/sum.txt" "$gridview" "$work/sum.txt"
settled || { echo "sum.txt never settled"; exit 1; }
grab_window "$out/gridview-files-sheet-txt.png"
focus_window
xdotool key ctrl+c
wait_until "$patience" sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = 100 ]' ||
  { echo "the first cell of sum.txt holds \"$(clipboard_text)\", not 100"; exit 1; }
xdotool key ctrl+End ctrl+c
wait_until "$patience" sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = east ]' ||
  { echo "the last cell of sum.txt holds \"$(clipboard_text)\", not east"; exit 1; }
"$gridconv" "$work/sum.txt" "$work/back-sum-txt.csv" || { echo "gridconv cannot read sum.txt"; exit 1; }
[ "$(text_of "$work/back-sum-txt.csv")" = '100,north
32,south
7.5,east' ] || { echo "sum.txt read back as:"; cat "$work/back-sum-txt.csv"; exit 1; }
# The grid's text file gridconv writes marks texts by an apostrophe: gridview shows the cells
# gridconv reads from it ('80s hits, the text =1+2), not the marks (gridview-files-marks-txt.png).
kill "$pid"
printf 'name,note\r\n'"'"'80s hits,"=1+2"\r\nsum,=3*4\r\n' > "$work/marks.csv"
"$gridconv" "$work/marks.csv" "$work/marks.txt" || { echo "gridconv cannot write marks.txt"; exit 1; }
start_window "gridview - $work/marks.txt" "$gridview" "$work/marks.txt"
settled || { echo "marks.txt never settled"; exit 1; }
grab_window "$out/gridview-files-marks-txt.png"
focus_window
xdotool key ctrl+c
wait_until "$patience" sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "'"'"'80s hits" ]' ||
  { echo "the first cell of marks.txt holds \"$(clipboard_text)\", not '80s hits"; exit 1; }
xdotool key Right ctrl+c
wait_until "$patience" sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "=1+2" ]' ||
  { echo "the second cell of marks.txt holds \"$(clipboard_text)\", not =1+2"; exit 1; }
# Saved as CSV, the text =1+2 that marks.txt marks by its apostrophe stands in the quotes that mark
# it a text, and the formula =3*4 without them (gridview-files-marks-csv.png).
save_as marks-back.csv
grab_window "$out/gridview-files-marks-csv.png"
marked_csv="name,note
'80s hits,\"=1+2\"
sum,=3*4"
[ "$(text_of "$work/marks-back.csv")" = "$marked_csv" ] ||
  { echo "marks.txt saved as CSV holds:"; cat "$work/marks-back.csv"; exit 1; }
# A CSV file's quoted "=1+2" saved as the grid's text file keeps its apostrophe there, and gridconv
# writes it to CSV as the text it is, the formula as a formula.
kill "$pid"
start_window "gridview - $work/marks.csv" "$gridview" "$work/marks.csv"
settled || { echo "marks.csv never settled"; exit 1; }
save_as marks-saved.txt
iconv -f UTF-16 -t UTF-8 "$work/marks-saved.txt" | tr -d '\r' | grep -qx "1,1,'=1+2" ||
  { echo "marks.csv saved as the grid's text file holds:"; iconv -f UTF-16 -t UTF-8 "$work/marks-saved.txt"; exit 1; }
"$gridconv" "$work/marks-saved.txt" "$work/marks-saved.csv" || { echo "gridconv cannot read marks-saved.txt"; exit 1; }
[ "$(text_of "$work/marks-saved.csv")" = "$marked_csv" ] ||
  { echo "marks-saved.txt read back as:"; cat "$work/marks-saved.csv"; exit 1; }
# Saved as a workbook, which holds the text =1+2 as a text, and then as CSV, the text still stands
# in its quotes and the formula without them.
save_as marks-saved.xls
save_as marks-after-xls.csv
[ "$(text_of "$work/marks-after-xls.csv")" = "$marked_csv" ] ||
  { echo "marks.csv saved as a workbook and then as CSV holds:"; cat "$work/marks-after-xls.csv"; exit 1; }
# The grid's text file with a cell outside the size its first line gives is refused by File > Open,
# naming the line (gridview-files-outside.png); the cells shown stay, and Ctrl+S writes them.
printf '3,5\r\n0,0,Name\r\n10,10,beyond\r\n' > "$work/outside.txt"
cp "$work/outside.txt" "$work/outside-before.txt"
focus_window
xdotool key ctrl+o
file_dialog Open "$work/outside.txt"
wait_window "gridview"
grab_screen "$out/gridview-files-outside.png"
focus_window "$w"
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the message"; exit 1; }
xdotool getwindowname "$win" | grep -q 'marks-after-xls\.csv' || { echo "the window now names $(xdotool getwindowname "$win")"; exit 1; }
: > "$work/marks-after-xls.csv"
focus_window
xdotool key ctrl+s
wait_until "$patience" test -s "$work/marks-after-xls.csv" || { echo "Ctrl+S did not write marks-after-xls.csv"; exit 1; }
[ "$(text_of "$work/marks-after-xls.csv")" = "$marked_csv" ] ||
  { echo "after outside.txt was refused, Ctrl+S wrote:"; cat "$work/marks-after-xls.csv"; exit 1; }
cmp -s "$work/outside.txt" "$work/outside-before.txt" || { echo "outside.txt was written"; exit 1; }
# The grid's text file gridconv writes from a cell of several lines opens by File > Open with
# every line of the cell, and Save As writes them all to CSV, as gridconv reads them.
printf 'name,note\r\nsum,"two\r\nlines\r\nthree"\r\n' > "$work/lines.csv"
"$gridconv" "$work/lines.csv" "$work/lines.txt" || { echo "gridconv cannot write lines.txt"; exit 1; }
"$gridconv" "$work/lines.txt" "$work/lines-conv.csv" || { echo "gridconv cannot read lines.txt"; exit 1; }
focus_window
xdotool key ctrl+o
file_dialog Open "$work/lines.txt"
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'lines.txt$'" ||
  { echo "lines.txt did not open: $(xdotool getwindowname "$win")"; exit 1; }
save_as lines-back.csv
[ "$(text_of "$work/lines-back.csv")" = "$(text_of "$work/lines-conv.csv")" ] && grep -q three "$work/lines-back.csv" ||
  { echo "lines.txt saved as CSV holds:"; cat "$work/lines-back.csv"; echo "gridconv read:"; cat "$work/lines-conv.csv"; exit 1; }
# A workbook gridconv wrote holds the text =1+2 as a text and the formula =3*4 with its value,
# which gridview shows (gridview-files-marks-xls.png): saved as CSV, the text stands in its quotes
# and the formula is its value.
"$gridconv" "$work/marks.csv" "$work/marks-conv.xls" || { echo "gridconv cannot write marks-conv.xls"; exit 1; }
focus_window
xdotool key ctrl+o
file_dialog Open "$work/marks-conv.xls"
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q 'marks-conv.xls$'" ||
  { echo "marks-conv.xls did not open: $(xdotool getwindowname "$win")"; exit 1; }
grab_window "$out/gridview-files-marks-xls.png"
# The save asks first whether to write the formula as its value; Alt+Y says yes.
menu f a
file_dialog "Save As" "$work/marks-conv.csv"
focus_dialog Warning || { grab_screen "$out/gridview-files-missing.png"; echo "Save As CSV did not ask about the formula"; exit 1; }
xdotool key alt+y
wait_until "$patience" test -s "$work/marks-conv.csv" || { echo "Yes did not write marks-conv.csv"; exit 1; }
[ "$(text_of "$work/marks-conv.csv")" = "name,note
'80s hits,\"=1+2\"
sum,12" ] || { echo "marks-conv.xls saved as CSV holds:"; cat "$work/marks-conv.csv"; exit 1; }
echo "screens: $out/gridview-files-outside.png $out/gridview-files-marks-xls.png $out/gridview-files-marks-csv.png $out/gridview-files-tables.png $out/gridview-files-saved.png $out/gridview-files-looks.png $out/gridview-files-preview.png $out/gridview-files-preview-2.png $out/gridview-files-table.png $out/gridview-files-text-saved.png"
