#!/bin/sh
# A workbook whose formulas read another workbook (written by LibreOffice), with real X input
# (xdotool): opened, its box names B1 and C1, which show the values the workbook stored (41 and
# 42) where a reference error stood; the formulas stay the cells' texts. The box and the window
# are looked at in spreadview-otherbook-opened.png and spreadview-otherbook-shown.png in OUTDIR.
# Usage: SpreadViewOtherBookXInput.sh SPREADVIEW OUTDIR
sheet_test=otherbook
. "$(dirname "$0")/SpreadViewSheet.sh"
book=$work/otherbook.xls
cp "$(dirname "$0")/../../../xlsAdapter/tests/data/extrefs-libreoffice.xls" "$book"

open_sheet "$book"
box spreadview Return opened
grab_window "$out/spreadview-otherbook-shown.png"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^B1	='\\\\tmp\\\\vistra-books\\\\\[other.xls\]Prices'!A1+A1	41$" "$cells" ||
  fail "B1 does not show 41, the value the workbook stored, under its formula"
grep -q "^C1	=SUM('\\\\tmp\\\\vistra-books\\\\\[other.xls\]Prices'!A1:B1)	42$" "$cells" ||
  fail "C1 does not show 42, the value the workbook stored, under its formula"
echo "screens: $out/spreadview-otherbook-*.png"
