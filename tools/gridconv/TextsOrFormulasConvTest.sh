#!/bin/sh
# A CSV field is what other programs read in it. An apostrophe it begins with is part of its
# text, and the CSV file is written again with it. A workbook's text that begins with "=" is
# written quoted, with nothing added, which marks it a text: python3's csv reads the text,
# LibreOffice reads it as a text when told that quoted fields are texts, and gridconv reads it
# back as that text, through the grid's text file too. An unquoted field that begins with "=" is a formula: a page or a document
# shows the error of one that fails, and gridconv names it.
# Usage: TextsOrFormulasConvTest.sh GRIDCONV WORKDIR
# Without python3-xlrd the test is skipped (77), or fails under CI.
set -u
gridconv=$1
work=$2
py=/usr/bin/python3
if ! "$py" -c "import xlrd" 2>/dev/null; then
    echo "python3-xlrd is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; exit 1; }

# The person's apostrophes come back as they were typed, a text after one as well.
printf "'80s hits,b\r\n''quoted,'=(\r\n" > "$work/apostrophes.csv"
"$gridconv" "$work/apostrophes.csv" "$work/apostrophes-back.csv" || fail "CSV to CSV failed"
cmp -s "$work/apostrophes.csv" "$work/apostrophes-back.csv" ||
    fail "apostrophes written back as: $(cat "$work/apostrophes-back.csv")"
"$gridconv" "$work/apostrophes.csv" "$work/apostrophes.fixed" 2> "$work/apostrophes.err" || fail "CSV to fixed failed"
shown=$(tr -d '\r' < "$work/apostrophes.fixed")
echo "$shown" | grep -q "^'80s hits *b *\$" && echo "$shown" | grep -q "^''quoted *'=( *\$" &&
    [ ! -s "$work/apostrophes.err" ] ||
    fail "apostrophes shown as: $(cat "$work/apostrophes.fixed") $(cat "$work/apostrophes.err")"

# A workbook's text "=(" (made from a CSV field marked a text) through CSV and back.
printf '"=(",x\r\n' > "$work/marked.csv"
"$gridconv" "$work/marked.csv" "$work/text.xls" || fail "CSV to workbook failed"
kinds=$("$py" -c "
import sys, xlrd
print([(c.ctype, c.value) for c in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row(0)])" "$work/text.xls")
[ "$kinds" = "[(1, '=('), (1, 'x')]" ] || fail "the workbook holds $kinds"
"$gridconv" "$work/text.xls" "$work/text.csv" 2> "$work/text.err" || fail "workbook to CSV failed"
[ "$(cat "$work/text.csv")" = "$(printf '"=(",x\r')" ] || fail "the text written to CSV as: $(cat "$work/text.csv")"
read_back=$("$py" -c "import csv, sys; print(list(csv.reader(open(sys.argv[1], newline=''))))" "$work/text.csv")
[ "$read_back" = "[['=(', 'x']]" ] || fail "python3's csv reads $read_back"
for format in fixed html rtf; do
    "$gridconv" "$work/text.csv" "$work/text.$format" 2> "$work/text-$format.err" || fail "CSV to $format failed"
    grep -q '=(' "$work/text.$format" && ! grep -q 'VALUE' "$work/text.$format" && [ ! -s "$work/text-$format.err" ] ||
        fail "the text read back shows in $format as: $(cat "$work/text.$format") $(cat "$work/text-$format.err")"
done
if command -v soffice >/dev/null 2>&1; then
    # Field options: comma, quote, UTF-8, from line 1, standard columns, English, quoted fields as text.
    soffice -env:UserInstallation=file://$work/lo-profile --headless --infilter="CSV:44,34,76,1,,1033,true" \
        --convert-to xls --outdir "$work/lo" "$work/text.csv" > /dev/null 2>&1
    lo=$("$py" -c "
import sys, xlrd
print([(c.ctype, c.value) for c in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row(0)])" "$work/lo/text.xls")
    [ "$lo" = "[(1, '=('), (1, 'x')]" ] || fail "LibreOffice reads the CSV file as $lo"
fi

# Through the grid's text file and back, the text "=(" stays a text, behind the apostrophe that
# marks it there, and the formula =1+2 a formula.
printf '"=(",=1+2,'"'"'=A1\r\n' > "$work/chain.csv"
"$gridconv" "$work/chain.csv" "$work/chain.txt" || fail "CSV to the grid's text file failed"
iconv -f UTF-16 -t UTF-8 "$work/chain.txt" | tr -d '\r' | grep -qx "0,0,'=(" ||
    fail "the grid's text file holds: $(iconv -f UTF-16 -t UTF-8 "$work/chain.txt")"
"$gridconv" "$work/chain.txt" "$work/chain-back.csv" || fail "the grid's text file to CSV failed"
cmp -s "$work/chain.csv" "$work/chain-back.csv" || fail "the CSV file written back holds: $(cat "$work/chain-back.csv")"

# A formula that fails shows its error in a page or a document, and gridconv says which.
printf '8,=(\r\n' > "$work/failing.csv"
for format in fixed html rtf; do
    "$gridconv" "$work/failing.csv" "$work/failing.$format" 2> "$work/failing-$format.err" ||
        fail "CSV of a failing formula to $format failed"
    grep -q '#VALUE!' "$work/failing.$format" &&
        grep -q "failing.$format: Sheet1!B1: the formula \"=(\" fails (#VALUE! [^)]*): failing.$format shows #VALUE!\$" \
            "$work/failing-$format.err" ||
        fail "a failing formula in $format: $(cat "$work/failing-$format.err")"
done
echo ok
