#!/bin/sh
# The colour a section of a number format names ([Red] for negatives) shows for the values of that
# section, in a page as in the grid, and is never written as the cell's font: a workbook written
# holds a red negative in the font its positive neighbour has, and a font colour of the cell's own
# as it was.
# Usage: SectionColoursConvTest.sh GRIDCONV WORKDIR
# Without python3-xlrd and xlwt the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
if ! /usr/bin/python3 -c "import xlrd, xlwt" 2>/dev/null; then
    echo "python3-xlrd or python3-xlwt is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
/usr/bin/python3 - "$work/red.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Red')
form = '#,##0;[Red]-#,##0'
for row, (value, font) in enumerate([(5, ''), (-5, ''), (5, 'font: colour red')]):
    sheet.write(row, 0, value, xlwt.easyxf(font, num_format_str=form))
book.save(sys.argv[1])
PY
"$gridconv" "$work/red.xls" "$work/red.html"
"$gridconv" "$work/red.xls" "$work/again.xls"
/usr/bin/python3 - "$work/red.html" "$work/again.xls" <<'PY'
import re, sys, xlrd
page = open(sys.argv[1], encoding='utf-8').read()
colours = dict(re.findall(r'\.(c\d+) \{[^}]*?;color: (#[0-9A-F]{6})', page))
shown = [colours[c] for c in re.findall(r'<TD class="(c\d+)">', page)]
status = 0
if shown != ['#000000', '#FF0000', '#FF0000']:
    print("the page shows the cells in %r, not black, red, red" % shown)
    status = 1
book = xlrd.open_workbook(sys.argv[2], formatting_info=True)
sheet = book.sheet_by_index(0)
fonts = [book.colour_map.get(book.font_list[book.xf_list[sheet.cell_xf_index(r, 0)].font_index].colour_index)
         for r in range(sheet.nrows)]
if fonts[1] != fonts[0]:
    print("the red negative is written in a font of %r, its positive neighbour's is %r" % (fonts[1], fonts[0]))
    status = 1
if fonts[2] != (255, 0, 0):
    print("the cell's own red font is written as %r" % (fonts[2],))
    status = 1
sys.exit(status)
PY
