#!/bin/sh
# A right-to-left grid on paper by real X keys (xdotool): File > Print Preview (Alt+F, V) of
# gridview --rtl shows the page as the screen shows the grid, its first column (the shaded one of
# row numbers) at the right; File > Print to a file writes pages whose columns run from the right,
# read back by pdftotext -layout. The preview is kept as gridview-rtl-preview.png.
# Usage: GridViewRightToLeftPrintXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
work=$out/gridview-rtl-print
rm -rf "$work"
mkdir -p "$work"
# The file printer writes output.pdf in the folder the program runs in.
cd "$work"
start_window "gridview - rtl" "$gridview" --rtl
focus_window
open_menu f
close_menu v
preview=""
wait_for 'preview=$(xdotool search --onlyvisible --name "^Print preview - page 1 of" 2>/dev/null | head -1); [ -n "$preview" ]' ||
  { echo "File > Print Preview showed no preview"; exit 1; }
wait_for 'window_painted "$preview"' && settled "$preview" || { echo "the preview is never drawn"; exit 1; }
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-rtl-preview.png"
# The columns between the grid's vertical lines on a band across the middle of the page (a line
# runs through the whole band, a text does not), left to right, each told by its background: "shaded"
# when most of it is tinted, as the column of row numbers is, else "white".
columns=$(pngtopnm "$out/gridview-rtl-preview.png" | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
rgb = lambda x, y: pixels[3 * (y * width + x):3 * (y * width + x) + 3]
band = range(height * 2 // 5, height * 3 // 5)
lines = [x for x in range(width) if all(sum(rgb(x, y)) < 300 for y in band)]
edges = [x for i, x in enumerate(lines) if i == 0 or x > lines[i - 1] + 1]
def look(left, right):
    inside = [rgb(x, y) for x in range(left + 3, right - 2) for y in band]
    tinted = sum(1 for p in inside if 300 <= sum(p) < 750)
    return "shaded" if 2 * tinted > len(inside) else "white"
print(" ".join(look(a, b) for a, b in zip(edges, edges[1:])))
')
echo "the previewed columns, left to right: $columns"
case "$columns" in
  white*" white shaded") ;;
  *) echo "the shaded column of row numbers is not at the right of the previewed page"; exit 1 ;;
esac
xdotool key --window "$preview" Escape
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Print preview" 2>/dev/null)" ]' ||
  { echo "Escape did not close the preview"; exit 1; }

focus_window
open_menu f
close_menu p
dialog=""
wait_for 'dialog=$(xdotool search --onlyvisible --name "^Print$" 2>/dev/null | head -1); [ -n "$dialog" ]' ||
  { echo "the print dialog did not open"; exit 1; }
wait_for 'window_painted "$dialog"' && settled "$dialog" || { echo "the print dialog is never drawn whole"; exit 1; }
focus_window "$dialog"
xdotool key --window "$dialog" alt+p
wait_for '[ -s "$work/output.pdf" ] && pdftotext "$work/output.pdf" - >/dev/null 2>&1' ||
  { echo "printing to a file wrote no PDF"; exit 1; }
# On the first page the headings and the cells stand from the right: Col 1 right of Col 2, and
# the row's number right of its first cell.
text=$(pdftotext -f 1 -l 1 -layout "$work/output.pdf" -)
printf '%s\n' "$text" | grep -Eq 'Col 3 +Col 2 +Col 1 *$' || { echo "the headings do not run from the right:"; printf '%s\n' "$text" | head -3; exit 1; }
printf '%s\n' "$text" | grep -Eq 'r1c3 +r1c2 +r1c1 +1 *$' || { echo "the first row does not run from the right:"; printf '%s\n' "$text" | head -3; exit 1; }
echo "screens: $out/gridview-rtl-preview.png"
