#!/bin/sh
# gridconv's warnings: formulas of a workbook that it does not compute are told of once per kind,
# saying what the file written holds of them; a formula it refuses is told of on the way from CSV
# to a workbook and from that workbook to another alike; a heading an XML file names its field
# otherwise is told of. A logical function reading a text is told of, and cells with borders where a workbook is written. NA() kept with its #N/A is what every program shows: nothing to tell.
# Usage: WarningsConvTest.sh GRIDCONV WORKDIR NOT-AVAILABLE.xls
# (a LibreOffice workbook: 1 in A2, =NA() in B2)
# Without python3-xlwt the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
not_available=$3
if ! /usr/bin/python3 -c "import xlwt" 2>/dev/null; then
    echo "python3-xlwt is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
mkdir -p "$work"
# Six alike formulas the grid computes otherwise (TRUNC takes one argument here), stored with no
# result, as xlwt writes them, and one more on a second sheet, which a file of one sheet does not
# hold and so is not told of.
/usr/bin/python3 - "$work/rounds.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Data')
for row in range(6):
    sheet.write(row, 0, row + 0.25)
    sheet.write(row, 1, xlwt.Formula('TRUNC(A%d,1)' % (row + 1)))
book.add_sheet('Other').write(0, 0, xlwt.Formula('TRUNC(1.25,1)'))
book.save(sys.argv[1])
PY
check_told() {
    if [ "$(cat "$1")" != "$2" ]; then
        echo "gridconv warned:"
        cat "$1"
        echo "expected:"
        echo "$2"
        exit 1
    fi
}
"$gridconv" "$work/rounds.xls" "$work/rounds.csv" 2> "$work/csv.err"
check_told "$work/csv.err" "gridconv: warning: $work/rounds.xls: Data!B1: \"=TRUNC(A1,1)\" is not computed here: rounds.csv holds the formula's text, which this program does not compute to that value (5 more cells alike: Data!B2, Data!B3, Data!B4, Data!B5 and 1 other)
gridconv: warning: $work/rounds.csv holds one sheet: only \"Data\" is written, not \"Other\""
grep -q '^0.25,"=TRUNC(A1,1)"' "$work/rounds.csv" || { echo "rounds.csv holds:"; cat "$work/rounds.csv"; exit 1; }
"$gridconv" "$work/rounds.xls" "$work/rounds.html" 2> "$work/html.err"
grep -q ': rounds.html shows the value the workbook stored (5 more cells alike' "$work/html.err" || { cat "$work/html.err"; exit 1; }
# A workbook written holds every sheet, and is told of the second sheet's formula too.
"$gridconv" "$work/rounds.xls" "$work/rounds-again.xls" 2> "$work/xls.err"
grep -q 'rounds-again.xls holds the formula with the value the workbook stored (6 more cells alike' "$work/xls.err" ||
    { cat "$work/xls.err"; exit 1; }

# The same warning from CSV to a workbook and from that workbook to another.
printf '2.345;"=TRUNC(A1;2)"\r\n' > "$work/refused.csv"
"$gridconv" --delimiter ";" "$work/refused.csv" "$work/refused.xls" 2> "$work/refused.err"
"$gridconv" "$work/refused.xls" "$work/again.xls" 2> "$work/again.err"
told="shows #VALUE! here; saved as its formula, which another spreadsheet program computes to a value"
check_told "$work/refused.err" "gridconv: warning: $work/refused.xls: Sheet1!B1: $told"
check_told "$work/again.err" "gridconv: warning: $work/again.xls: Sheet1!B1: $told"

# NA() read from another program's workbook is saved with the #N/A it stored and no warning; NA()
# from a CSV shows #NAME? here, and the warning says what another program gives instead.
"$gridconv" "$not_available" "$work/na.xls" 2> "$work/na.err"
check_told "$work/na.err" ""
cell=$(/usr/bin/python3 -c "
import sys, xlrd
c = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell(1, 1)
print('%d:%r' % (c.ctype, c.value))" "$work/na.xls")
[ "$cell" = "5:42" ] || { echo "NA() is saved as $cell, not #N/A (5:42)"; exit 1; }
printf '=NA()\r\n' > "$work/na.csv"
"$gridconv" "$work/na.csv" "$work/na-from-csv.xls" 2> "$work/na-csv.err"
check_told "$work/na-csv.err" "gridconv: warning: $work/na-from-csv.xls: Sheet1!A1: shows #NAME? here; saved as its formula, which another spreadsheet program computes to #N/A"

# AND reading texts takes them as 0 here; another program leaves them out, or gives #VALUE!. A row
# of numbers and a text-free range are not told of.
printf 'TRUE,FALSE,=AND(A1;B1)\r\n1,2,=AND(A2:B2)\r\n' > "$work/and.csv"
"$gridconv" "$work/and.csv" "$work/and.xls" 2> "$work/and.err"
check_told "$work/and.err" "gridconv: warning: $work/and.xls: Sheet1!C1: saved as its formula, which another spreadsheet program computes to another value or to #VALUE!: AND here reads a cell holding a text as 0, where another program leaves it out"

# Headings XML cannot name a field by.
printf 'first name,age,last name\r\nAnn,3,x\r\n' > "$work/people.csv"
"$gridconv" "$work/people.csv" "$work/people.xml" 2> "$work/xml.err"
check_told "$work/xml.err" "gridconv: warning: $work/people.xml: A1: the heading \"first name\" names its field \"first_name\": an XML name holds only letters, digits, \"_\", \"-\" and \".\", and begins with a letter or \"_\" (1 more cell alike: C1)"
# A column without a heading: its field gets a number, which read back heads nothing.
printf 'name,,age\r\nAnn,x,3\r\n' > "$work/unnamed.csv"
"$gridconv" "$work/unnamed.csv" "$work/unnamed.xml" 2> "$work/unnamed.err"
"$gridconv" "$work/unnamed.xml" "$work/unnamed-back.csv" 2>> "$work/unnamed.err"
[ ! -s "$work/unnamed.err" ] && cmp -s "$work/unnamed.csv" "$work/unnamed-back.csv" ||
    { echo "a column of no heading read back as: $(cat "$work/unnamed-back.csv") $(cat "$work/unnamed.err")"; exit 1; }

# A grid cell holds no border, but a workbook written from a workbook keeps the borders it read,
# and nothing is told (python3-xlrd reads them back); a CSV holds no look, and nothing is told.
/usr/bin/python3 - "$work/borders.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Bob's")
boxed = xlwt.easyxf('borders: left thin, right thin, top thin, bottom thin')
sheet.write(0, 0, 'plain')
for row, col in [(1, 1), (2, 2), (3, 1)]:
    sheet.write(row, col, row, boxed)
book.add_sheet('Under').write(4, 0, 'x', xlwt.easyxf('borders: bottom double'))
book.save(sys.argv[1])
PY
"$gridconv" "$work/borders.xls" "$work/borders-again.xls" 2> "$work/borders.err"
check_told "$work/borders.err" ""
kept=$(/usr/bin/python3 -c "
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
def bottom(sheet, r, c): return book.xf_list[book.sheet_by_index(sheet).cell_xf_index(r, c)].border.bottom_line_style
print(bottom(0, 1, 1), bottom(0, 2, 2), bottom(0, 3, 1), bottom(1, 4, 0))" "$work/borders-again.xls")
[ "$kept" = "1 1 1 6" ] || { echo "the borders read back as $kept, not thin, thin, thin and double"; exit 1; }
"$gridconv" "$work/borders.xls" "$work/borders.csv" 2> "$work/borders-csv.err"
check_told "$work/borders-csv.err" "gridconv: warning: $work/borders.csv holds one sheet: only \"Bob's\" is written, not \"Under\""
