#!/bin/sh
# The demonstration saved as a workbook by real X keys (File > Save As, Alt+F, A): its notes are
# written as the text they show ("bold and italic"), not their tags, as its CSV file holds them.
# Usage: GridViewDemoWorkbookXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
book=$out/gridview-demo.xls
rm -f "$book"
start_window "gridview - demo" "$gridview" --demo
focus_window
choose_menu f a
file_dialog "Save As" "$book"
wait_until "$patience" test -s "$book" || { echo "Save As did not write $book"; exit 1; }
# The Note column's first two cells, as python3-xlrd reads them.
notes=$(/usr/bin/python3 -c 'import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print("|".join(s.cell_value(r, 4) for r in range(3)))' "$book")
[ "$notes" = "Note|bold and italic|red text" ] || { echo "the workbook's notes read \"$notes\""; exit 1; }
