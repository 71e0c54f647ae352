#!/bin/sh
# gridview's pages in landscape by real X keys (xdotool): File > Print (Alt+F, P), the print
# dialog's Page Setup tab (Ctrl+Page Down), Tab to Orientation, Landscape chosen from its list
# (Space, Down, Enter), and back on the General tab (Ctrl+Page Up) Alt+P prints to a file. The PDF is an A4 sheet lying on its side, read
# back by pdfinfo, and laid out on it: its first page holds columns past a portrait sheet's width
# (pdftotext). The preview opened afterwards (Alt+F, V) shows the same pages on a landscape sheet.
# The screens are kept as gridview-landscape-*.png.
# Usage: GridViewLandscapeXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
work=$out/gridview-landscape
rm -rf "$work"
mkdir -p "$work"
# Twelve columns: wider than a portrait sheet, narrower than a landscape one.
csv=$work/wide.csv
{
  printf 'Name'; for c in $(seq 1 11); do printf ',Column %d' "$c"; done; printf '\n'
  for r in $(seq 1 30); do printf 'Row%d' "$r"; for c in $(seq 1 11); do printf ',value %d.%d' "$r" "$c"; done; printf '\n'; done
} > "$csv"
# The file printer writes output.pdf in the folder the program runs in.
cd "$work"
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
open_menu f
xdotool key --window "$win" p
dialog=""
wait_for 'dialog=$(xdotool search --onlyvisible --name "^Print$" 2>/dev/null | head -1); [ -n "$dialog" ]' || true
[ -n "$dialog" ] || { echo "the print dialog did not open"; exit 1; }
wait_for 'window_painted "$dialog"' && settled "$dialog" || { echo "the print dialog is never drawn whole"; exit 1; }
focus_window "$dialog"
before=$(window_picture "$dialog")
xdotool key --window "$dialog" ctrl+Page_Down
redrawn_since "$before" "$dialog" && settled "$dialog" || { echo "Ctrl+Page Down did not show the Page Setup tab"; exit 1; }
# Only print, Scale, Paper size, Orientation.
xdotool key --window "$dialog" Tab Tab Tab Tab
settled "$dialog"
xdotool key --window "$dialog" space
sleep 1
xdotool key Down Return
settled "$dialog"
grab_screen "$out/gridview-landscape-dialog.png"
# Back on the General tab (Ctrl+Page Up), Alt+P prints.
xdotool key --window "$dialog" ctrl+Page_Up
settled "$dialog"
xdotool key --window "$dialog" alt+p
wait_for '[ -s "$work/output.pdf" ]' || true
settled
[ -s "$work/output.pdf" ] || { echo "printing to a file wrote no PDF"; exit 1; }
# pdfinfo: "Page size: 841.89 x 595.276 pts (A4)", no rotation.
size=$(pdfinfo "$work/output.pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\).*/\1 \2/p')
rotation=$(pdfinfo "$work/output.pdf" | sed -n 's/^Page rot: *//p')
echo "$size" | awk '{ exit !($1 > 841 && $1 < 843 && $2 > 594 && $2 < 596) }' ||
  { echo "the PDF's sheet is $size points, not A4 on its side"; exit 1; }
[ "${rotation:-0}" = 0 ] || { echo "the PDF's pages are turned by $rotation degrees"; exit 1; }
right=$(pdftotext -f 1 -l 1 -bbox "$work/output.pdf" - | sed -n 's/.*xMax="\([0-9.]*\)".*/\1/p' | sort -n | tail -1)
awk -v x="$right" 'BEGIN { exit !(x > 600) }' || { echo "page 1 ends $right points from the left: laid out portrait"; exit 1; }
pdftotext -f 1 -l 1 -layout "$work/output.pdf" - | grep -q 'Column 9' || { echo "page 1 lacks Column 9"; exit 1; }
# The preview lays out the same pages, on a sheet wider than high.
focus_window
open_menu f
close_menu v
preview=""
wait_for 'preview=$(xdotool search --onlyvisible --name "^Print preview - page 1 of" 2>/dev/null | head -1); [ -n "$preview" ]' ||
  { echo "File > Print Preview showed no preview"; exit 1; }
wait_for 'window_painted "$preview"' && settled "$preview" || { echo "the preview is never drawn"; exit 1; }
pages=$(pdfinfo "$work/output.pdf" | sed -n 's/^Pages: *//p')
xdotool getwindowname "$preview" | grep -q "page 1 of $pages\$" ||
  { echo "the preview counts other pages than the $pages printed: $(xdotool getwindowname "$preview")"; exit 1; }
grab_screen "$out/gridview-landscape-preview.png"
echo "screens: $out/gridview-landscape-dialog.png $out/gridview-landscape-preview.png"
