#!/bin/sh
# gridview's pages scaled by real X keys (xdotool): File > Print (Alt+F, P) and Alt+P prints 200
# rows at their own size; again, on the print dialog's Page Setup tab (Ctrl+Page Down) Tab to
# Scale, 50 typed over its 100, and back on the General tab (Ctrl+Page Up) Alt+P prints them at
# half size. Read back by pdftotext -bbox, the rows' text is half as high and page 1 holds over
# half as many rows again (the spacing round a row's text is the page's own, not scaled); the
# document has fewer pages.
# The screens are kept as gridview-printscale-*.png.
# Usage: GridViewPrintScaleXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
work=$out/gridview-printscale
rm -rf "$work"
mkdir -p "$work"
csv=$work/rows.csv
{ echo 'Name,Value'; for r in $(seq 1 200); do echo "Row$r,value $r"; done; } > "$csv"
# The file printer writes output.pdf in the folder the program runs in.
cd "$work"
start_window "gridview - $csv" "$gridview" "$csv"

# open_print_dialog: File > Print, waiting until the dialog is drawn whole; sets dialog.
open_print_dialog() {
  focus_window
  open_menu f
  xdotool key --window "$win" p
  dialog=""
  wait_for 'dialog=$(xdotool search --onlyvisible --name "^Print$" 2>/dev/null | head -1); [ -n "$dialog" ]' || true
  [ -n "$dialog" ] || { echo "the print dialog did not open"; exit 1; }
  wait_for 'window_painted "$dialog"' && settled "$dialog" || { echo "the print dialog is never drawn whole"; exit 1; }
  focus_window "$dialog"
}
# print_to PDF: Alt+P on the dialog, waiting for output.pdf, kept as PDF.
print_to() {
  xdotool key --window "$dialog" alt+p
  wait_for '[ -s "$work/output.pdf" ] && no_window_titled Print' || true
  [ -s "$work/output.pdf" ] || { echo "printing to a file wrote no PDF"; exit 1; }
  settled
  mv "$work/output.pdf" "$1"
}
# text_height PDF: the height of Row1's text on page 1, in points.
text_height() { pdftotext -f 1 -l 1 -bbox "$1" - | awk -F'"' '/>Row1</ { print $8 - $4; exit }'; }
# rows_on_page_1 PDF: the rows page 1 holds.
rows_on_page_1() { pdftotext -f 1 -l 1 -bbox "$1" - | grep -c '>Row[0-9]*<'; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

open_print_dialog
print_to "$work/whole.pdf"

open_print_dialog
before=$(window_picture "$dialog")
xdotool key --window "$dialog" ctrl+Page_Down
redrawn_since "$before" "$dialog" && settled "$dialog" || { echo "Ctrl+Page Down did not show the Page Setup tab"; exit 1; }
# Only print, Scale: its text taken whole as the focus comes to it, 50 typed over it.
xdotool key --window "$dialog" Tab Tab
settled "$dialog"
xdotool type --window "$dialog" 50
xdotool key --window "$dialog" Tab
settled "$dialog"
grab_screen "$out/gridview-printscale-dialog.png"
xdotool key --window "$dialog" ctrl+Page_Up
settled "$dialog"
print_to "$work/half.pdf"

whole=$(text_height "$work/whole.pdf")
half=$(text_height "$work/half.pdf")
awk -v w="$whole" -v h="$half" 'BEGIN { exit !(w > 0 && h > 0.45 * w && h < 0.55 * w) }' ||
  { echo "at 50 % Row1's text is $half points high, at 100 % $whole"; exit 1; }
wholeRows=$(rows_on_page_1 "$work/whole.pdf")
halfRows=$(rows_on_page_1 "$work/half.pdf")
awk -v w="$wholeRows" -v h="$halfRows" 'BEGIN { exit !(w > 0 && h > 1.5 * w) }' ||
  { echo "at 50 % page 1 holds $halfRows rows, at 100 % $wholeRows"; exit 1; }
[ "$(pages "$work/half.pdf")" -lt "$(pages "$work/whole.pdf")" ] ||
  { echo "at 50 % the rows take $(pages "$work/half.pdf") pages, at 100 % $(pages "$work/whole.pdf")"; exit 1; }
echo "screens: $out/gridview-printscale-dialog.png"
