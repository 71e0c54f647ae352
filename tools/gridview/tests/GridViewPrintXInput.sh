#!/bin/sh
# Drives gridview's File > Print with real X keys (xdotool): Alt+F opens the File menu, Down moves
# into it and P chooses "Print...", the print dialog opens on "Print to File", and Alt+P prints. The PDF it
# writes holds the grid's cells, read back by pdftotext. The screens are kept as
# gridview-print-menu.png, gridview-print-dialog.png and gridview-print-done.png (the whole
# screen) for a person to look at.
# Usage: GridViewPrintXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
work=$out/gridview-print
rm -rf "$work"
mkdir -p "$work"
csv=$work/cities.csv
{
  printf 'City,Country\n'
  for i in $(seq 1 80); do printf 'City %d,Country %d\n' "$i" "$((i % 7))"; done
} > "$csv"
screen() { grab_screen "$1"; }
# The file printer writes output.pdf in the folder the program runs in.
cd "$work"
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
open_menu f
menu_before=$(window_picture "$menu")
xdotool key Down
redrawn_since "$menu_before" "$menu" || { echo "Down did not move the File menu's highlight"; exit 1; }
screen "$out/gridview-print-menu.png"
# The open menu's own window, as it draws itself.
for w in $(xdotool search --onlyvisible --name "^$" 2>/dev/null); do
  xdotool getwindowgeometry "$w" | grep -q "Geometry: [0-9][0-9]*x[0-9]\{2\}$" || continue
  xwd -id "$w" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-print-menu-items.png"
done
xdotool key --window "$win" p
dialog=""
wait_for 'dialog=$(xdotool search --onlyvisible --name "^Print$" 2>/dev/null | head -1); [ -n "$dialog" ]' || true
[ -n "$dialog" ] || { echo "the print dialog did not open"; exit 1; }
wait_for 'window_painted "$dialog"' && settled "$dialog" || { echo "the print dialog is never drawn whole"; exit 1; }
screen "$out/gridview-print-dialog.png"
focus_window "$dialog"
xdotool key --window "$dialog" alt+p
wait_for '[ -s "$work/output.pdf" ]' || true
settled
screen "$out/gridview-print-done.png"
[ -s "$work/output.pdf" ] || { echo "printing to a file wrote no PDF"; exit 1; }
text=$(pdftotext -layout "$work/output.pdf" -)
for cell in "Country" "City 1 " "Country 6" "City 80" "Page 1/"; do
  printf '%s' "$text" | grep -q "$cell" || { echo "the PDF lacks \"$cell\""; exit 1; }
done
# The first row stands inside the paper, as a printer leaves a border: its top at least
# a quarter inch (18 points) below the paper's top edge.
top=$(pdftotext -f 1 -l 1 -bbox "$work/output.pdf" - | sed -n 's/.*yMin="\([0-9.]*\)".*/\1/p' | sort -n | head -1)
awk -v y="$top" 'BEGIN { exit !(y >= 18) }' || { echo "the first row stands $top points below the paper's top edge"; exit 1; }
# A grid wider than the page goes on to the right on further pages: the file's first field is
# printed as data on the first page, its last on the last page.
{
  printf 'Name'; for c in $(seq 1 29); do printf ',Column %d' "$c"; done; printf '\n'
  for r in 1 2 3; do printf 'Row%d' "$r"; for c in $(seq 1 29); do printf ',v%d.%d' "$r" "$c"; done; printf '\n'; done
} > "$work/wide.csv"
"$gridview" "$work/wide.csv" --print "$work/wide.pdf" >/dev/null || { echo "gridview --print failed"; exit 1; }
pages=$(pdfinfo "$work/wide.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -ge 2 ] || { echo "the wide grid printed on $pages page"; exit 1; }
pdftotext -f 1 -l 1 -layout "$work/wide.pdf" - | grep -q 'Row3 ' || { echo "page 1 lacks the first fields"; exit 1; }
pdftotext -f "$pages" -l "$pages" -layout "$work/wide.pdf" - | grep -q 'v3\.29' || { echo "the last page lacks the last fields"; exit 1; }
# A file of 600 fields a line prints every one of them, on the pages that go on to the right.
{
  for r in 1 2; do
    printf 'f%d.1' "$r"; for c in $(seq 2 600); do printf ',f%d.%d' "$r" "$c"; done; printf '\n'
  done
} > "$work/fields.csv"
"$gridview" "$work/fields.csv" --print "$work/fields.pdf" >/dev/null || { echo "gridview --print of 600 fields failed"; exit 1; }
fields=$(pdftotext "$work/fields.pdf" - | tr -s ' \f' '\n\n' | grep '^f2\.[0-9]*$' | sort -u | wc -l)
[ "$fields" = 600 ] || { echo "600 fields printed as $fields"; exit 1; }
# A note far longer than a page is wide stays on the paper: every word printed ends inside the
# sheet's printable area (a quarter inch, 18 points, from its right edge).
{
  printf 'Name,Note\n'
  printf 'Ann,%s\n' "$(for i in $(seq 1 60); do printf 'long text '; done)"
} > "$work/long.csv"
"$gridview" "$work/long.csv" --print "$work/long.pdf" >/dev/null || { echo "gridview --print failed"; exit 1; }
paper=$(pdfinfo "$work/long.pdf" | sed -n 's/^Page size: *\([0-9.]*\) x.*/\1/p')
right=$(pdftotext -bbox "$work/long.pdf" - | sed -n 's/.*xMax="\([0-9.]*\)".*/\1/p' | sort -n | tail -1)
awk -v x="$right" -v w="$paper" 'BEGIN { exit !(x <= w - 18) }' ||
  { echo "a word ends $right points from the left of a sheet $paper points wide"; exit 1; }
pdftotext "$work/long.pdf" - | grep -q 'Ann' || { echo "the long note's row lost its name"; exit 1; }
echo "screens: $out/gridview-print-menu.png $out/gridview-print-dialog.png $out/gridview-print-done.png"
