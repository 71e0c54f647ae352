#!/bin/sh
# A picture of the kind written before sheets had drawings (an OBJ record, then the bitmap in an
# IMDATA record, as python3-xlwt's insert_bitmap writes it) placed at B3, in spreadview with real
# X input (xdotool): it shows at its size over its cells, which keep their values (42 in B3), and
# opening says nothing is lost; a cell typed and File > Save keep it as read, over B3, beside the
# cells. The screen is kept as spreadview-oldpicture-shown.png in OUTDIR.
# Usage: SpreadViewOldPictureXInput.sh SPREADVIEW OUTDIR
sheet_test=oldpicture
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/bitmap.xls
# 60 x 40 pixels at 24 bits: red (200, 40, 40) above blue (40, 40, 200); rows are stored from the
# bottom, each pixel as blue, green, red.
/usr/bin/python3 - "$book" <<'PY' || fail "python3-xlwt did not write the workbook"
import struct, sys, xlwt
w, h = 60, 40
px = b"".join(bytes((200, 40, 40)) if y < h // 2 else bytes((40, 40, 200)) for y in range(h) for x in range(w))
open(sys.argv[1] + ".bmp", "wb").write(struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 54 + len(px), 0, 0, 54, 40, w, h,
                                                   1, 24, 0, len(px), 2835, 2835, 0, 0) + px)
b = xlwt.Workbook(); s = b.add_sheet("Pictured")
s.write(0, 0, "Above"); s.write(2, 1, 42); s.write(10, 0, "Below")
s.insert_bitmap(sys.argv[1] + ".bmp", 2, 1)
b.save(sys.argv[1])
PY

open_sheet "$book"
settled
screen=$out/spreadview-oldpicture-shown.png
grab_window "$screen"
window_titled spreadview && fail "opening the workbook tells of something not read as stored"
# Columns from x 83, 82 pixels each; rows from y 40, 19 pixels each: B3 at (165, 78).
picture_in 167 80 60 34 || fail "the picture does not show over B3 and B4"
picture_in 250 60 80 80 && fail "the picture reaches column C, past its size"
picture_in 83 40 80 100 && fail "the picture shows over column A"

# A cell typed makes the workbook one to save; File > Save keeps the picture as read, its red and
# blue pixel rows and all, and the cells keep their values.
cell 370 200
typein typed
menu f s
wait_until "$patience" window_titled "spreadview - $book" || fail "File > Save did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
data = open(sys.argv[1], "rb").read()
rows = bytes((200, 40, 40)) * 60 in data or bytes((40, 40, 200)) * 60 in data or bytes((40, 40, 200))[::-1] * 60 in data
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print("pixels" if rows else "none", s.cell_value(2, 1), s.cell_value(8, 3))
PY
)
[ "$saved" = "pixels 42.0 typed" ] || fail "the saved workbook holds: $saved (the picture's pixels, 42 in B3, D9 typed wanted)"
echo "screen: $screen"
