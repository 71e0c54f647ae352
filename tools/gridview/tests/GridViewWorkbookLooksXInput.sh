#!/bin/sh
# A workbook's looks through gridview by real X keys (xdotool): a sheet written by python3-xlwt
# with a bold title centred over three merged columns, a yellow cell and a bordered one shows
# them (gridview-looks-open.png, for a person to look at). File > Save As (Alt+F, A) into another
# workbook writes, without a question, the workbook read: the title bold, centred and merged, the
# yellow fill and the border no grid cell holds, as python3-xlrd reads them. Saved as CSV, which
# holds no looks, the sheet is written without a question.
# Questions are read as a screen reader reads them, through the accessibility bus of a session
# bus the test starts for itself.
# Usage: GridViewWorkbookLooksXInput.sh GRIDVIEW OUTDIR
set -u
. "$(dirname "$0")/../../XDisplayTest.sh"
on_own_session_bus "$@"
gridview=$1
out=$2
needs_display
needs_python_xls
dialog_text() { timeout 10 /usr/bin/python3 "$(dirname "$0")/DialogText.py" "$pid" "$1" 2>/dev/null | tr '\n' ' '; }
work=$out/gridview-looks
rm -rf "$work"
mkdir -p "$work"
book=$work/report.xls
/usr/bin/python3 - "$book" <<'PY' || { echo "python3 could not write report.xls"; exit 1; }
import sys, xlwt
b = xlwt.Workbook(); s = b.add_sheet("Report")
s.row(0).height_mismatch = True; s.row(0).height = 400
s.write_merge(0, 0, 0, 2, "Quarterly report", xlwt.easyxf("font: bold on, height 280; align: horiz center"))
s.write(1, 0, "Name"); s.write(1, 1, "Amount"); s.write(1, 2, "Note")
s.write(2, 0, "Filled", xlwt.easyxf("pattern: pattern solid, fore_colour yellow"))
s.write(2, 1, 12.5, xlwt.easyxf("borders: left thin, right thin, top thin, bottom thin"))
s.write(2, 2, "plain")
b.save(sys.argv[1])
PY
copy=$work/copy.xls

start_window "gridview - $book" "$gridview" "$book"
focus_window
settled || { echo "the window never settled"; exit 1; }
grab_screen "$out/gridview-looks-open.png"
choose_menu f a
file_dialog "Save As" "$copy"
wait_until "$patience" test -s "$copy" || { grab_screen "$out/gridview-looks-question.png"; echo "Save As did not write $copy"; exit 1; }
window_titled Warning && { grab_screen "$out/gridview-looks-question.png"; echo "Save As of the workbook read asked"; exit 1; }
looks=$(/usr/bin/python3 -c 'import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)
print(b.sheet_names()[0], s.merged_cells, b.xf_list[s.cell_xf_index(0, 0)].alignment.hor_align)
for r, c in ((0, 0), (2, 0), (2, 1), (2, 2)):
    x = b.xf_list[s.cell_xf_index(r, c)]
    fill = b.colour_map[x.background.pattern_colour_index] if x.background.fill_pattern else None
    print(s.cell_value(r, c), b.font_list[x.font_index].bold, fill, x.border.left_line_style)' "$copy")
expected="Report [(0, 1, 0, 3)] 2
Quarterly report 1 None 0
Filled 0 (255, 255, 0) 0
12.5 0 None 1
plain 0 None 0"
[ "$looks" = "$expected" ] || { echo "$copy lost the sheet's looks:"; echo "$looks"; exit 1; }

# CSV holds no looks: the sheet is written as its texts, and nothing is asked.
focus_window
choose_menu f a
file_dialog "Save As" "$work/report.csv"
wait_until "$patience" test -s "$work/report.csv" || { grab_screen "$out/gridview-looks-csv.png"; echo "Save As did not write report.csv"; exit 1; }
settled || { echo "the window never settled after the CSV save"; exit 1; }
window_titled Warning && { echo "a save as CSV asked: $(dialog_text Warning)"; exit 1; }
head -1 "$work/report.csv" | tr -d '\r\357\273\277' | grep -qx 'Quarterly report,,' ||
  { echo "report.csv does not hold the title as its first row:"; cat "$work/report.csv"; exit 1; }
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close after the saves"; exit 1; }
echo "screens: $out/gridview-looks-open.png $out/gridview-looks-question.png"
