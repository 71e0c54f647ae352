#!/bin/sh
# What spreadview tells of a workbook it opens (LibreOffice's, with borders and a link no grid
# cell holds): the save over the workbook as read keeps them in the cells left as read, and the
# lines say so instead of calling them lost. A screenshot run writes the message to standard error.
# Usage: SpreadViewReadToldScreenshot.sh SPREADVIEW OUTDIR
set -u
spreadview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/spreadview-readtold
rm -rf "$work"
mkdir -p "$work"
cp "$(dirname "$0")/../../tests/data/kept-libreoffice.xls" "$work/kept.xls"
"$spreadview" --screenshot "$work/kept.png" "$work/kept.xls" 2>"$work/kept.err" ||
  { echo "the workbook did not open:"; cat "$work/kept.err"; exit 1; }
grep -q "borders .*kept by a save where the cells are left as read" "$work/kept.err" ||
  { echo "the borders are not told as kept:"; cat "$work/kept.err"; exit 1; }
grep -q "the link to .* is kept by a save while the cell is left as read" "$work/kept.err" ||
  { echo "the link is not told as kept:"; cat "$work/kept.err"; exit 1; }
! grep -q "not kept" "$work/kept.err" || { echo "something kept is told as lost:"; cat "$work/kept.err"; exit 1; }
echo "told: $work/kept.err"
