#!/bin/sh
# A workbook another program wrote, converted by gridconv into a workbook, is the workbook read:
# every feature LibreOffice and python3-xlrd read of it is kept (print setup, names and the
# formulas using them, a chart, a conditional format, validation, protection, hidden lines and
# sheets, a column group, rich text, wrap, indent and shrink, panes, the zoom, the palette, number
# formats, the 1904 dates, exact times, fonts, an array formula, a link and a border), and none
# of them is told of as lost. Prints a table of each feature: kept, changed or lost.
# Usage: KeptWorkbookConvTest.sh GRIDCONV WORKDIR
# Without python3-xlrd or LibreOffice the test is skipped (77), or fails under CI.
set -u
gridconv=$1
work=$2
if ! /usr/bin/python3 -c "import xlrd, xlwt" 2>/dev/null || ! command -v soffice >/dev/null 2>&1; then
    echo "python3-xlrd, python3-xlwt or LibreOffice is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
kept_here=$(cd "$(dirname "$0")/../tests" && pwd)
. "$kept_here/KeptWorkbookTable.sh"
data=$kept_here/data
fail() { echo "$*"; exit 1; }

for book in libreoffice xlwt; do
    "$gridconv" "$data/kept-$book.xls" "$work/$book.xls" 2> "$work/$book.err" || fail "gridconv failed: $(cat "$work/$book.err")"
    # Borders and links are kept, as everything no grid shows is: no warning says otherwise.
    ! grep -E "not kept|lost|left out" "$work/$book.err" || fail "gridconv told of something lost"
done
features "$data/kept-libreoffice.xls" "$data/kept-xlwt.xls" "$work/libreoffice.xls" "$work/xlwt.xls" > "$work/features.txt"
status=0
kept_table gridconv "$data/kept-libreoffice.xls" "$work/libreoffice.xls" "$work/features.txt" || status=1
kept_table gridconv "$data/kept-xlwt.xls" "$work/xlwt.xls" "$work/features.txt" || status=1
exit $status
