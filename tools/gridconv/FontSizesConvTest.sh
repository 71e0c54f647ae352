#!/bin/sh
# A workbook converted to a workbook, and that one again, keeps the sizes of its cells' fonts: whole
# points exactly, and a size between two (12.75) as the first conversion wrote it.
# Usage: FontSizesConvTest.sh GRIDCONV WORKDIR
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
/usr/bin/python3 - "$work/sizes.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Data')
for row, twips in enumerate([160, 180, 200, 220, 255, 280, 400]):
    font = xlwt.Font(); font.height = twips
    style = xlwt.XFStyle(); style.font = font
    sheet.write(row, 0, 'size', style)
book.save(sys.argv[1])
PY
"$gridconv" "$work/sizes.xls" "$work/once.xls" 2>/dev/null
"$gridconv" "$work/once.xls" "$work/twice.xls" 2>/dev/null
/usr/bin/python3 - "$work/sizes.xls" "$work/once.xls" "$work/twice.xls" <<'PY'
import sys, xlrd
def heights(name):
    book = xlrd.open_workbook(name, formatting_info=True)
    sheet = book.sheet_by_index(0)
    return [book.font_list[book.xf_list[sheet.cell_xf_index(r, 0)].font_index].height for r in range(sheet.nrows)]
made, once, twice = (heights(name) for name in sys.argv[1:])
whole = [t for t in made if t % 20 == 0]
if [t for t, m in zip(once, made) if m % 20 == 0] != whole:
    sys.exit("the first conversion has font heights %s, not %s" % (once, made))
if twice != once:
    sys.exit("the second conversion has font heights %s, not %s" % (twice, once))
PY
