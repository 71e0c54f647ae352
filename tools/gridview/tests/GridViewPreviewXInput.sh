#!/bin/sh
# gridview's print preview by real X input (xdotool): File > Print Preview (Alt+F, V) opens on the
# first page with buttons a person sees: Next page and Previous page turn the pages, Zoom in
# enlarges the page so that its text can be read and the arrow keys move over it, zooming further
# keeps the printed grid's top left (its headings and row numbers) in view, Zoom out brings
# back the whole page, Close ends the preview. On a one-page grid Previous and Next are disabled
# (their captions grey) and the keyboard is on none of them. The screens are kept as
# gridview-preview-*.png.
# Usage: GridViewPreviewXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/gridview-preview
rm -rf "$work"
mkdir -p "$work"
{
  printf 'City,Country\n'
  for i in $(seq 1 120); do printf 'City %d,Country %d\n' "$i" "$((i % 7))"; done
} > "$work/cities.csv"
printf 'City,Country\nLisbon,Portugal\n' > "$work/one.csv"

# The buttons' places in the preview's client area (x of their middle; all at y 20).
PREVIOUS=60 NEXT=180 ZOOM_IN=290 ZOOM_OUT=386 CLOSE=484
preview_open() {
  start_window "gridview - $1" "$gridview" "$1"
  focus_window
  open_menu f
  close_menu v
  wait_for 'preview=$(xdotool search --onlyvisible --name "^Print preview - page 1 of" 2>/dev/null | head -1); [ -n "$preview" ]' ||
    { echo "File > Print Preview showed no preview"; exit 1; }
  wait_for 'window_painted "$preview"' && settled "$preview" || { echo "the preview is never drawn"; exit 1; }
}
page_shown() { xdotool getwindowname "$preview" | grep -q "page $1 of"; }
click() { xdotool mousemove --window "$preview" "$1" "${2:-20}" click 1; }
# dark_in PNG X Y W H: how many pixels of the rectangle are near black (a caption that is not grey).
dark_in() { pngtopnm "$1" | pnmcut "$2" "$3" "$4" "$5" | ppmhist -noheader |
  awk '$1 < 70 && $2 < 70 && $3 < 70 {n += $NF} END {print n + 0}'; }
# page_picture: a fingerprint of the preview below its buttons' row (where the keyboard is shows
# in the row).
page_picture() { xwd -id "$preview" -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmcut 0 40 0 0 | md5sum; }
keep() { xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-preview-$1.png"; }

preview_open "$work/cities.csv"
keep first
whole=$(page_picture)
[ "$(dark_in "$out/gridview-preview-first.png" 14 12 96 16)" = 0 ] || { echo "Previous page is not disabled on the first page"; exit 1; }
[ "$(dark_in "$out/gridview-preview-first.png" 130 12 96 16)" -gt 0 ] || { echo "Next page is disabled on the first of several pages"; exit 1; }
click $NEXT
wait_until "$patience" page_shown 2 || { echo "the Next page button did not show page 2"; exit 1; }
click $PREVIOUS
wait_until "$patience" page_shown 1 || { echo "the Previous page button did not show page 1"; exit 1; }
wait_for '[ "$(page_picture)" = "$whole" ]' || { echo "page 1 does not look as it did after going back to it"; exit 1; }
click $ZOOM_IN
wait_for '[ "$(page_picture)" != "$whole" ]' && settled "$preview" || { echo "Zoom in did not enlarge the page"; exit 1; }
keep zoomed
enlarged=$(window_picture "$preview")
xdotool key --window "$preview" Down Down Down
redrawn_since "$enlarged" "$preview" || { echo "Down did not move over the enlarged page"; exit 1; }
page_shown 1 || { echo "moving over the enlarged page turned it"; exit 1; }
click $ZOOM_OUT
wait_for '[ "$(page_picture)" = "$whole" ]' || { echo "Zoom out did not bring back the whole page"; exit 1; }
# Zoomed in step by step, the view keeps the top left of the printed grid where it was, its
# headings and row numbers in view: nothing is printed along the view's top and left edges, and
# the grid shows.
for step in 1 2 3; do
  before=$(page_picture)
  click $ZOOM_IN
  wait_for '[ "$(page_picture)" != "$before" ]' && settled "$preview" || { echo "Zoom in $step did not enlarge the page"; exit 1; }
done
keep zoomed-thrice
[ "$(dark_in "$out/gridview-preview-zoomed-thrice.png" 0 41 570 8)" = 0 ] &&
  [ "$(dark_in "$out/gridview-preview-zoomed-thrice.png" 0 41 4 670)" = 0 ] &&
  [ "$(dark_in "$out/gridview-preview-zoomed-thrice.png" 0 41 570 670)" -gt 0 ] ||
  { echo "zooming in three times moved the grid's headings or row numbers out of view"; exit 1; }
click $CLOSE
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Print preview" 2>/dev/null)" ]' ||
  { echo "the Close button did not close the preview"; exit 1; }
kill "$pid"

preview_open "$work/one.csv"
keep one-page
xdotool getwindowname "$preview" | grep -q "page 1 of 1$" ||
  { echo "a one-page grid shows $(xdotool getwindowname "$preview")"; exit 1; }
[ "$(dark_in "$out/gridview-preview-one-page.png" 14 12 96 16)" = 0 ] || { echo "Previous page is not disabled on a one-page grid"; exit 1; }
[ "$(dark_in "$out/gridview-preview-one-page.png" 130 12 96 16)" = 0 ] || { echo "Next page is not disabled on a one-page grid"; exit 1; }
# The keyboard is on a button that acts: Return zooms in.
one=$(window_picture "$preview")
focus_window "$preview"
xdotool key Return
redrawn_since "$one" "$preview" || { echo "Return on the one-page preview did nothing: the keyboard is on a disabled button"; exit 1; }
xdotool key Escape
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Print preview" 2>/dev/null)" ]' ||
  { echo "Escape did not close the preview"; exit 1; }
echo "screens: $out/gridview-preview-first.png $out/gridview-preview-zoomed.png $out/gridview-preview-zoomed-thrice.png $out/gridview-preview-one-page.png"
