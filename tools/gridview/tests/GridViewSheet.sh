#!/bin/sh
# gridview --sheet shows the named sheet of a workbook, its name in any case, where the first sheet
# shows without it; an unknown sheet is refused by name, and --sheet with a file that is no
# workbook is refused before anything is read. The row headers number the rows of a sheet and of
# a CSV file's data. What the grid shows is read from its print.
# Usage: GridViewSheet.sh GRIDVIEW XLSDUMP OUTDIR
set -u
gridview=$1
xlsdump=$2
out=$3
book=$out/gridview-sheet.xls
fail() { echo "$1"; exit 1; }
# The sample workbook: its first sheet "Sample" starts with the heading "kind", its second,
# "Second", with the numbers 11, 12, 13 along its first row.
"$xlsdump" --write-sample "$book" >/dev/null || fail "xlsdump could not write the sample workbook"
shown() { pdftotext -layout "$out/gridview-sheet.pdf" - | tr -s ' ' | sed 's/^ //'; }
VISTRA_BACKEND=headless "$gridview" "$book" --print "$out/gridview-sheet.pdf" >/dev/null ||
  fail "gridview could not print the workbook's first sheet"
shown | grep -q '^1 kind ' || { shown; fail "without --sheet the first sheet does not show, its first row numbered 1"; }
VISTRA_BACKEND=headless "$gridview" "$book" --sheet second --print "$out/gridview-sheet.pdf" >/dev/null ||
  fail "gridview could not print the sheet Second"
shown | grep -q '^1 11 12 13' || { shown; fail "--sheet second does not show the sheet Second"; }
shown | grep -q 'kind' && fail "--sheet second still shows the first sheet"
message=$(VISTRA_BACKEND=headless "$gridview" "$book" --sheet Third --print "$out/gridview-sheet.pdf" 2>&1)
[ $? -eq 1 ] || fail "an unknown sheet was not refused: $message"
echo "$message" | grep -q 'Invalid sheet name: "Third"' || fail "the refusal does not name the sheet: $message"
printf 'a,b\nx,y\nz,w\n' > "$out/gridview-sheet.csv"
VISTRA_BACKEND=headless "$gridview" "$out/gridview-sheet.csv" --print "$out/gridview-sheet.pdf" >/dev/null ||
  fail "gridview could not print the CSV file"
[ "$(shown | grep -E '^[0-9]* ?[a-z] [a-z]$')" = "$(printf 'a b\n1 x y\n2 z w')" ] ||
  { shown; fail "the CSV file's data rows are not numbered 1 and 2"; }
message=$(VISTRA_BACKEND=headless "$gridview" "$out/gridview-sheet.csv" --sheet Second --print "$out/gridview-sheet.pdf" 2>&1)
[ $? -eq 2 ] || fail "--sheet with a CSV file was not refused: $message"
echo "$message" | grep -q 'is no workbook' || fail "the refusal does not say why: $message"
echo "ok"
