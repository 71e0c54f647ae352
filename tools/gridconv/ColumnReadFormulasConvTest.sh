#!/bin/sh
# A CSV file's day-first dates and decimal commas are one number to its formulas and to the
# workbook gridconv writes: python3-xlrd reads each cell's value and each formula's stored result,
# which must be what the cells it reads hold in the same file. A column that tells nothing takes
# the order the file's other columns tell (a file comes from one place), and keeps the locale's
# month-first reading where none tells, for the formulas as for the cells.
# Usage: ColumnReadFormulasConvTest.sh GRIDCONV WORKDIR
# Without python3-xlrd the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
if ! /usr/bin/python3 -c "import xlrd" 2>/dev/null; then
    echo "python3-xlrd is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
printf 'when,next,same\r\n25/12/2024,=A2+1,=A3\r\n02/03/2024,=A3-A2,\r\n' > "$work/dayfirst.csv"
printf 'a;b;sum\r\n1,5;2,5;=SUM(A2:B2)\r\n-3,75;1.000,25;=SUM(A3:B3)\r\n' > "$work/decimals.csv"
printf 'when,next\r\n02/03/2024,=A2+1\r\n' > "$work/monthfirst.csv"
printf 'Name,Due,Paid\r\na,26/12/2024,02/01/2025\r\nb,03/01/2025,03/01/2025\r\nc,15/02/2025,01/05/2027\r\n' > "$work/dates2.csv"
cells() {
    /usr/bin/python3 -c "
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(';'.join('|'.join('%g' % c.value if c.ctype in (2, 3) else repr(c.value) for c in sheet.row(r))
               for r in range(1, sheet.nrows)))" "$1"
}
status=0
check() {
    "$gridconv" "$work/$1.csv" "$work/$1.xls"
    got=$(cells "$work/$1.xls")
    if [ "$got" != "$2" ]; then
        echo "$1: the workbook holds $got, not $2"
        status=1
    fi
}
# 25 Dec 2024 is 45651, 2 March 2024 45353 (3 February, the locale's reading, would be 45325).
check dayfirst "45651|45652|45353;45353|-298|''"
check decimals "1.5|2.5|4;-3.75|1000.25|996.5"
check monthfirst "45325|45326"
# Due tells day first (26/12/2024), so Paid's 02/01/2025 is 2 January 2025, 45659 (1 February,
# the locale's reading, would be 45689).
check dates2 "'a'|45652|45659;'b'|45660|45660;'c'|45703|46508"
exit $status
