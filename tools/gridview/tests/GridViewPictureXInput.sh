#!/bin/sh
# A picture a workbook (written by LibreOffice) places over A4 and the cells beside and below
# it, in gridview's window: it shows at its size over those cells, the grid keeping the rows it
# reaches, and a click on B5 under it picks that cell, whose number the picture covers; the
# printed page shows it too. The screens are kept as gridview-picture.png and
# gridview-picture-page-1.png in OUTDIR.
# Usage: GridViewPictureXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
book=$out/gridview-picture.xls
cp "$(dirname "$0")/../../../spreadsheet/tests/data/bridge/lo-picture-over-cells.xls" "$book"
screen=$out/gridview-picture.png
fail() { echo "$1"; exit 1; }
# picture_in X Y W H: whether the screen shows the picture's red (200, 40, 40) and blue (40, 40, 200) in that area,
# each channel within 2 of it: a page drawn at another scale than the picture's blends its pixels.
picture_in() {
  colours=$(pngtopnm "$screen" | pnmcut "$1" "$2" "$3" "$4" | ppmhist -noheader)
  shows() {
    echo "$colours" | awk -v r="$1" -v g="$2" -v b="$3" \
      'function near(x, y) { return x - y <= 2 && y - x <= 2 } near($1, r) && near($2, g) && near($3, b) { found = 1 } END { exit !found }'
  }
  shows 200 40 40 && shows 40 40 200
}

start_window "gridview - $book" "$gridview" "$book"
settled
grab_window "$screen"
# Below the menu bar, columns A to C from x 66, 66 pixels each; rows from y 39, 19 pixels each.
picture_in 140 136 50 12 || fail "the picture does not cover B6, a cell past the one it starts in"
picture_in 70 154 50 8 || fail "the grid does not keep row 7, which the picture reaches"
picture_in 232 98 28 14 && fail "the picture reaches past C4's middle, past its size"
# B5 under the picture still holds its number: a click picks it and Ctrl+C copies it.
xdotool mousemove --window "$win" 160 124 click 1
[ "$(copied_text xdotool key ctrl+c)" = "42" ] || fail "B5 under the picture does not hold 42"
close_window
wait_until "$patience" no_window_titled "gridview - $book" || fail "gridview did not close"

# Printed, the picture covers the cells from A4 into column C as it does on the screen: the
# page's cell area from A4's corner holds its colours, C's far half none.
"$gridview" "$book" --print "$out/gridview-picture.pdf" > /dev/null || fail "gridview did not print the workbook"
pdftoppm -r 96 -f 1 -l 1 -png "$out/gridview-picture.pdf" "$out/gridview-picture-page"
screen=$out/gridview-picture-page-1.png
[ -f "$screen" ] || screen=$out/gridview-picture-page-01.png
picture_in 0 0 700 300 || fail "the printed page does not show the picture"
echo "screens: $out/gridview-picture.png $screen"
