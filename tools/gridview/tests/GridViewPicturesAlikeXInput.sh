#!/bin/sh
# Pictures a CSV file cannot hold, a picture a row, in a workbook LibreOffice writes from a flat
# spreadsheet document: gridview's Save As CSV (Alt+F, A, by real X keys) tells in the box after
# the save those alike in one line ("11 more cells alike"), so the box of twelve is hardly higher
# than that of one (kept as gridview-saveas-alike-ROWS.png), and the rows are written.
# Usage: GridViewPicturesAlikeXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_soffice
work=$out/gridview-alike
rm -rf "$work"
mkdir -p "$work"
# saved_box_height ROWS: the height of the box after Save As CSV of a workbook of ROWS pictures,
# which LibreOffice writes from a flat spreadsheet document (kept as gridview-saveas-alike-ROWS.png).
saved_box_height() {
  /usr/bin/python3 - "$work/alike$1.fods" "$1" <<'PY' || { echo "python3 could not write alike$1.fods"; exit 1; }
import base64, struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
# A red square of 8 by 8 pixels.
pixels = zlib.compress(b"".join(b"\0" + b"\xff\0\0" * 8 for _ in range(8)))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0)) + \
      chunk(b"IDAT", pixels) + chunk(b"IEND", b"")
picture = ('<draw:frame svg:width="0.3cm" svg:height="0.3cm" svg:x="0.1cm" svg:y="0.05cm"><draw:image>'
           '<office:binary-data>%s</office:binary-data></draw:image></draw:frame>' % base64.b64encode(png).decode())
rows = "".join('<table:table-row><table:table-cell office:value-type="string"><text:p>row %d</text:p>'
               '</table:table-cell><table:table-cell>%s</table:table-cell></table:table-row>' % (r + 1, picture)
               for r in range(int(sys.argv[2])))
names = " ".join('xmlns:%s="urn:oasis:names:tc:opendocument:xmlns:%s"' % pair for pair in
                 [("office", "office:1.0"), ("table", "table:1.0"), ("text", "text:1.0"),
                  ("draw", "drawing:1.0"), ("svg", "svg-compatible:1.0")])
open(sys.argv[1], "w").write('<?xml version="1.0" encoding="UTF-8"?><office:document %s office:version="1.2" '
                             'office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body>'
                             '<office:spreadsheet><table:table table:name="Pictures">%s</table:table>'
                             '</office:spreadsheet></office:body></office:document>' % (names, rows))
PY
  soffice -env:UserInstallation=file://$work/lo-profile --headless --convert-to xls --outdir "$work" \
    "$work/alike$1.fods" >/dev/null 2>&1 || { echo "LibreOffice could not write alike$1.xls"; exit 1; }
  start_window "gridview - $work/alike$1.xls" "$gridview" "$work/alike$1.xls"
  focus_window
  choose_menu f a
  file_dialog "Save As" "$work/alike$1.csv"
  focus_dialog gridview || { grab_screen "$out/gridview-saveas-nobox.png"; echo "no box after saving $1 pictures"; exit 1; }
  grab_screen "$out/gridview-saveas-alike-$1.png"
  height=$(xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^HEIGHT=//p')
  xdotool key Return
  wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the box"; exit 1; }
  [ "$(grep -c '^row [0-9]*,' "$work/alike$1.csv")" = "$1" ] || { echo "alike$1.csv lost its rows:"; cat "$work/alike$1.csv"; exit 1; }
  close_window
  wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close"; exit 1; }
}
saved_box_height 1
one=$height
saved_box_height 12
[ "$height" -le $((one + 100)) ] || { echo "the box of 12 alike pictures is $height high, that of one $one"; exit 1; }
echo "screens: $out/gridview-saveas-alike-1.png $out/gridview-saveas-alike-12.png"
