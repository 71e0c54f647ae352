#!/bin/sh
# A CSV file's true and FALSE saved as a workbook by real X keys (xdotool): gridview's File >
# Save As (Alt+F, A) writes them as texts, as gridconv writes the same file, numbers as numbers;
# python3-xlrd reads both workbooks' cells with their kinds.
# Usage: GridViewCsvLogicalXInput.sh GRIDVIEW GRIDCONV OUTDIR
set -u
gridview=$1
gridconv=$2
out=$3
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
work=$out/gridview-csvlogical
rm -rf "$work"
mkdir -p "$work"
csv=$work/flags.csv
printf 'name,done,count\nA,true,1\nB,FALSE,2\n' > "$csv"
# cells FILE: the first sheet's cells, a row a line, each as xlrd's kind (1 text, 2 number,
# 4 logical) and value.
cells() {
  /usr/bin/python3 -c 'import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(s.nrows): print(" ".join("%d:%s" % (c.ctype, c.value) for c in s.row(r)))' "$1"
}
expected='1:name 1:done 1:count
1:A 1:true 2:1.0
1:B 1:FALSE 2:2.0'

VISTRA_BACKEND=headless "$gridconv" "$csv" "$work/gridconv.xls" >/dev/null 2>&1 || { echo "gridconv could not convert $csv"; exit 1; }
[ "$(cells "$work/gridconv.xls")" = "$expected" ] || { echo "gridconv wrote:"; cells "$work/gridconv.xls"; exit 1; }

start_window "gridview - $csv" "$gridview" "$csv"
focus_window
choose_menu f a
file_dialog "Save As" "$work/gridview.xls"
wait_until "$patience" test -s "$work/gridview.xls" || { echo "Save As did not write gridview.xls"; exit 1; }
[ "$(cells "$work/gridview.xls")" = "$expected" ] || { echo "gridview wrote, where gridconv writes texts:"; cells "$work/gridview.xls"; exit 1; }
echo "ok"
