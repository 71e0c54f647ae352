#!/bin/sh
# A sheet renamed keeps the values a workbook stored for formulas this program does not compute,
# with real X input (xdotool): a workbook written by LibreOffice whose Summary sheet joins texts of
# the sheets 'Q1 Sales' and 'Bob''s Data' is opened, 'Q1 Sales' renamed Sales and saved, then the
# rename taken back by Ctrl+Z and saved again. Each save is read back by python3-xlrd and by
# LibreOffice: the formulas name the sheet by its name of the moment and every stored value is
# there. The screens are kept as spreadview-rename-*.png in OUTDIR.
# Usage: SpreadViewRenameKeepsXInput.sh SPREADVIEW OUTDIR
sheet_test=rename
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
needs_soffice
book=$work/kept.xls
cp "$(dirname "$0")/../../../spreadsheet/tests/data/bridge/lo-kept-across-sheets.xls" "$book"

# read_back SHEET: what xlrd reads of the Summary sheet's values, then what LibreOffice shows of
# it, one line each, after the sheet names xlrd reads; SHEET is the first sheet's name as saved.
read_back() {
  rm -rf "$work/lo"
  soffice -env:UserInstallation=file://$work/lo-profile --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' \
    --outdir "$work/lo" "$book" >/dev/null 2>&1 || { echo "LibreOffice could not read $book"; exit 1; }
  /usr/bin/python3 - "$book" "$work/lo/kept-Summary.csv" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
print("|".join(book.sheet_names()))
summary = book.sheet_by_name("Summary")
print("|".join(str(summary.cell(r, 0).value) for r in range(3)))
print("|".join(line.rstrip("\n") for line in open(sys.argv[2], encoding="utf-8")))
PY
}

open_sheet "$book"
# The workbook's formulas joining texts are not computed here: the opening says so.
box spreadview Return opened
menu s m
focus_dialog "Rename sheet" || fail "Rename sheet asked for no name"
xdotool key ctrl+a; xdotool type --delay 40 Sales; xdotool key Return
wait_until "$patience" no_window_titled "Rename sheet" || fail "the name asked for stays after Enter"
focus_window
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the renamed sheet"
renamed=$(read_back)
[ "$renamed" = "$(printf "Sales|Bob's Data|Summary\nSouth / Bob|1-4|10.0\nSouth / Bob|1-4|10")" ] ||
  fail "after the rename, xlrd and LibreOffice read (sheets, xlrd's values, LibreOffice's): $renamed"
xdotool key ctrl+Next ctrl+Next
grab_window "$out/spreadview-rename-summary.png"
xdotool key ctrl+Prior ctrl+Prior
drawn xdotool key ctrl+z
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save after the rename was taken back"
undone=$(read_back)
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

[ "$undone" = "$(printf "Q1 Sales|Bob's Data|Summary\nSouth / Bob|1-4|10.0\nSouth / Bob|1-4|10")" ] ||
  fail "after Undo, xlrd and LibreOffice read (sheets, xlrd's values, LibreOffice's): $undone"
summary=$(sed -n '/^sheet Summary$/,/^sheet /p' "$cells")
echo "$summary" | grep -q "^A1	='Q1 Sales'!A3&\" / \"&'Bob''s Data'!A5	South / Bob$" ||
  fail "after Undo, Summary's A1 does not read 'Q1 Sales' again with its stored value"
echo "screens: $out/spreadview-rename-*.png"
