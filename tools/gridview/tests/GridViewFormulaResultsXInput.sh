#!/bin/sh
# A formula's saved result follows the cell it reads, by real X keys (xdotool): a workbook
# LibreOffice wrote from "21" in A2 and =A2*2 in B2 (stored as 42) is opened in gridview, which
# shows each formula as its value; 50 typed into A2 and Ctrl+S save over it without a question,
# and the file holds the formula =A2*2 with the result 100, as python3-xlrd reads it (the result
# stored) and LibreOffice reads it (its values and its formulas). The window after the save is kept
# as gridview-formula-results.png for a person to look at.
# Usage: GridViewFormulaResultsXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
needs_soffice
work=$out/gridview-formula-results
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; exit 1; }
office() { soffice -env:UserInstallation="file://$work/profile" --headless "$@" > /dev/null 2>&1; }
printf 'Price,Twice\n21,=A2*2\n' > "$work/book.csv"
office --convert-to xls --outdir "$work" "$work/book.csv" || fail "LibreOffice did not write the workbook"
book=$work/book.xls
# stored: the result B2 stores, as python3-xlrd reads it.
stored() { /usr/bin/python3 -c 'import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell_value(1, 1))' "$book"; }
[ "$(stored)" = "42.0" ] || fail "LibreOffice's workbook stores $(stored) in B2, not 42"
written=$(md5sum < "$book")

start_window "gridview - $book" "$gridview" "$book"
focus_window
xdotool key ctrl+Home Down
xdotool type --delay 30 50
xdotool key Return
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(md5sum < '$book')\" != '$written' ]" ||
  { grab_screen "$work/unsaved.png"; fail "Ctrl+S did not write $book"; }
window_titled Warning && { grab_screen "$work/question.png"; fail "the save of formulas it computes asked"; }
# The file is written, then its formulas computed again and their results written over it: the
# save is done once the caption says so.
wait_until "$patience" sh -c "xdotool getwindowname '$win' | grep -q '(saved)'" ||
  { echo "the caption does not say saved: $(xdotool getwindowname "$win")"; exit 1; }
grab_window "$out/gridview-formula-results.png"
kill "$pid"

[ "$(stored)" = "100.0" ] || fail "B2 stores $(stored) after 50 was typed into A2, not 100"
# LibreOffice's reading: the cells as shown, then their formulas.
office --convert-to csv --outdir "$work/shown" "$book" || fail "LibreOffice did not read the saved workbook"
office --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,true' --outdir "$work/formulas" "$book" ||
  fail "LibreOffice did not read the saved workbook's formulas"
[ "$(sed -n 2p "$work/shown/book.csv")" = "50,100" ] || fail "LibreOffice shows $(sed -n 2p "$work/shown/book.csv") in row 2, not 50,100"
[ "$(sed -n 2p "$work/formulas/book.csv")" = "50,=A2*2" ] ||
  fail "LibreOffice reads $(sed -n 2p "$work/formulas/book.csv") in row 2, not 50,=A2*2"
exit 0
