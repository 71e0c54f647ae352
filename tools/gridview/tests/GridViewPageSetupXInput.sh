#!/bin/sh
# gridview's Page Setup by real X keys (xdotool): File > Page Setup (Alt+F, U) opens a window of
# the margins, fitting and header and footer texts. A left margin of "abc" is refused by a box that
# names the left margin (read as a screen reader reads it), the window staying open; then a left
# margin of 30 mm (Alt+L), fitting to the page's width (Alt+F) and a header (Alt+H) are taken by OK
# (Enter). File > Print (Ctrl+P, Alt+P) writes a PDF whose page holds the header (pdftotext), whose
# columns start 30 mm (85 points) further in than the page's own edge (pdftotext -bbox), and whose
# last column stands past the sheet's middle, the columns stretched to its width. The preview
# opened afterwards (Alt+F, V) counts the same pages. Screens: gridview-pagesetup-*.png.
# Usage: GridViewPageSetupXInput.sh GRIDVIEW OUTDIR
set -u
. "$(dirname "$0")/../../XDisplayTest.sh"
on_own_session_bus "$@"
gridview=$1
out=$2
needs_display
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
# dialog_text TITLE: the texts of the box titled TITLE that gridview ($pid) shows, on one line.
dialog_text() { timeout 10 /usr/bin/python3 "$(dirname "$0")/DialogText.py" "$pid" "$1" 2>/dev/null | tr '\n' ' '; }
work=$out/gridview-pagesetup
rm -rf "$work"
mkdir -p "$work"
csv=$work/rows.csv
{ echo 'Name,Value'; for r in $(seq 1 40); do echo "Row$r,value $r"; done; } > "$csv"
# The file printer writes output.pdf in the folder the program runs in.
cd "$work"
start_window "gridview - $csv" "$gridview" "$csv"
focus_window
choose_menu f u
focus_dialog "Page Setup" || { grab_screen "$out/gridview-pagesetup-none.png"; echo "File > Page Setup opened no window"; exit 1; }
setup=$dialog
xdotool key --window "$setup" alt+l ctrl+a
xdotool type --delay 20 abc
xdotool key Return
focus_dialog gridview || { grab_screen "$out/gridview-pagesetup-nobox.png"; echo "no box refused the left margin abc"; exit 1; }
grab_screen "$out/gridview-pagesetup-refused.png"
wait_for 'told=$(dialog_text gridview); case $told in *"The left margin must be a number of millimetres"*) true ;; *) false ;; esac' ||
  { echo "the box does not name the left margin: $told"; exit 1; }
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the box"; exit 1; }
window_titled "Page Setup" || { echo "the refused margin closed the Page Setup window"; exit 1; }
focus_window "$setup"
xdotool key --window "$setup" alt+l ctrl+a
xdotool type --delay 20 30
xdotool key --window "$setup" alt+f alt+h
xdotool type --delay 20 "Quarterly figures"
settled "$setup"
grab_screen "$out/gridview-pagesetup-window.png"
xdotool key Return
wait_until "$patience" no_window_titled "Page Setup" || { echo "OK did not close the Page Setup window"; exit 1; }
focus_window
xdotool key ctrl+p
focus_dialog Print || { echo "the print dialog did not open"; exit 1; }
settled "$dialog"
xdotool key --window "$dialog" alt+p
wait_for '[ -s "$work/output.pdf" ]' || { echo "printing to a file wrote no PDF"; exit 1; }
settled
pdftotext -f 1 -l 1 "$work/output.pdf" - | grep -q 'Quarterly figures' || { echo "page 1 lacks the header"; exit 1; }
box=$(pdftotext -f 1 -l 1 -bbox "$work/output.pdf" -)
# word_x WORD EDGE: the EDGE (xMin or xMax) of WORD's first box on page 1.
word_x() { echo "$box" | grep ">$1<" | head -1 | sed -n "s/.*$2=\"\\([0-9.]*\\)\".*/\\1/p"; }
left=$(echo "$box" | grep -v 'Quarterly\|figures\|Page' | sed -n 's/.*xMin="\([0-9.]*\)".*/\1/p' | sort -n | head -1)
# The page's own edge lies 18 points in; 30 mm more is 85 points.
awk -v x="$left" 'BEGIN { exit !(x >= 103 && x < 115) }' || { echo "the columns start $left points in, not 30 mm inside the page"; exit 1; }
value=$(word_x Value xMin)
awk -v x="$value" 'BEGIN { exit !(x > 300) }' || { echo "the last column starts $value points in: not stretched to the page's width"; exit 1; }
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
grab_screen "$out/gridview-pagesetup-preview.png"
echo "screens: $out/gridview-pagesetup-refused.png $out/gridview-pagesetup-window.png $out/gridview-pagesetup-preview.png"
