#!/bin/sh
# A page or a document holds each number of a workbook as its cell shows it, in the cell's number
# format: a time, a negative duration, a day-first date, a day past the calendar as the format's
# ##. CSV and XML, which programs read back, hold a number as its cell shows it where that text
# reads back as exactly the number (a duration of 42:00, a time of 01:23.5 in mm:ss.0), else its
# value: every time format alike.
# Usage: ShownValuesConvTest.sh GRIDCONV WORKDIR
# Without python3-xlwt the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
if ! /usr/bin/python3 -c "import xlwt" 2>/dev/null; then
    echo "python3-xlwt is missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
/usr/bin/python3 - "$work/times.xls" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Times')
for row, (value, form) in enumerate([(0.5208449, 'hh:mm:ss'), (-0.25, '[h]:mm'), (45000, 'dd/mm/yyyy'),
                                     (2958466, 'yyyy-mm-dd'), (1.75, '[h]:mm'), (83.5 / 86400, 'mm:ss.0'),
                                     (0.0009658564814814815, 'mm:ss.0'), (1.5, '[h]:mm:ss')]):
    sheet.write(row, 0, value, xlwt.easyxf(num_format_str=form))
book.save(sys.argv[1])
PY
shown="12:30:01|-6:00|15/03/2023|10000-01-01|42:00|01:23.5|01:23.5|36:00:00"
for ext in html fixed rtf csv xml; do
    "$gridconv" "$work/times.xls" "$work/times.$ext"
done
# The cells' texts, one a line, in each file's own markup.
cells() {
    case $1 in
    html) sed -n 's/.*<TD[^>]*>\([^<]*\)<\/td>.*/\1/p' "$work/times.html" ;;
    fixed) tr -d '\r' < "$work/times.fixed" | sed 's/ *$//' ;;
    rtf) sed -n 's/.*\\ql \([^\\]*\)\\cell.*/\1/p; s/.*\\qr \([^\\]*\)\\cell.*/\1/p' "$work/times.rtf" ;;
    csv) tr -d '\r' < "$work/times.csv" ;;
    xml) sed -n 's/.*<[A-Za-z0-9_]*>\([^<]*\)<\/[A-Za-z0-9_]*>.*/\1/p' "$work/times.xml" ;;
    esac | tr -d '\r' | paste -sd'|' -
}
status=0
for ext in html fixed rtf; do
    if [ "$(cells $ext)" != "$shown" ]; then
        echo "times.$ext holds $(cells $ext), not what the cells show: $shown"
        status=1
    fi
done
values="0.5208449|-0.25|2023-03-15|2958466|42:00|01:23.5|0.0009658564814814815|36:00:00"
for ext in csv xml; do
    if [ "$(cells $ext)" != "$values" ]; then
        echo "times.$ext holds $(cells $ext), not the values $values"
        status=1
    fi
done
exit $status
