#!/bin/sh
# A sheet of a workbook read, deleted and brought back by Ctrl+Z, is the file's sheet again, with
# real X input (xdotool): Back (written by python3-xlwt with a page header, landscape pages and a
# number) is deleted after the question, Ctrl+Z brings it back and Ctrl+S saves with Front shown.
# The file keeps Back's header and its landscape pages, and Front's portrait ones, as read; the
# page setup is read from the file's records by a walk over them, as xlrd reads neither.
# Usage: SpreadViewUndoneSheetKeptXInput.sh SPREADVIEW OUTDIR
sheet_test=undonesheet
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/undone.xls

/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
front = book.add_sheet("Front")
front.write(0, 0, 1)  # xlwt gives each sheet the header &P
back = book.add_sheet("Back")
back.write(0, 0, 5)
back.header_str = b"&CBack header"
back.portrait = False
book.save(sys.argv[1])
PY

open_sheet "$book"
drawn xdotool key ctrl+Next
menu s t
box "Delete sheet" alt+y
drawn xdotool key ctrl+z
# Saved with Front shown: each sheet keeps its own orientation in the one grid that shows them.
drawn xdotool key ctrl+Prior
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

# Each sheet's name, value in A1, header and whether its pages lie portrait, read from the
# sheets' records: the page setup's flags (portrait 2; no printer settings 4, which leaves the
# pages portrait) and the header's text.
saved=$(/usr/bin/python3 - "$book" <<'PY'
import struct, sys, xlrd, xlrd.compdoc
book = xlrd.open_workbook(sys.argv[1])
data = xlrd.compdoc.CompDoc(open(sys.argv[1], "rb").read()).get_named_stream("Workbook")
sheets, pos = [], 0
while pos + 4 <= len(data):
    kind, size = struct.unpack_from("<HH", data, pos)
    body = data[pos + 4:pos + 4 + size]
    if kind == 0x0809 and struct.unpack_from("<H", body, 2)[0] == 0x10:
        sheets.append({"portrait": True, "header": ""})
    elif kind == 0x00A1 and sheets:
        flags = struct.unpack_from("<H", body, 10)[0]
        sheets[-1]["portrait"] = bool(flags & 6)
    elif kind == 0x0014 and sheets and size > 0:
        count, wide = struct.unpack_from("<HB", body, 0)
        sheets[-1]["header"] = body[3:3 + count * 2].decode("utf-16-le") if wide & 1 else body[3:3 + count].decode("latin-1")
    pos += 4 + size
for k, name in enumerate(book.sheet_names()):
    sheet = book.sheet_by_index(k)
    print(name, sheet.cell(0, 0).value, repr(sheets[k]["header"]), "portrait" if sheets[k]["portrait"] else "landscape")
PY
)
[ "$saved" = "$(printf "Front 1.0 '&P' portrait\nBack 5.0 '&CBack header' landscape")" ] ||
  fail "the workbook saved after Back came back reads: $saved"
exit 0
