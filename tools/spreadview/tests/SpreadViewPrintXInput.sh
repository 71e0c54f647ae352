#!/bin/sh
# spreadview's File > Page Setup, Print Preview and Print by real X keys (xdotool): a sheet typed
# with a formula is given a header and a footer in Page Setup (Alt+F, U; Alt+H, Alt+O; Enter),
# previewed (Alt+F, V) on one page, and printed through the print dialog (Alt+F, P, then Alt+P on
# "Print to File"). The PDF, read back by pdftotext, holds the cells as the sheet shows them, the
# formula's value, the header and the footer before the page's number. Screens are kept as
# spreadview-print-*.png in OUTDIR.
# Usage: SpreadViewPrintXInput.sh SPREADVIEW OUTDIR
sheet_test=print
. "$(dirname "$0")/SpreadViewSheet.sh"
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
# The file printer writes output.pdf in the folder the program runs in.
cd "$work"
open_sheet
cell $A "$(row 1)"; typein "Item"
cell $B "$(row 1)"; typein "Amount"
cell $A "$(row 2)"; typein "Rent"
cell $B "$(row 2)"; typein "1200"
cell $B "$(row 3)"; typein "=B2*2"
menu f u
focus_dialog "Page Setup" || fail "File > Page Setup opened no window"
xdotool key --window "$dialog" alt+h
xdotool type --delay 20 "Budget 2027"
xdotool key --window "$dialog" alt+o ctrl+a
xdotool type --delay 20 "Sheet"
settled "$dialog"
grab_screen "$out/spreadview-print-setup.png"
xdotool key Return
wait_until "$patience" no_window_titled "Page Setup" || fail "OK did not close the Page Setup window"
focus_window
menu f v
preview=""
wait_for 'preview=$(xdotool search --onlyvisible --name "^Print preview - page 1 of 1$" 2>/dev/null | head -1); [ -n "$preview" ]' ||
  fail "File > Print Preview showed no preview of one page"
wait_for 'window_painted "$preview"' && settled "$preview" || fail "the preview is never drawn"
grab_screen "$out/spreadview-print-preview.png"
xdotool key --window "$preview" Escape
wait_for 'no_window_titled "Print preview - page 1 of 1"' || fail "Escape left the preview open"
focus_window
menu f p
dialog=""
wait_for 'dialog=$(xdotool search --onlyvisible --name "^Print$" 2>/dev/null | head -1); [ -n "$dialog" ]' ||
  fail "File > Print opened no print dialog"
wait_for 'window_painted "$dialog"' && settled "$dialog" || fail "the print dialog is never drawn whole"
focus_window "$dialog"
xdotool key --window "$dialog" alt+p
wait_for '[ -s "$work/output.pdf" ]' || fail "printing to a file wrote no PDF"
settled
grab_screen "$out/spreadview-print-done.png"
text=$(pdftotext -layout "$work/output.pdf" -)
for shown in "Budget 2027" "Item" "Amount" "Rent" "1200" "2400" "Sheet 1"; do
  printf '%s' "$text" | grep -q "$shown" || fail "the printed sheet lacks \"$shown\": $text"
done
printf '%s' "$text" | grep -q "B2" && fail "the printed sheet shows the formula, not its value: $text"
echo "screens: $out/spreadview-print-setup.png $out/spreadview-print-preview.png $out/spreadview-print-done.png"
