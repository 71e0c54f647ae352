#!/bin/sh
# A row deleted from part of an array formula, saved with Ctrl+S by real X input (xdotool): the
# workbook LibreOffice wrote fills E10:E11 with {=B2:B3*2}; row 11 deleted, Ctrl+S asks first, as
# the array cannot be kept (No leaves the file as it was), and Yes saves the cell it keeps, E10,
# as its value 20, which python3-xlrd and LibreOffice read, with no array formula left. The box is
# kept as spreadview-arraycut-question.png for a person to look at.
# Usage: SpreadViewArrayCutXInput.sh SPREADVIEW OUTDIR
sheet_test=arraycut
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
needs_soffice
kept_here=$(cd "$(dirname "$0")/../../tests" && pwd)
. "$kept_here/KeptWorkbookTable.sh"
book=$work/cut.xls
cp "$kept_here/data/kept-libreoffice.xls" "$book"
written=$(md5sum < "$book")

open_sheet "$book"
# Its formulas read names, which spreadview does not compute: it says so first.
box spreadview Return
xdotool key ctrl+Home
for k in $(seq 10); do xdotool key Down; done
structure d
xdotool key ctrl+s
box Warning alt+n question
[ "$(md5sum < "$book")" = "$written" ] || fail "No to the question wrote $book"
xdotool key ctrl+s
box Warning alt+y
wait_for '[ "$(md5sum < "$book")" != "$written" ]' || fail "Yes to the question did not write $book"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

kept=$(/usr/bin/python3 -c 'import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); print(s.cell(9, 4))' "$book")
[ "$kept" = "number:20.0" ] || fail "E10 of the saved workbook holds $kept, not the number 20"
features "$book" > "$work/features.txt"
grep -q "	office array formulas	\$" "$work/features.txt" ||
  fail "LibreOffice reads an array formula in the saved workbook: $(grep 'array formulas' "$work/features.txt")"
soffice -env:UserInstallation="file://$kept_profile" --headless --convert-to csv --outdir "$work/shown" "$book" \
  > /dev/null 2>&1 || fail "LibreOffice did not read $book"
[ "$(sed -n 10p "$work/shown/cut.csv" | cut -d, -f5)" = 20 ] ||
  fail "LibreOffice shows $(sed -n 10p "$work/shown/cut.csv") in row 10, not 20 in E10"
exit 0
