#!/bin/sh
# A text that begins with "=" pasted into gridview by real X keys (xdotool) is a text of the grid:
# Ctrl+S writes it to the CSV file in the quotes that mark it one, beside the file's own formula
# written bare as it came; it reads back as that text to Python's csv module, to LibreOffice
# taking quoted fields as texts, and to gridview itself, whose next save writes the file again as
# it is. The screen after the paste is kept as gridview-pastedequals.png.
# Usage: GridViewPastedEqualsXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/gridview-pastedequals
rm -rf "$work"
mkdir -p "$work"
csv=$work/notes.csv
printf 'Name,Note\nAnn,x\nBob,=A1*2\n' > "$csv"
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
expected='Name,Note
Ann,"=1+2"
Bob,=A1*2'
# expect_saved WHAT: Ctrl+S writes the expected file.
expect_saved() {
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$expected' ]" ||
    { echo "$1; the file holds:"; saved; exit 1; }
}
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
settled
printf '=1+2' | xclip -selection clipboard -i
# The grid opens on Ann's name: her note is pasted over.
xdotool key Right ctrl+v
settled
grab_window "$out/gridview-pastedequals.png"
expect_saved "the pasted =1+2 is not written as a text"
kill "$pid"
wait "$pid" 2>/dev/null

got=$(/usr/bin/python3 -c 'import csv, sys; print(list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8-sig"))))' "$csv")
[ "$got" = "[['Name', 'Note'], ['Ann', '=1+2'], ['Bob', '=A1*2']]" ] || { echo "Python's csv reads $got"; exit 1; }

# gridview reads its own file: the text stays a text through the next save.
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
settled
xdotool key Right ctrl+c
[ "$(clipboard_text)" = "=1+2" ] || { echo "gridview read back the note as \"$(clipboard_text)\""; exit 1; }
: > "$csv"
expect_saved "gridview's own file saved again changed"
kill "$pid"
wait "$pid" 2>/dev/null

needs_soffice
lo=$work/lo
soffice -env:UserInstallation=file://$work/lo-profile --headless --infilter='CSV:44,34,76,1,,1033,true,false' \
  --convert-to xls --outdir "$lo" "$csv" >/dev/null 2>&1
kinds=$(/usr/bin/python3 -c 'import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); print([(xlrd.sheet.ctype_text[c.ctype], c.value) for c in s.col(1)[:2]])' "$lo/notes.xls")
[ "$kinds" = "[('text', 'Note'), ('text', '=1+2')]" ] || { echo "LibreOffice reads the notes as $kinds"; exit 1; }
echo "screen: $out/gridview-pastedequals.png"
