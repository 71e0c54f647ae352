#!/bin/sh
# A workbook's column widths and row heights through gridview by real X keys (xdotool): a sheet
# written by python3-xlwt with a narrow column, a wide one holding a long note and a tall row shows
# in those sizes, not fitted to its texts (gridview-widths-open.png, for a person to look at).
# Ctrl+S with nothing changed writes each size back as stored, within a pixel's rounding, as
# python3-xlrd reads them; opened again and saved again, the file keeps the sizes of the first save.
# Usage: GridViewWorkbookWidthsXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
work=$out/gridview-widths
rm -rf "$work"
mkdir -p "$work"
book=$work/book.xls
/usr/bin/python3 - "$book" <<'PY' || { echo "python3 could not write book.xls"; exit 1; }
import sys, xlwt
b = xlwt.Workbook(); s = b.add_sheet("Sales")
for c, (text, width) in enumerate((("Item", 3654), ("Notes", 13285), ("Qty", 1000))):
    s.write(0, c, text); s.col(c).width = width
s.write(1, 0, "Widget"); s.write(1, 1, "A very long note that goes on and on past any fitted width"); s.write(1, 2, 4)
s.row(1).height_mismatch = True; s.row(1).height = 600
b.save(sys.argv[1])
PY
# sizes FILE: the widths of columns A to C and the height of row 2, as python3-xlrd reads them.
sizes() {
  /usr/bin/python3 -c 'import sys, xlrd
s = xlrd.open_workbook(sys.argv[1], formatting_info=True).sheet_by_index(0)
print(*[s.colinfo_map[c].width for c in range(3)], s.rowinfo_map[1].height)' "$1"
}
# save_unchanged: opens the book, saves it by Ctrl+S with no edit and closes gridview.
save_unchanged() {
  # Written anew and renamed over, the file is another file, however like the one read.
  written=$(stat -c %i "$book")
  start_window "gridview - $book" "$gridview" "$book"
  focus_window
  settled || { echo "the window never settled"; exit 1; }
  [ -n "${1:-}" ] && grab_screen "$1"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(stat -c %i '$book')\" != '$written' ]" ||
    { grab_screen "$out/gridview-widths-unsaved.png"; echo "Ctrl+S did not write the workbook"; exit 1; }
  close_window
  wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close after the save"; exit 1; }
}
stored=$(sizes "$book")
save_unchanged "$out/gridview-widths-open.png"
once=$(sizes "$book")
# A pixel is 256/7 of a character's 1/256 in a width, 15 twips in a height.
/usr/bin/python3 -c 'import sys
stored, once = (list(map(int, a.split())) for a in sys.argv[1:3])
sys.exit(0 if all(abs(a - b) <= p for a, b, p in zip(stored, once, (37, 37, 37, 15))) else 1)' "$stored" "$once" ||
  { echo "a save with no change wrote the sizes $once, stored as $stored"; exit 1; }
save_unchanged
twice=$(sizes "$book")
[ "$twice" = "$once" ] || { echo "a second save changed the sizes $once to $twice"; exit 1; }
echo "screen: $out/gridview-widths-open.png"
