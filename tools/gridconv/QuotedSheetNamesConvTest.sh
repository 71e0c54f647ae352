#!/bin/sh
# Sheet names holding an apostrophe (Bob's, O'Neil 2024), which a formula writes quoted with the
# apostrophe doubled ('Bob''s'!A1): a workbook's formulas reading them compute, are written to a
# workbook as formulas (python3-xlrd reads their results as numbers) with no warning, come back
# from that workbook as they were, and go to CSV as they read. The workbook is made by python3-xlwt;
# without it the test is skipped (77), or fails under CI.
# Usage: QuotedSheetNamesConvTest.sh GRIDCONV WORKDIR
set -eu
gridconv=$1
work=$2
if ! /usr/bin/python3 -c "import xlrd, xlwt" 2>/dev/null; then
    echo "python3-xlrd or python3-xlwt is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
mkdir -p "$work"
/usr/bin/python3 - "$work/quotes.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
first = book.add_sheet("Sheet1")
book.add_sheet("Bob's").write(0, 0, 41)
book.add_sheet("O'Neil 2024").write(0, 0, 5)
first.write(0, 0, xlwt.Formula("'Bob''s'!A1+1"))
first.write(1, 0, xlwt.Formula("'O''Neil 2024'!A1*2"))
book.save(sys.argv[1])
PY
formulas="='Bob''s'!A1+1
='O''Neil 2024'!A1*2"
fail() { echo "$1"; exit 1; }
"$gridconv" "$work/quotes.xls" "$work/written.xls" 2> "$work/written.err"
[ ! -s "$work/written.err" ] || fail "writing the workbook warned: $(cat "$work/written.err")"
read=$(/usr/bin/python3 -c "
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(' '.join('%d:%r' % (s.cell(r, 0).ctype, s.cell(r, 0).value) for r in range(2)))" "$work/written.xls")
[ "$read" = "2:42.0 2:10.0" ] || fail "xlrd reads the formulas written as $read, not the numbers 42 and 10"
"$gridconv" "$work/written.xls" "$work/back.csv" 2> /dev/null
[ "$(tr -d '\r' < "$work/back.csv")" = "$formulas" ] || fail "the workbook written reads back as $(cat "$work/back.csv")"
"$gridconv" "$work/quotes.xls" "$work/direct.csv" 2> /dev/null
[ "$(tr -d '\r' < "$work/direct.csv")" = "$formulas" ] || fail "the workbook goes to CSV as $(cat "$work/direct.csv")"
"$gridconv" "$work/quotes.xls" "$work/values.html" 2> /dev/null
grep -q ">42<" "$work/values.html" && grep -q ">10<" "$work/values.html" ||
    fail "the page of the workbook does not show 42 and 10"
exit 0
