#!/bin/sh
# A workbook LibreOffice saves with currency formats (it writes them escaped: \€#,##0.00,
# [$€-407]\ #,##0.00, accounting sections padded with _- and * ) shows each number in a page as
# LibreOffice shows it, and a workbook written from it keeps the formats.
# Usage: CurrencyFormatsConvTest.sh GRIDCONV WORKDIR
# Without LibreOffice (soffice) or python3-xlrd and xlwt the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
if ! command -v soffice >/dev/null 2>&1 || ! /usr/bin/python3 -c "import xlrd, xlwt" 2>/dev/null; then
    echo "needs LibreOffice (soffice), python3-xlrd and python3-xlwt"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/lo"
/usr/bin/python3 - "$work/money.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Money')
forms = ['"€"#,##0.00', '[$€-407] #,##0.00;[RED]-[$€-407] #,##0.00', '#,##0.00 "€"',
         '_-* #,##0.00 [$€-407]_-;-* #,##0.00 [$€-407]_-;_-* "-"?? [$€-407]_-;_-@_-']
for row, form in enumerate(forms):
    for col, value in enumerate([1234.5, -1234.5, 0]):
        sheet.write(row, col, value, xlwt.easyxf(num_format_str=form))
book.save(sys.argv[1])
PY
lo() {
    soffice -env:UserInstallation=file://$work/lo-profile --headless --convert-to "$1" --outdir "$work/lo" "$2" \
        >/dev/null 2>&1 || { echo "LibreOffice could not convert $2"; exit 1; }
}
lo xls "$work/money.xls"
lo 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false' "$work/lo/money.xls"
"$gridconv" "$work/lo/money.xls" "$work/money.html"
"$gridconv" "$work/lo/money.xls" "$work/again.xls"
/usr/bin/python3 - "$work/lo/money.xls" "$work/lo/money.csv" "$work/money.html" "$work/again.xls" <<'PY'
import csv, html, re, sys, xlrd
def formats(name):
    book = xlrd.open_workbook(name, formatting_info=True)
    sheet = book.sheet_by_index(0)
    return [book.format_map[book.xf_list[sheet.cell_xf_index(r, 0)].format_key].format_str for r in range(sheet.nrows)]
written = formats(sys.argv[1])
if not any(f.startswith('\\€') for f in written):
    sys.exit("LibreOffice wrote no escaped euro: %r" % written)
shown = [row for row in csv.reader(open(sys.argv[2], encoding='utf-8'))]
page = open(sys.argv[3], encoding='utf-8').read()
cells = [html.unescape(c).replace('\xa0', ' ')
         for c in re.findall(r'<TD[^>]*>([^<]*)</td>', page, re.I)]
ours = [cells[r * 3:r * 3 + 3] for r in range(len(shown))]
status = 0
for r, (o, s) in enumerate(zip(ours, shown)):
    if o != s:
        print("row %d in %r shows %r here and %r in LibreOffice" % (r + 1, written[r], o, s))
        status = 1
if formats(sys.argv[4]) != written:
    print("the workbook written holds %r, not %r" % (formats(sys.argv[4]), written))
    status = 1
sys.exit(status)
PY
