#!/bin/sh
# spreadview on workbooks of many sheets: 600 sheets (written with python3-xlwt) whose A1 each
# reads the next sheet's A1 (the last holds 1) open with every formula computed (sheet k shows
# 601 - k), and Ctrl+S (real X input) writes all of them back with their results, as
# python3-xlrd reads them, with the tab of the sheet shown always in view (Ctrl+PgUp from the
# first sheet to the last) and the arrows that scroll the tab row; the smallest workbook naming more sheets than spreadview holds
# (EmptySheetsWorkbook.py, 170 KB) is refused at once, the message naming the count.
# Usage: SpreadViewManySheets.sh SPREADVIEW OUTDIR
set -u
spreadview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
work=$out/spreadview-manysheets
rm -rf "$work"
mkdir -p "$work"

/usr/bin/python3 - "$work" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheets = [book.add_sheet("S%d" % k) for k in range(1, 601)]
for k, sheet in enumerate(sheets, 1):
    sheet.write(0, 0, xlwt.Formula("'S%d'!A1+1" % (k + 1)) if k < 600 else 1)
book.save(sys.argv[1] + "/chain.xls")
PY
/usr/bin/python3 "$(dirname "$0")/EmptySheetsWorkbook.py" 4097 >"$work/toomany.xls" || exit 1

"$spreadview" --screenshot "$work/chain.png" --cells "$work/chain.txt" "$work/chain.xls" 2>"$work/chain.err" ||
  { echo "the workbook of 600 sheets did not open:"; cat "$work/chain.err"; exit 1; }
for k in 1 2 300 599 600; do
  grep -A1 -x "sheet S$k" "$work/chain.txt" | grep -q -x "A1	[^	]*	$((601 - k))" ||
    { echo "S$k!A1 does not show $((601 - k)):"; grep -A1 -x "sheet S$k" "$work/chain.txt"; exit 1; }
done

# Saved in place, each sheet from where it is kept: the formulas' results go with them.
inode=$(stat -c %i "$work/chain.xls")
start_window "spreadview - $work/chain.xls" "$spreadview" "$work/chain.xls"
focus_window
# Ctrl+PgUp on the first sheet shows the last, its tab scrolled into view: the tab at the row's
# left end is then a late sheet's. The left arrow at the row's right end, pressed three times,
# scrolls the row three tabs back. A word typed into B1 of each sheet clicked tells which it was.
xdotool key ctrl+Prior
xdotool mousemove --window "$win" 30 422 click 1
xdotool key ctrl+Home Right; xdotool type --delay 40 first; xdotool key Return
xdotool mousemove --window "$win" 729 422 click --repeat 3 --delay 120 1
xdotool mousemove --window "$win" 30 422 click 1
xdotool key ctrl+Home Right; xdotool type --delay 40 back3; xdotool key Return
grab_window "$out/spreadview-manysheets-tabs.png"
xdotool key ctrl+s
wait_until 60 sh -c "[ \"\$(stat -c %i '$work/chain.xls')\" != $inode ]" || { echo "Ctrl+S did not write the workbook"; exit 1; }
close_window
/usr/bin/python3 - "$work/chain.xls" <<'PY' || exit 1
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
values = [(s.name, s.cell_value(0, 0)) for s in book.sheets()]
wanted = [("S%d" % k, float(601 - k)) for k in range(1, 601)]
if values != wanted:
    sys.exit("the saved sheets read back as %s" % [v for v, w in zip(values, wanted) if v != w][:5])
typed = {s.cell_value(0, 1): k for k, s in enumerate(book.sheets(), 1) if s.ncols > 1 and s.cell_value(0, 1)}
if set(typed) != {"first", "back3"} or typed["first"] < 580 or typed["back3"] != typed["first"] - 3:
    sys.exit("the tabs clicked after Ctrl+PgUp and three presses of the left arrow were those of sheets %s" % typed)
PY

started=$(date +%s)
if "$spreadview" --screenshot "$work/toomany.png" "$work/toomany.xls" 2>"$work/toomany.err"; then
  echo "a workbook of 4,097 sheets was opened"; exit 1
fi
grep -q "holds 4,097 sheets, and spreadview opens workbooks of at most 4,096 sheets" "$work/toomany.err" ||
  { echo "the refusal does not name the count:"; cat "$work/toomany.err"; exit 1; }
[ $(( $(date +%s) - started )) -lt 20 ] || { echo "refusing 4,097 sheets took $(( $(date +%s) - started )) s"; exit 1; }
echo "ok"
