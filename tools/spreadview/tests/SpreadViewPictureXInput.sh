#!/bin/sh
# A picture a workbook (written by LibreOffice) places over A4:C8, in spreadview with real X
# input (xdotool): it shows at its size over those cells, which keep their values (42 in B5,
# "under" in C6), and scrolls with them, never over the headers; Ctrl+wheel zooms the sheet, the
# picture with its cells, and a notch back shows all as it was; a row inserted above moves it
# down, Undo back; File > Save while another sheet shows keeps it, as the PNG it was over the
# cells it was over; its sheet deleted and brought back by Ctrl+Z shows it again, and a save
# after keeps it. The screens are kept as spreadview-picture-shown.png,
# spreadview-picture-zoomed.png, spreadview-picture-scrolled.png,
# spreadview-picture-inserted.png and spreadview-picture-undeleted.png in OUTDIR.
# Usage: SpreadViewPictureXInput.sh SPREADVIEW OUTDIR
sheet_test=picture
. "$(dirname "$0")/SpreadViewSheet.sh"
book=$work/picture.xls
cp "$(dirname "$0")/../../../spreadsheet/tests/data/bridge/lo-picture-over-cells.xls" "$book"

open_sheet "$book"
# The link on C3 the grid cannot hold is told of as the workbook opens.
box spreadview Return opened
settled
screen=$out/spreadview-picture-shown.png
grab_window "$screen"
# Columns A to C from x 67, 83 pixels each; rows from y 41, 19 pixels each, row 4 at 98.
picture_in 160 140 60 16 || fail "the picture does not cover B6, a cell past the one it starts in"
picture_in 240 100 60 16 && fail "the picture reaches C4, past its size"

# Ctrl and a wheel notch towards the person zoom the sheet in: every cell grows, the picture
# moving on with its cells; a notch back shows the sheet exactly as before, every width and
# height and the current cell (D10) as they were.
cell 356 221
settled
unzoomed=$(window_picture)
grab_window "$out/spreadview-picture-unzoomed.png"
xdotool mousemove --window "$win" 400 300 keydown ctrl click 5 keyup ctrl
wait_until "$patience" redrawn_since "$unzoomed" || fail "Ctrl+wheel did not zoom the sheet"
screen=$out/spreadview-picture-zoomed.png
grab_window "$screen"
picture_in 160 140 60 16 || fail "the zoomed picture left B6, a cell it covers"
picture_in 80 99 140 8 && fail "the picture stayed where it was while its cells grew"
xdotool keydown ctrl click 4 keyup ctrl
wait_for '[ "$(window_picture)" = "$unzoomed" ]' || { grab_window "$out/spreadview-picture-unzoomed-again.png";
  fail "a notch back did not show the sheet as it was before the zoom"; }
cell 107 50

# Five clicks on the scroll bar's down arrow move the sheet up five rows, the picture with it,
# its first rows hidden under the column headers.
window_origin
for _ in 1 2 3 4 5; do
  before=$(window_picture)
  xdotool mousemove --window "$win" 743 386 click 1
  wait_until "$patience" redrawn_since "$before" || fail "the scroll bar's arrow did not scroll the sheet"
done
settled
screen=$out/spreadview-picture-scrolled.png
grab_window "$screen"
picture_in 80 42 140 12 || fail "the picture did not scroll up with its cells"
picture_in 80 24 140 14 && fail "the picture covers the column headers"
picture_in 80 100 140 16 && fail "the picture stays where it was before the sheet scrolled"

# A row inserted above its cells moves it down with them; Undo puts it back where it was.
# (The sheet shows its first row again, the cursor's, with the picture from A5 into row 8.)
scrolled=$(window_picture)
menu s r
settled
screen=$out/spreadview-picture-inserted.png
grab_window "$screen"
picture_in 80 174 140 8 || fail "the picture did not move down with its cells when a row was inserted above them"
picture_in 80 99 140 12 && fail "the picture stays over row 4 after a row was inserted above it"
xdotool key ctrl+z
wait_for '[ "$(window_picture)" = "$scrolled" ]' || fail "Undo did not put the picture back where it was"

# Saved while a new sheet shows, the first sheet's picture is the PNG it was.
menu s a
wait_until "$patience" window_titled "spreadview - $book \\*" || fail "Sheet > Add sheet did not change the workbook"
menu f s
wait_until "$patience" window_titled "spreadview - $book" || fail "File > Save did not save the workbook"
# png_saved: the size of the PNG the workbook saved holds, or "none".
png_saved() {
  /usr/bin/python3 - "$book" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"\x89PNG\r\n\x1a\n")
print("none" if at < 0 else "%dx%d" % struct.unpack(">II", data[at + 16:at + 24]))
PY
}
png_size=$(png_saved)
[ "$png_size" = "794x455" ] || fail "the workbook saved while another sheet shows holds no 794 x 455 PNG: $png_size"

# The picture's sheet deleted (after the question, as it holds cells) and brought back by Ctrl+Z
# (and again after Ctrl+Y) shows the picture over its cells (the sheet scrolled as it was left,
# the picture's rows at its top), and a save after it writes the picture.
drawn xdotool key ctrl+Prior
menu s t
box "Delete sheet" alt+y
wait_until "$patience" window_titled "spreadview - $book \\*" || fail "Sheet > Delete sheet did not change the workbook"
drawn xdotool key ctrl+z
settled
screen=$out/spreadview-picture-undeleted.png
grab_window "$screen"
picture_in 80 42 140 12 || fail "Ctrl+Z brought the deleted sheet back without its picture"
# Ctrl+Y deletes it again and Ctrl+Z brings it back again, the picture with it each time.
drawn xdotool key ctrl+y
drawn xdotool key ctrl+z
settled
grab_window "$screen"
picture_in 80 42 140 12 || fail "Ctrl+Y then Ctrl+Z brought the deleted sheet back without its picture"
menu f s
wait_until "$patience" window_titled "spreadview - $book" || fail "File > Save did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
png_size=$(png_saved)
[ "$png_size" = "794x455" ] || fail "the workbook saved after the sheet came back holds no 794 x 455 PNG: $png_size"
grep -qx "B5	42	42" "$cells" && grep -qx "C6	under	under" "$cells" || fail "the cells under the picture lost their values"
echo "screens: $out/spreadview-picture-*.png"
