#!/bin/sh
# xlsdump --cells lists one cell a line, with its fields apart by tabs, whatever the cell holds:
# a line break, a tab and a backslash in a text are written as \n, \t and \\, in the value and in
# the text shown alike. The workbook is gridconv's of a CSV file.
# Usage: XlsDumpCellsLines.sh XLSDUMP GRIDCONV OUTDIR
set -u
xlsdump=$1
gridconv=$2
work=$3/xlsdump-cellslines
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; exit 1; }
printf '"two\nlines",plain\n"a\ttab","back\\slash"\n' > "$work/cells.csv"
VISTRA_BACKEND=headless "$gridconv" "$work/cells.csv" "$work/cells.xls" >/dev/null 2>&1 ||
  fail "gridconv could not write the workbook"
"$xlsdump" --cells "$work/cells.xls" > "$work/cells.txt" || fail "xlsdump --cells failed"
tab=$(printf '\t')
expected="Sheet1!A1${tab}text${tab}two\\nlines${tab}two\\nlines
Sheet1!B1${tab}text${tab}plain${tab}plain
Sheet1!A2${tab}text${tab}a\\ttab${tab}a\\ttab
Sheet1!B2${tab}text${tab}back\\\\slash${tab}back\\\\slash"
[ "$(cat "$work/cells.txt")" = "$expected" ] || { echo "xlsdump --cells listed:"; cat "$work/cells.txt"; exit 1; }
echo "ok"
