#!/bin/sh
# gridview's pages on US Letter by real X keys (xdotool): File > Print (Alt+F, P), the print
# dialog's Page Setup tab (Ctrl+Page Down), Tab to Paper size, Letter chosen from its list, and
# back on the General tab (Ctrl+Page Up) Alt+P prints to a file. The PDF's sheet is 612 x 792
# points (pdfinfo), its rows run down the taller sheet (pdftotext -bbox), and the preview opened
# afterwards (Alt+F, V) shows the pages on a sheet of Letter's proportions. Page 1, whose last
# row does not fit whole, still shows its row numbers with their shading and lines.
# The screens and page 1 are kept as gridview-letter-*.png.
# Usage: GridViewLetterXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
work=$out/gridview-letter
rm -rf "$work"
mkdir -p "$work"
csv=$work/rows.csv
{ echo 'Name,Value'; for r in $(seq 1 200); do echo "Row$r,value $r"; done; } > "$csv"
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
# Only print, Scale, Paper size: its list opened (Space) runs through the print system's papers
# from the first (Home), US Letter the 141st.
xdotool key --window "$dialog" Tab Tab Tab
settled "$dialog"
xdotool key --window "$dialog" space
sleep 1
xdotool key Home
for i in $(seq 1 140); do xdotool key Down; done
xdotool key Return
settled "$dialog"
grab_screen "$out/gridview-letter-dialog.png"
# Back on the General tab (Ctrl+Page Up), Alt+P prints.
xdotool key --window "$dialog" ctrl+Page_Up
settled "$dialog"
xdotool key --window "$dialog" alt+p
wait_for '[ -s "$work/output.pdf" ]' || true
settled
[ -s "$work/output.pdf" ] || { echo "printing to a file wrote no PDF"; exit 1; }
size=$(pdfinfo "$work/output.pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\).*/\1 \2/p')
[ "$size" = "612 792" ] || { echo "the PDF's sheet is $size points, not Letter's 612 x 792"; exit 1; }
# Page 1 is laid out down the Letter sheet: its rows fill it nearly to its foot and none runs off it.
bottom=$(pdftotext -f 1 -l 1 -bbox "$work/output.pdf" - | sed -n 's/.*yMax="\([0-9.]*\)".*/\1/p' | sort -n | tail -1)
awk -v y="$bottom" 'BEGIN { exit !(y > 700 && y < 792) }' || { echo "page 1 ends $bottom points down a 792-point sheet"; exit 1; }
# Page 1 prints the row numbers' column as the other pages do: its numbers, and its shading
# between them and the names' column from Row1's top to the page's last row (rendered at 72 dpi,
# a pixel a point; a pixel row where one cell's shading meets the next may render white).
words=$(pdftotext -f 1 -l 1 -bbox "$work/output.pdf" -)
numbered=$(echo "$words" | awk -F'"' '/>Row[0-9]*</ { if (!left) left = $2; ++rows } />[0-9]+</ { right[++n] = $6 }
  END { for (i = 1; i <= n; ++i) numbers += right[i] < left; print numbers + 0 " of " rows + 0 }')
[ "${numbered% of *}" = "${numbered#* of }" ] || { echo "page 1 prints the numbers of $numbered rows"; exit 1; }
strip=$(echo "$words" | awk -F'"' '/>Row[0-9]*</ { if (!top) { left = $2; top = $4 } bottom = $8 }
  END { printf "%d %d 22 %d", left - 30, top, bottom - top }')
pdftoppm -r 72 -f 1 -l 1 -png "$work/output.pdf" "$out/gridview-letter-page"
page=$out/gridview-letter-page-1.png
[ -f "$page" ] || page=$out/gridview-letter-page-01.png
# shellcheck disable=SC2086
white=$(pngtopnm "$page" | pnmcut $strip | ppmhist -noheader |
  awk '{ all += $5 } $1 == 255 && $2 == 255 && $3 == 255 { white += $5 } END { print int(100 * white / all) }')
[ "$white" -lt 10 ] || { echo "page 1's row numbers' column is $white % white in $strip, not shaded"; exit 1; }
# The preview lays out the same pages.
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
grab_screen "$out/gridview-letter-preview.png"
echo "screens: $out/gridview-letter-dialog.png $page $out/gridview-letter-preview.png"
