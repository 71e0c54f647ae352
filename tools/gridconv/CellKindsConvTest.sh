#!/bin/sh
# A workbook's logical and error cells stay logical and error cells through gridconv, workbook to
# workbook, as python3-xlrd reads them; a text that reads as one is still a text. A logical
# function's 1 or 0 that a workbook cannot hold as a formula is saved as the number shown.
# Usage: CellKindsConvTest.sh GRIDCONV WORKDIR
# Without python3-xlrd and xlwt the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
if ! /usr/bin/python3 -c "import xlrd, xlwt" 2>/dev/null; then
    echo "python3-xlrd or python3-xlwt is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
mkdir -p "$work"
/usr/bin/python3 - "$work/kinds.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Data')
sheet.write(0, 0, True)
sheet.write(0, 1, False)
sheet.row(0).set_cell_error(2, '#DIV/0!')
sheet.row(0).set_cell_error(3, 0x2A)  # #N/A
sheet.write(0, 4, 'TRUE')
sheet.write(0, 5, '#DIV/0!')
book.save(sys.argv[1])
PY
cells() {
    /usr/bin/python3 -c "
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print('|'.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)))" "$1"
}
# Logical (4), error (5: #DIV/0! 7, #N/A 42), text (1).
expected="4:1|4:0|5:7|5:42|1:'TRUE'|1:'#DIV/0!'"
"$gridconv" "$work/kinds.xls" "$work/once.xls"
"$gridconv" "$work/once.xls" "$work/twice.xls"
for file in once twice; do
    values=$(cells "$work/$file.xls")
    if [ "$values" != "$expected" ]; then
        echo "$file.xls holds $values"
        echo "expected      $expected"
        exit 1
    fi
done

# AND is a workbook formula and keeps its logical result; EQ and LT are not, and their values,
# shown 1 here, are saved as 1 and read back as 1, not as TRUE.
printf '10,=AND(1;0),=EQ(A1;10),=LT(A1;5)\r\n' > "$work/logical.csv"
"$gridconv" "$work/logical.csv" "$work/logical.xls" 2> /dev/null
values=$(cells "$work/logical.xls")
if [ "$values" != "2:10.0|4:0|2:1.0|2:1.0" ]; then
    echo "logical.xls holds $values"
    exit 1
fi
"$gridconv" "$work/logical.xls" "$work/logical-again.csv"
if [ "$(cat "$work/logical-again.csv")" != "$(printf '10,"=AND(1,0)",1,1\r')" ]; then
    echo "logical.xls reads back as $(cat "$work/logical-again.csv")"
    exit 1
fi
