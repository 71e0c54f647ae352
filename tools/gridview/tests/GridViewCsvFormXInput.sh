#!/bin/sh
# A CSV file saved by gridview with real X keys (xdotool) is written as it was read: a file
# separated by semicolons keeps its semicolons (and a comma inside a field stays unquoted), and a
# plain ASCII file gets no byte-order mark; a file that had the mark keeps it; a text that begins
# with "=" stays in the quotes that mark it a text, and a formula stays without them; a file of
# Windows-1252 bytes shows its characters and is written back byte for byte.
# Usage: GridViewCsvFormXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/gridview-csvform
rm -rf "$work"
mkdir -p "$work"

# Opens FILE, types NEW over the first cell of the second data row, saves with Ctrl+S and closes;
# SHOT, when given, names a picture of the window before the save.
edit_and_save() {
  start_window "gridview - $1" "$gridview" "$1"
  focus_window
  drawn xdotool key Down
  xdotool type --delay 30 "$2"
  drawn xdotool key Return
  [ -z "${3:-}" ] || grab_window "$3"
  xdotool key ctrl+s
  wait_for "grep -q '$2' '$1'" || true
  close_window
  wait $pid
}

euro=$work/euro.csv
printf 'name;price;note\r\nTea;2,50;"hot; sweet"\r\nCake;3,10;plain\r\n' > "$euro"
edit_and_save "$euro" Coffee
expected=$(printf 'name;price;note\r\nTea;2,50;"hot; sweet"\r\nCoffee;3,10;plain\r\n_')
if [ "$(cat "$euro"; printf _)" != "$expected" ]; then
  echo "the semicolon file was not saved in its own form:"; od -c "$euro" | head -20; exit 1
fi

marked=$work/marked.csv
printf '\357\273\277name,city\r\nAvery,Lisbon\r\nBlake,Oslo\r\n' > "$marked"
edit_and_save "$marked" Zoe
expected=$(printf '\357\273\277name,city\r\nAvery,Lisbon\r\nZoe,Oslo\r\n_')
if [ "$(cat "$marked"; printf _)" != "$expected" ]; then
  echo "the file with a byte-order mark lost it or its text:"; od -c "$marked" | head -20; exit 1
fi

# A file of single bytes holding the quotes, dash and euro sign of Windows-1252 (bytes 0x80-0x9F)
# shows them, and Ctrl+S with no edit writes it back byte for byte (the file is emptied first, so
# that the save is seen).
cp1252=$work/cp1252.csv
printf 'item,note\r\n\223Tea\224,\200 2 \226 caf\351\r\n' > "$cp1252"
cp "$cp1252" "$work/cp1252-read.csv"
start_window "gridview - $cp1252" "$gridview" "$cp1252"
focus_window
shown=$(copied_text xdotool key ctrl+c)
focus_window
shown="$shown|$(copied_text xdotool key Right ctrl+c)"
[ "$shown" = "“Tea”|€ 2 – café" ] || { echo "the Windows-1252 cells show as: $shown"; exit 1; }
: > "$cp1252"
focus_window
xdotool key ctrl+s
wait_for "test -s '$cp1252'" || { echo "Ctrl+S did not write the Windows-1252 file"; exit 1; }
cmp -s "$cp1252" "$work/cp1252-read.csv" || { echo "the Windows-1252 file was written as:"; od -c "$cp1252"; exit 1; }
close_window
wait $pid

# "=1+2" and "=(" are each a text (quoted) in one cell and a formula in another.
odd=$work/odd.csv
printf 'name,formula,note\r\n'"'"'80s hits,=(,"=1+2"\r\nplain,=1+2,"=("\r\nx,"=SUM(1,2)",'"'"'=A1\r\n' > "$odd"
edit_and_save "$odd" y "$out/gridview-csvform-marked.png"
expected=$(printf 'name,formula,note\r\n'"'"'80s hits,=(,"=1+2"\r\ny,=1+2,"=("\r\nx,"=SUM(1,2)",'"'"'=A1\r\n_')
if [ "$(cat "$odd"; printf _)" != "$expected" ]; then
  echo "the texts and formulas that begin with \"=\" were not saved as the file had them:"; cat "$odd"; exit 1
fi
