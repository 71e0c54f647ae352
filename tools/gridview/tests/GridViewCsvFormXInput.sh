#!/bin/sh
# A CSV file saved by gridview with real X keys (xdotool) is written as it was read: a file
# separated by semicolons keeps its semicolons (and a comma inside a field stays unquoted), and a
# plain ASCII file gets no byte-order mark; a file that had the mark keeps it; a text that begins
# with "=" stays in the quotes that mark it a text, and a formula stays without them.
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

# "=1+2" and "=(" are each a text (quoted) in one cell and a formula in another.
odd=$work/odd.csv
printf 'name,formula,note\r\n'"'"'80s hits,=(,"=1+2"\r\nplain,=1+2,"=("\r\nx,"=SUM(1,2)",'"'"'=A1\r\n' > "$odd"
edit_and_save "$odd" y "$out/gridview-csvform-marked.png"
expected=$(printf 'name,formula,note\r\n'"'"'80s hits,=(,"=1+2"\r\ny,=1+2,"=("\r\nx,"=SUM(1,2)",'"'"'=A1\r\n_')
if [ "$(cat "$odd"; printf _)" != "$expected" ]; then
  echo "the texts and formulas that begin with \"=\" were not saved as the file had them:"; cat "$odd"; exit 1
fi
