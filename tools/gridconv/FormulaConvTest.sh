#!/bin/sh
# A CSV of formulas converted to .xls carries each formula's result, which python3-xlrd (a
# reader that does not calculate) reads; the .xls converted back to CSV gives the formulas.
# Without python3-xlrd the test is skipped (77), or fails under CI.
# A workbook of several sheets converts to a workbook of the same sheets with their formulas'
# results; a format of one sheet warns, naming the sheets left out.
# A workbook converted to a workbook keeps how each cell looks.
# A format of one sheet shows the first sheet's values, those of formulas reading a later sheet too.
# A formula naming its own sheet (Sheet1!A1) reads it, in a CSV too.
# A formula whose value is an error only the grid gives is written with a warning naming it.
# A cell past the cells a sheet stores is an empty cell to the formulas of every other sheet.
# ROUND of two arguments, typed or from a LibreOffice workbook, computes as LibreOffice does.
# A formula of a workbook read that gridconv does not compute stays a formula showing the value
# the workbook stored, with a warning; saved again, it keeps both.
# A formula calling a function gridconv does not compute comes back through its own workbook.
# A formula reading another workbook keeps the value the workbook stored, in a workbook written
# from it as the formula with its link.
# A reference to sheets a workbook does not have is a reference error.
# TRIM, which the grid computes otherwise, is saved with a warning; LOG10(1000) as 3 exactly.
# A workbook converted to a workbook again and again keeps every digit of its numbers.
# MATCH given a third argument, which it does not take here, keeps the value the workbook stored.
# Usage: FormulaConvTest.sh GRIDCONV WORKDIR SHEETS.xls LOOKS.xls LATER.xls PAST.xls FOREIGN.xls OTHERBOOK.xls MATCH.xls
# (LibreOffice workbooks: Data and Calc reading Data; cells of several fonts, colours and number
# formats; Sheet1 with "total" and =Sheet2!A1+1, Sheet2 with 100; Calc with =SUM('My Data'!A1:A3)
# and ='My Data'!C4+1, My Data with 3 and 4 in A1:A2; My-Sheet with a VLOOKUP in C2; 1 in A1 and
# in B1 and C1 formulas reading another workbook, stored as 41 and 42; Main with
# =MATCH("cherry";A2:A5;0) in B8, stored as 3)
set -eu
gridconv=$1
work=$2
sheets=$3
looks=$4
later=$5
past_stored=$6
foreign=$7
other_book=$8
match_exact=$9
if ! /usr/bin/python3 -c "import xlrd" 2>/dev/null; then
    echo "python3-xlrd is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
mkdir -p "$work"
printf '10;=A1*2;=SUM(A1:B1);"=AVERAGE(A1;B1;C1)"\r\n"=CONCATENATE(""n"";A1)";=1/0;plain;=B1-A1*3\r\n' > "$work/formulas.csv"
"$gridconv" --delimiter ";" "$work/formulas.csv" "$work/formulas.xls"
values=$(/usr/bin/python3 -c "
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print('|'.join('%d:%r' % (c.ctype, c.value) for r in range(s.nrows) for c in s.row(r)))" "$work/formulas.xls")
# Numbers (2), texts (1) and the error (5, #DIV/0! 7).
expected="2:10.0|2:20.0|2:30.0|2:20.0|1:'n10'|5:7|1:'plain'|2:-10.0"
if [ "$values" != "$expected" ]; then
    echo "xlrd reads $values"
    echo "expected   $expected"
    exit 1
fi
# A formula the workbook computes but the grid refuses (TRUNC takes one argument here) is
# written with its error, and a warning names its cell and a formula reading it; an error
# the workbook gives too (a division by zero, and a formula reading it) is written without one.
printf '2.345;"=TRUNC(A1;2)";=A1/0;=B1+1;=C1+1\r\n' > "$work/refused.csv"
"$gridconv" --delimiter ";" "$work/refused.csv" "$work/refused.xls" 2> "$work/refused.err"
told="gridconv: warning: $work/refused.xls: Sheet1!B1: shows #VALUE! here; saved as its formula, which another spreadsheet program computes to a value (1 more cell alike: Sheet1!D1)"
if [ "$(cat "$work/refused.err")" != "$told" ]; then
    echo "gridconv warned:"
    cat "$work/refused.err"
    echo "expected:"
    echo "$told"
    exit 1
fi
values=$(/usr/bin/python3 -c "
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print('|'.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)))" "$work/refused.xls")
# The errors as xlrd reads them (5): #VALUE! is 15, #DIV/0! 7.
expected="2:2.345|5:15|5:7|5:15|5:7"
if [ "$values" != "$expected" ]; then
    echo "xlrd reads $values"
    echo "expected   $expected"
    exit 1
fi
# A CSV cell says nothing of its alignment: each is written with the general one (0), so a
# spreadsheet shows the numbers right-aligned and the texts left-aligned.
aligns=$(/usr/bin/python3 -c "
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
print(' '.join(str(b.xf_list[c.xf_index].alignment.hor_align) for r in range(s.nrows) for c in s.row(r)))" "$work/formulas.xls")
if [ "$aligns" != "0 0 0 0 0 0 0 0" ]; then
    echo "xlrd reads the alignments $aligns, not the general alignment (0) everywhere"
    exit 1
fi
"$gridconv" --delimiter ";" "$work/formulas.csv" "$work/formulas-direct.csv"
"$gridconv" --delimiter ";" "$work/formulas.xls" "$work/formulas-back.csv"
"$gridconv" --delimiter ";" "$work/formulas.csv" "$work/formulas.grid"
"$gridconv" --delimiter ";" "$work/formulas.grid" "$work/formulas-grid.csv"
# Through the workbook they come back with "," between arguments, as the locale separates them.
printf '10;=A1*2;=SUM(A1:B1);=AVERAGE(A1,B1,C1)\r\n"=CONCATENATE(""n"",A1)";=1/0;plain;=B1-A1*3\r\n' > "$work/formulas-workbook.csv"
for back in formulas-back:formulas-workbook formulas-grid:formulas-direct; do
    if ! cmp "$work/${back#*:}.csv" "$work/${back%:*}.csv"; then
        echo "the formulas did not come back through ${back%:*}:"
        cat "$work/${back%:*}.csv"
        exit 1
    fi
done

"$gridconv" "$sheets" "$work/sheets.xls"
values=$(/usr/bin/python3 -c "
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1])
print(' '.join('%s:%r' % (s.name, s.row_values(0)) for s in b.sheets()))" "$work/sheets.xls")
expected="Data:['Item', 'Val'] Calc:[60.5, 20.0, 20.166666666666668]"
if [ "$values" != "$expected" ]; then
    echo "xlrd reads $values"
    echo "expected   $expected"
    exit 1
fi
# Each cell's font as xlrd reads it: name, size in screen pixels (the grid keeps whole pixels),
# weight and colour (the automatic colour shows black); and how a filled cell aligns (the
# general alignment shows a text left, a number right).
looks_of() {
    /usr/bin/python3 -c "
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for s in b.sheets():
    for r in range(s.nrows):
        for c in range(s.ncols):
            f = b.font_list[b.xf_list[s.cell(r, c).xf_index].font_index]
            colour = 8 if f.colour_index == 0x7FFF else f.colour_index
            cell = s.cell(r, c)
            align = b.xf_list[cell.xf_index].alignment.hor_align or (1 if cell.ctype == 1 else 3)
            print(s.name, r, c, f.name, round(f.height / 20 * 96 / 72), f.weight, colour,
                  align if cell.ctype not in (0, 6) else '')" "$1"
}
"$gridconv" "$looks" "$work/looks.xls"
looks_of "$looks" > "$work/looks-source.txt"
looks_of "$work/looks.xls" > "$work/looks-written.txt"
if ! diff "$work/looks-source.txt" "$work/looks-written.txt"; then
    echo "the cells do not look as they did (< the source, > the converted workbook)"
    exit 1
fi
"$gridconv" "$sheets" "$work/sheets.csv" 2> "$work/sheets.err"
if ! grep -q '"Calc"' "$work/sheets.err"; then
    echo "no warning names the sheet left out:"
    cat "$work/sheets.err"
    exit 1
fi

# The texts of a page's cells, joined by "|".
page_cells() {
    /usr/bin/python3 -c "
import sys
from html.parser import HTMLParser
class Cells(HTMLParser):
    cells, inside = [], False
    def handle_starttag(self, tag, attrs):
        if tag == 'td': self.inside = True; self.cells.append('')
    def handle_endtag(self, tag):
        if tag == 'td': self.inside = False
    def handle_data(self, data):
        if self.inside: self.cells[-1] += data.strip()
p = Cells(); p.feed(open(sys.argv[1], encoding='utf-8', errors='replace').read())
print('|'.join(p.cells))" "$1"
}
"$gridconv" "$later" "$work/later.html" 2> /dev/null
"$gridconv" "$later" "$work/later.fixed" 2> /dev/null
values="$(page_cells "$work/later.html") $(tr -s ' \r\n' ' ' < "$work/later.fixed")"
if [ "$values" != "total|101 total 101 " ]; then
    echo "a formula reading a later sheet shows as: $values"
    exit 1
fi

# The VLOOKUP stays a formula showing the value the workbook stored, and the warning names its
# cell; a workbook written from it holds the formula with that value.
"$gridconv" "$foreign" "$work/foreign.xls" 2> "$work/foreign.err"
if ! grep -q "'My-Sheet'"'!C2: "=VLOOKUP(.*" is not computed here: foreign.xls holds the formula with the value the workbook stored' "$work/foreign.err"; then
    echo "no warning names the formula not computed here:"
    cat "$work/foreign.err"
    exit 1
fi
# A CSV file holds the first sheet alone: the second sheet's formula is none of its business.
"$gridconv" "$foreign" "$work/foreign.csv" 2> "$work/foreign-csv.err"
if grep -q "My-Sheet'!" "$work/foreign-csv.err"; then
    echo "a CSV file of the first sheet is told of another sheet's cell:"
    cat "$work/foreign-csv.err"
    exit 1
fi
c2_of() {
    /usr/bin/python3 -c "
import sys, xlrd
c = xlrd.open_workbook(sys.argv[1]).sheet_by_name('My-Sheet').cell(1, 2)
print('%d:%r' % (c.ctype, c.value))" "$1"
}
if [ "$(c2_of "$work/foreign.xls")" != "$(c2_of "$foreign")" ]; then
    echo "the VLOOKUP's value was $(c2_of "$foreign"), is saved as $(c2_of "$work/foreign.xls")"
    exit 1
fi
# A call given more arguments than the grid's function takes is not computed here either.
"$gridconv" "$match_exact" "$work/match.xls" 2> "$work/match.err"
if ! grep -q 'Main!B8: "=MATCH(.*" is not computed here' "$work/match.err"; then
    echo "no warning names the MATCH not computed here:"
    cat "$work/match.err"
    exit 1
fi
value=$(/usr/bin/python3 -c "
import sys, xlrd
c = xlrd.open_workbook(sys.argv[1]).sheet_by_name('Main').cell(7, 1)
print('%d:%r' % (c.ctype, c.value))" "$work/match.xls")
[ "$value" = "2:3.0" ] || { echo "the MATCH stored as 3 is saved as $value"; exit 1; }

# A formula calling a function the grid does not compute is saved with its error; opened and
# saved again it is the same formula with the same error, and a CSV holds the formula.
printf '7;"=MOD(A1;3)";"=HYPERLINK(""http://x/"";""y"")";"=REPT(""a"";2)"\r\n' > "$work/unknown.csv"
"$gridconv" --delimiter ";" "$work/unknown.csv" "$work/unknown1.xls" 2> /dev/null
"$gridconv" "$work/unknown1.xls" "$work/unknown2.xls" 2> /dev/null
"$gridconv" --delimiter ";" "$work/unknown2.xls" "$work/unknown2.csv" 2> /dev/null
values=$(/usr/bin/python3 -c "
import sys, xlrd
print('|'.join('%d:%r' % (c.ctype, c.value) for c in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row(0)))" "$work/unknown2.xls")
# #NAME? (29) where the grid knows no such function.
if [ "$values" != "2:7.0|5:29|5:29|5:29" ]; then
    echo "saved twice, xlrd reads $values"
    exit 1
fi
printf '7;=MOD(A1,3);"=HYPERLINK(""http://x/"",""y"")";"=REPT(""a"",2)"\r\n' > "$work/unknown-back.csv"
if ! cmp -s "$work/unknown-back.csv" "$work/unknown2.csv"; then
    echo "the formulas did not come back through two workbooks:"
    cat "$work/unknown2.csv"
    exit 1
fi

# Formulas reading another workbook show the values the workbook stored: a workbook written from
# them holds the formulas as read with those values, not a reference error, with a warning naming
# the cells; a CSV holds the formulas' texts.
"$gridconv" "$other_book" "$work/other-book.xls" 2> "$work/other-book.err"
values=$(/usr/bin/python3 -c "
import sys, xlrd
print('|'.join('%d:%r' % (c.ctype, c.value) for c in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row(0)))" "$work/other-book.xls")
if [ "$values" != "2:1.0|2:41.0|2:42.0" ] ||
   ! grep -q 'Sheet1!B1: .* other-book.xls holds the formula with the value the workbook stored (1 more cell alike: Sheet1!C1)$' "$work/other-book.err" ||
   grep -q 'not kept' "$work/other-book.err"; then
    echo "formulas reading another workbook saved as $values, with:"
    cat "$work/other-book.err"
    exit 1
fi
"$gridconv" "$other_book" "$work/other-book.csv" 2> /dev/null
printf '%s\r\n' "1,='\\tmp\\vistra-books\\[other.xls]Prices'!A1+A1,=SUM('\\tmp\\vistra-books\\[other.xls]Prices'!A1:B1)" > "$work/other-book-expected.csv"
if ! cmp -s "$work/other-book.csv" "$work/other-book-expected.csv"; then
    echo "formulas reading another workbook written to CSV as:"
    cat "$work/other-book.csv"
    exit 1
fi

# A formula the grid computes otherwise than other spreadsheets (TRIM keeps inner blanks, CHOOSE
# gives its second value for a selector that is not 0) is saved with a warning naming it; LOG10
# of a power of ten is saved as its exponent exactly.
printf '" a  b ";=TRIM(A1);=LOG10(1000);"=CHOOSE(1;10;20)"\r\n' > "$work/trim.csv"
"$gridconv" --delimiter ";" "$work/trim.csv" "$work/trim.xls" 2> "$work/trim.err"
values=$(/usr/bin/python3 -c "
import sys, xlrd
print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row_values(0))" "$work/trim.xls")
if [ "$values" != "[' a  b ', 'a  b', 3.0, 20.0]" ] ||
   ! grep -q 'Sheet1!B1: saved as its formula, which another spreadsheet program computes to another value: TRIM' "$work/trim.err" ||
   ! grep -q 'Sheet1!D1: saved as its formula, which another spreadsheet program computes to another value: CHOOSE here gives its first value when the selector is 0' "$work/trim.err"; then
    echo "TRIM, LOG10 and CHOOSE saved as $values, with:"
    cat "$work/trim.err"
    exit 1
fi

# A reference to sheets the workbook does not have (the span of sheets 6 to 7 in a workbook of
# two) is a reference error, saved as the formula of that error.
/usr/bin/python3 -c "
import sys, struct
d = bytearray(open(sys.argv[1], 'rb').read())
# The one EXTERNSHEET record: one span, of the workbook's own sheets 0 to 0.
at = d.find(struct.pack('<HHHHHH', 0x17, 8, 1, 0, 0, 0))
assert at >= 0 and d.find(struct.pack('<HHHHHH', 0x17, 8, 1, 0, 0, 0), at + 1) < 0
struct.pack_into('<HH', d, at + 8, 5, 6)
open(sys.argv[2], 'wb').write(d)" "$sheets" "$work/no-sheets.xls"
"$gridconv" "$work/no-sheets.xls" "$work/no-sheets-saved.xls" 2> "$work/no-sheets.err"
values=$(/usr/bin/python3 -c "
import sys, xlrd
print('|'.join('%d:%r' % (c.ctype, c.value) for c in xlrd.open_workbook(sys.argv[1]).sheet_by_name('Calc').row(0)))" "$work/no-sheets-saved.xls")
if [ "$values" != "5:23|5:23|5:23" ] || grep -q "cannot be stored" "$work/no-sheets.err"; then
    echo "formulas reading sheets not there are saved as $values:"
    cat "$work/no-sheets.err"
    exit 1
fi

# Cells past those a sheet stores read as empty, in a workbook's cached results and on a page.
"$gridconv" "$past_stored" "$work/past-stored.xls"
"$gridconv" "$past_stored" "$work/past-stored.fixed" 2> /dev/null
values="$(/usr/bin/python3 -c "
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_name('Calc')
print('|'.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)))" "$work/past-stored.xls") $(tr -s ' \r\n' ' ' < "$work/past-stored.fixed")"
if [ "$values" != "2:7.0|2:1.0 7 1 " ]; then
    echo "formulas reading past another sheet's stored cells give: $values"
    exit 1
fi

# A cell past a CSV file's data is an empty cell to its formulas, and the workbook holds
# the results they compute from it.
printf '1,=C1+1\r\n=A5+1,=SUM(A1:A10)\r\n' > "$work/past.csv"
"$gridconv" "$work/past.csv" "$work/past.xls"
values=$(/usr/bin/python3 -c "
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print('|'.join('%d:%r' % (c.ctype, c.value) for r in range(s.nrows) for c in s.row(r)))" "$work/past.xls")
if [ "$values" != "2:1.0|2:1.0|2:1.0|2:2.0" ]; then
    echo "formulas reading past the data: xlrd reads $values"
    exit 1
fi

# An apostrophe a CSV field begins with is part of its text, as other programs read it: a
# workbook and a page hold it, and the text is no number or formula.
printf "'007;'=1+2\r\n" > "$work/forced.csv"
"$gridconv" --delimiter ";" "$work/forced.csv" "$work/forced.xls"
"$gridconv" --delimiter ";" "$work/forced.csv" "$work/forced.html"
values=$(/usr/bin/python3 -c "
import sys, xlrd
from html.parser import HTMLParser
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
class Cells(HTMLParser):
    cells, inside = [], False
    def handle_starttag(self, tag, attrs):
        if tag == 'td': self.inside = True; self.cells.append('')
    def handle_endtag(self, tag):
        if tag == 'td': self.inside = False
    def handle_data(self, data):
        if self.inside: self.cells[-1] += data.strip()
p = Cells(); p.feed(open(sys.argv[2], encoding='utf-8', errors='replace').read())
print('|'.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)), '|'.join(p.cells))" "$work/forced.xls" "$work/forced.html")
expected="1:\"'007\"|1:\"'=1+2\" '007|'=1+2"
if [ "$values" != "$expected" ]; then
    echo "forced texts read $values"
    echo "expected          $expected"
    exit 1
fi

# A page and a document hold what the cells show: results and errors, never formula text; a
# failed formula shows the workbook's error value, as a spreadsheet does, not the message.
shown="10|20|30|20|n10|#DIV/0!|plain|-10"
"$gridconv" --delimiter ";" "$work/formulas.csv" "$work/formulas.html"
values=$(page_cells "$work/formulas.html")
if [ "$values" != "$shown" ]; then
    echo "the page holds $values"
    echo "expected      $shown"
    exit 1
fi
# An unknown function, and a formula reading a cell in error, on a page and in fixed-width text;
# a CSV keeps the formulas.
printf '=1/0;=FOO(1);=B1+1\r\n' > "$work/errors.csv"
"$gridconv" --delimiter ";" "$work/errors.csv" "$work/errors.html"
"$gridconv" --delimiter ";" "$work/errors.csv" "$work/errors.fixed"
"$gridconv" --delimiter ";" "$work/errors.csv" "$work/errors-back.csv"
values="$(page_cells "$work/errors.html") $(tr -s ' \r\n' ' ' < "$work/errors.fixed")"
if [ "$values" != "#DIV/0!|#NAME?|#NAME? #DIV/0! #NAME? #NAME? " ]; then
    echo "the errors show as: $values"
    exit 1
fi
if [ "$(cat "$work/errors-back.csv")" != "$(cat "$work/errors.csv")" ]; then
    echo "the CSV written holds $(cat "$work/errors-back.csv"), not the formulas"
    exit 1
fi
if ! command -v soffice >/dev/null 2>&1; then
    echo "needs LibreOffice (soffice) to read the document"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
"$gridconv" --delimiter ";" "$work/formulas.csv" "$work/formulas.rtf"
soffice -env:UserInstallation=file://$work/lo-profile --headless --convert-to txt:Text --outdir "$work/lo" \
    "$work/formulas.rtf" >/dev/null 2>&1 || { echo "LibreOffice could not read formulas.rtf"; exit 1; }
values=$(/usr/bin/python3 -c "
import sys
print('|'.join(l.strip() for l in open(sys.argv[1], encoding='utf-8-sig') if l.strip()))" "$work/lo/formulas.txt")
if [ "$values" != "$shown" ]; then
    echo "LibreOffice reads the document as $values"
    echo "expected                           $shown"
    exit 1
fi

# LibreOffice, which calculates, finds values where the warnings named cells, and the errors
# written without one.
soffice -env:UserInstallation=file://$work/lo-profile --headless --convert-to csv --outdir "$work/lo" \
    "$work/refused.xls" >/dev/null 2>&1 || { echo "LibreOffice could not read refused.xls"; exit 1; }
values=$(cat "$work/lo/refused.csv")
if [ "$values" != "2.345,2.34,#DIV/0!,3.34,#DIV/0!" ]; then
    echo "LibreOffice reads refused.xls as $values"
    exit 1
fi

# ROUND to a count of decimals computes here as it does in LibreOffice, typed or read from a
# workbook LibreOffice wrote, and is saved as the same formula with no warning; ROUND of one
# argument, halves to even here (where LibreOffice takes them away from zero), is saved so that
# LibreOffice computes that too.
printf '30.5;"=ROUND(A1;0)";"=ROUND(A1/7;2)";"=ROUND(-A1;-1)";=ROUND(A1)\r\n' > "$work/rounds.csv"
"$gridconv" --delimiter ";" "$work/rounds.csv" "$work/rounds.xls" 2> "$work/rounds.err"
printf '30.5,"=ROUND(A1;0)","=ROUND(A1/7;2)","=ROUND(-A1;-1)"\r\n' > "$work/lo-rounds.csv"
soffice -env:UserInstallation=file://$work/lo-profile --headless --convert-to xls --outdir "$work/lo" \
    "$work/lo-rounds.csv" >/dev/null 2>&1 || { echo "LibreOffice could not convert lo-rounds.csv"; exit 1; }
"$gridconv" "$work/lo/lo-rounds.xls" "$work/lo-rounds.xls" 2>> "$work/rounds.err"
[ ! -s "$work/rounds.err" ] || { echo "ROUND told of:"; cat "$work/rounds.err"; exit 1; }
# Usage: check_rounds BOOK XLRD-VALUES LIBREOFFICE-CSV FORMULAS-READ-BACK
check_rounds() {
    values=$(/usr/bin/python3 -c "
import sys, xlrd
print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row_values(0))" "$work/$1.xls")
    [ "$values" = "$2" ] || { echo "$1.xls holds $values, not $2"; exit 1; }
    soffice -env:UserInstallation=file://$work/lo-profile --headless --convert-to csv --outdir "$work/lo-$1" \
        "$work/$1.xls" >/dev/null 2>&1 || { echo "LibreOffice could not read $1.xls"; exit 1; }
    values=$(cat "$work/lo-$1/$1.csv")
    [ "$values" = "$3" ] || { echo "LibreOffice computes $1.xls as $values, not $3"; exit 1; }
    "$gridconv" "$work/$1.xls" "$work/$1-back.csv"
    values=$(tr -d '\r' < "$work/$1-back.csv")
    [ "$values" = "$4" ] || { echo "$1.xls reads back as $values, not $4"; exit 1; }
}
check_rounds rounds "[30.5, 31.0, 4.36, -30.0, 30.0]" "30.5,31,4.36,-30,30" \
    '30.5,"=ROUND(A1,0)","=ROUND(A1/7,2)","=ROUND(-A1,-1)",=ROUND(A1)'
check_rounds lo-rounds "[30.5, 31.0, 4.36, -30.0]" "30.5,31,4.36,-30" '30.5,"=ROUND(A1,0)","=ROUND(A1/7,2)","=ROUND(-A1,-1)"'

# A formula naming the file's own sheet reads it: a CSV's one sheet is the workbook's Sheet1.
printf '5;=Sheet1!A1*2\r\n' > "$work/self.csv"
"$gridconv" "$work/self.csv" "$work/self.xls"
values=$(/usr/bin/python3 -c "
import sys, xlrd
print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row_values(0))" "$work/self.xls")
[ "$values" = "[5.0, 10.0]" ] || { echo "a formula naming its own sheet is saved as $values"; exit 1; }

# Small, large and long numbers converted workbook to workbook three times are the same doubles,
# whatever format the first conversion gave them (1.2345E-5 is saved in E notation, 0.00E+00);
# a whole number of more digits than a double holds stays its digits, a text.
printf 'v\r\n-0.000012345\r\n0.000001234567\r\n123456789012345678\r\n1.5E-7\r\n0.30000000000000004\r\n=A2*2\r\n' > "$work/digits.csv"
"$gridconv" "$work/digits.csv" "$work/digits1.xls"
"$gridconv" "$work/digits1.xls" "$work/digits2.xls"
"$gridconv" "$work/digits2.xls" "$work/digits3.xls"
values=$(/usr/bin/python3 -c "
import sys, xlrd
print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).col_values(0))" "$work/digits3.xls")
expected="['v', -1.2345e-05, 1.234567e-06, '123456789012345678', 1.5e-07, 0.30000000000000004, -2.469e-05]"
[ "$values" = "$expected" ] || { echo "three conversions keep $values, not $expected"; exit 1; }
