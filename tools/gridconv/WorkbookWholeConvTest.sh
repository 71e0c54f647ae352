#!/bin/sh
# A workbook another program wrote comes through gridconv whole, as python3-xlrd reads it back:
# every cell's number format, formula cells' too; the cells a picture floats over keep their
# values, and the picture its bytes and its size (a link the grid cannot hold is kept in a workbook
# written, and the picture a CSV file or the grid's own file cannot hold is told of); a picture written before drawings
# is written again as a PNG of its pixels; a day
# past the calendar's last opens with the rest of the file, a CSV file written keeps it as its
# number and a page shows it as the grid does, as its format's ##. A text longer than a workbook cell
# holds is refused naming its cell and the limit; a format of one sheet names a few of the sheets
# it leaves out and counts the others.
# A picture linked to a file, of which the workbook holds no bytes, is told of as left out.
# Usage: WorkbookWholeConvTest.sh GRIDCONV WORKDIR FORMATS.xls PICTURE.xls LINKED.xls
# (LibreOffice workbooks: FORMATS holds =B3/B2 under 0.0%, 1234567.891 under #,##0.00, =B5*B6
# with B6 10% under General, a date and time, =B8+1 and a duration under [h]:mm; PICTURE a
# 794 x 455 PNG over A4:C8, 42 in B5, "under" in C6 and a link on C3; LINKED a page read with a
# picture in B3 linked to its file, beside "logo" in A3)
# Without python3-xlrd and python3-xlwt the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
formats=$3
picture=$4
linked=$5
if ! /usr/bin/python3 -c "import xlrd, xlwt" 2>/dev/null; then
    echo "python3-xlrd or python3-xlwt is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
mkdir -p "$work"
fail() { echo "$*"; exit 1; }
# cells FILE: each cell of the first sheet as "B4 2 0.535943996 0.0%" (its kind, value and format).
cells() {
    /usr/bin/python3 - "$1" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            print("%s%d %d %r %s" % ("ABCDEFGH"[c], r + 1, cell.ctype, cell.value,
                                     book.format_map[book.xf_list[cell.xf_index].format_key].format_str))
PY
}

# Number formats, formula cells' included, as the workbook read gave them.
"$gridconv" "$formats" "$work/formats.xls"
cells "$formats" | grep '^B' > "$work/formats.read"
cells "$work/formats.xls" | grep '^B' > "$work/formats.written"
diff "$work/formats.read" "$work/formats.written" || fail "the workbook written holds other cells or formats than the one read"

# The cells under a picture keep their values; the picture is written as the PNG it was.
"$gridconv" "$picture" "$work/picture.xls" 2> "$work/picture.err"
# The workbook written from a workbook keeps the link as read, and tells of nothing lost.
! grep -q "not kept" "$work/picture.err" || fail "the link kept was told of as lost: $(cat "$work/picture.err")"
link=$(/usr/bin/python3 -c "
import sys, xlrd
print(' '.join(h.url_or_path for h in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).hyperlink_list))" "$work/picture.xls")
[ "$link" = "https://example.org/report" ] || fail "the workbook written holds the links \"$link\""
kept=$(cells "$work/picture.xls" | tr '\n' '|')
[ "$kept" = "A1 1 'Title' General|C3 1 'Report' General|B5 2 42.0 General|C6 1 'under' General|" ] ||
    fail "the workbook written holds $kept"
# The PNG's own header, with its 794 x 455 pixels, is in the workbook written.
png_size=$(/usr/bin/python3 - "$work/picture.xls" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"\x89PNG\r\n\x1a\n")
print("none" if at < 0 else "%dx%d" % struct.unpack(">II", data[at + 16:at + 24]))
PY
)
[ "$png_size" = "794x455" ] || fail "the picture written is no 794 x 455 PNG: $png_size"
"$gridconv" "$picture" "$work/picture.csv" 2> "$work/picture-csv.err"
grep -q '^,42,' "$work/picture.csv" && grep -q '^,,under' "$work/picture.csv" ||
    fail "the CSV written lost the cells under the picture: $(cat "$work/picture.csv")"
grep -qx "gridconv: warning: $work/picture.csv: A4: the picture is left out: picture.csv holds text alone" \
    "$work/picture-csv.err" || fail "the picture left out of the CSV was not told of: $(cat "$work/picture-csv.err")"
# The grid's own file keeps the cells and no picture over them, and says so.
"$gridconv" "$picture" "$work/picture.grid" 2> "$work/picture-grid.err"
grep -qx "gridconv: warning: $work/picture.grid: A4: the picture is left out: picture.grid keeps no picture over cells" \
    "$work/picture-grid.err" || fail "the picture left out of the grid file was not told of: $(cat "$work/picture-grid.err")"

# A picture linked to a file is read from no file: each format written says it is left out.
for written in linked.xls linked.csv; do
    "$gridconv" "$linked" "$work/$written" 2> "$work/$written.err"
    grep -qx "gridconv: warning: $linked: Sheet1!B3: the picture is left out: it is linked to a file, not stored in the workbook" \
        "$work/$written.err" || fail "the linked picture left out of $written was not told of: $(cat "$work/$written.err")"
done
grep -q '^logo,' "$work/linked.csv" || fail "the cells beside the linked picture were lost: $(cat "$work/linked.csv")"

# A picture written before sheets had drawings (python3-xlwt's insert_bitmap: an OBJ record, then
# the bitmap in IMDATA), 32 x 20 pixels at B3: a workbook written from it keeps it as read, its
# pixels and all, nothing told; a CSV file says it leaves it out.
/usr/bin/python3 - "$work/bitmap.xls" <<'PY'
import struct, sys, xlwt
w, h = 32, 20
px = bytes((40, 40, 200)) * (w * h)
open(sys.argv[1] + ".bmp", "wb").write(struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 54 + len(px), 0, 0, 54, 40, w, h,
                                                   1, 24, 0, len(px), 2835, 2835, 0, 0) + px)
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
sheet.write(2, 1, 42)
sheet.insert_bitmap(sys.argv[1] + ".bmp", 2, 1)
book.save(sys.argv[1])
PY
"$gridconv" "$work/bitmap.xls" "$work/bitmap-again.xls" 2> "$work/bitmap.err"
[ ! -s "$work/bitmap.err" ] || fail "the old picture's workbook was written with warnings: $(cat "$work/bitmap.err")"
old_picture=$(/usr/bin/python3 - "$work/bitmap-again.xls" <<'PY'
import struct, sys, xlrd
data = open(sys.argv[1], "rb").read()
print("pixels" if bytes((40, 40, 200)) * 32 in data else "none",
      xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell_value(2, 1))
PY
)
[ "$old_picture" = "pixels 42.0" ] || fail "the old picture is not kept beside 42 in B3: $old_picture"
"$gridconv" "$work/bitmap.xls" "$work/bitmap.csv" 2> "$work/bitmap-csv.err"
grep -qx "gridconv: warning: $work/bitmap.csv: B3: the picture is left out: bitmap.csv holds text alone" \
    "$work/bitmap-csv.err" || fail "the old picture left out of the CSV was not told of: $(cat "$work/bitmap-csv.err")"

# Days past 9999-12-31 and before year 1 under a date format open with the rest of the file and are written back.
/usr/bin/python3 - "$work/far-dates.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Sheet1")
dated = xlwt.easyxf(num_format_str="yyyy-mm-dd")
for row, value in enumerate((2958466, -700000, 1e308, 45000)):
    sheet.write(row, 0, value, dated)
sheet.write(0, 1, "rest")
book.save(sys.argv[1])
PY
"$gridconv" "$work/far-dates.xls" "$work/far-dates-again.xls" || fail "a day past the calendar refused the workbook"
far=$(cells "$work/far-dates-again.xls" | tr '\n' '|')
[ "$far" = "A1 3 2958466.0 yyyy-mm-dd|B1 1 'rest' General|A2 3 -700000.0 yyyy-mm-dd|A3 3 1e+308 yyyy-mm-dd|A4 3 45000.0 yyyy-mm-dd|" ] ||
    fail "the workbook of days past the calendar was written as $far"
# A CSV file keeps each such day as the number it is (a date it cannot show would lose it); a page
# shows it as the grid does (10000-01-01 as other spreadsheets show it), the format's ## where it can show no date.
"$gridconv" "$work/far-dates.xls" "$work/far-dates.csv" || fail "a day past the calendar refused the CSV"
"$gridconv" "$work/far-dates.xls" "$work/far-dates.html" || fail "a day past the calendar refused the page"
kept=$(/usr/bin/python3 - "$work/far-dates.csv" "$work/far-dates.html" <<'PY'
import re, sys
# Column A's cells, B1 holding "rest" and the other cells of B none.
csv = [line.split(",")[0] for line in open(sys.argv[1]).read().splitlines()]
page = [t for t in re.findall(r"<td[^>]*>([^<]*)", open(sys.argv[2]).read(), re.I) if t not in ("rest", "&nbsp;")]
def numbers(texts):
    try:
        return " ".join("%g" % float(t) for t in texts[:3])
    except ValueError:
        return "not numbers: %s" % texts
print(numbers(csv), "|", " ".join(page))
PY
)
[ "$kept" = "2.95847e+06 -700000 1e+308 | 10000-01-01 ##-##-## ##-##-## 2023-03-15" ] ||
    fail "the CSV lost the days past the calendar, or the page shows them otherwise than the grid: $kept"

# A text longer than a cell holds: refused naming the cell and the limit, nothing written.
/usr/bin/python3 -c "import sys; open(sys.argv[1], 'w').write('a,' + 'x' * 65536 + '\n')" "$work/long.csv"
if "$gridconv" "$work/long.csv" "$work/long.xls" 2> "$work/long.err"; then fail "a 65,536-character text was saved"; fi
grep -q "Sheet1!B1: a text of 65,536 characters is longer than the 32,767 a workbook cell holds" "$work/long.err" ||
    fail "the refusal said: $(cat "$work/long.err")"
[ ! -e "$work/long.xls" ] || fail "a workbook was written for the refused text"

# Six sheets into a format of one: four are named, the others counted.
/usr/bin/python3 - "$work/sheets.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
for k in range(1, 7):
    book.add_sheet("S%d" % k).write(0, 0, k)
book.save(sys.argv[1])
PY
"$gridconv" "$work/sheets.xls" "$work/sheets.csv" 2> "$work/sheets.err"
[ "$(cat "$work/sheets.err")" = "gridconv: warning: $work/sheets.csv holds one sheet: only \"S1\" is written, not \"S2\", \"S3\", \"S4\", \"S5\" and 1 other" ] ||
    fail "the sheets left out were told as: $(cat "$work/sheets.err")"
