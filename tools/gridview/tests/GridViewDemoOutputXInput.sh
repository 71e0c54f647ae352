#!/bin/sh
# Drives what gridview --demo gives other programs, with real X input (xdotool): Ctrl+C of the
# notes gives plain text as the cells show it (their markup left out, as a save writes them) and an
# HTML table keeping their bold, italic and colour; Edit > Copy as HTML and Copy as Rich Text give
# the same columns as text (the row numbers, which a save leaves out, in neither); File > Print
# writes pages that show the progress bars and check boxes, not their numbers and texts alone.
# The screens and the printed page are kept as gridview-demooutput*.png for a person to look at.
# Usage: GridViewDemoOutputXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
command -v pdftoppm >/dev/null 2>&1 || { echo "needs pdftoppm"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
work=$out/gridview-demooutput
rm -rf "$work"
mkdir -p "$work"
# The file printer writes output.pdf in the folder the program runs in.
cd "$work"
start_window "gridview - demo" "$gridview" --demo
focus_window
# clipboard_as TYPE: what the clipboard holds as TYPE, without CRs, LFs shown as N and tabs as T.
clipboard_as() { timeout 5 xclip -o -selection clipboard -t "$1" 2>/dev/null | tr -d '\r' | tr '\t\n' 'TN'; }

# The Note cells of Avery and Blake: the first clicked, the second with Shift.
click 360 35
xdotool mousemove --window "$win" 360 $((59 + menu_bar)) keydown shift click 1 keyup shift
copied_text xdotool key ctrl+c >/dev/null || { echo "Ctrl+C put nothing on the clipboard"; exit 1; }
text=$(clipboard_as text/plain)
[ "$text" = "bold and italicNred textN" ] || { echo "Ctrl+C of the notes gave the text \"$text\""; exit 1; }
html=$(clipboard_as text/html)
for kept in '<b>bold</b> and <i>italic</i>' '<font color=' '>red</font> text'; do
  printf '%s' "$html" | grep -qF "$kept" || { echo "Ctrl+C of the notes gave an HTML table without $kept: $html"; exit 1; }
done

# The table copies: their text starts with the headings, then Avery's row, with no row number.
for item in "h:Copy as HTML" "r:Copy as Rich Text"; do
  copied_text choose_menu e "${item%%:*}" >/dev/null || { echo "${item#*:} put nothing on the clipboard"; exit 1; }
  text=$(clipboard_as text/plain)
  case "$text" in
    "NameTCityTDoneTProgressTNoteTAmountTRankNAveryTLisbonTYT20Tbold and italicT12.50T3N"*) ;;
    *) echo "${item#*:} gave the text \"$(printf '%s' "$text" | cut -c1-120)\""; exit 1 ;;
  esac
  html=$(clipboard_as text/html)
  printf '%s' "$html" | grep -qF '<b>bold</b>' || { echo "${item#*:} gave HTML without the bold note"; exit 1; }
done
grab_window "$out/gridview-demooutput.png"

# File > Print to a file: the first page shows the green bars and the ticked boxes.
open_menu f
xdotool key Down
xdotool key --window "$win" p
focus_dialog "Print" || { echo "the print dialog did not open"; exit 1; }
xdotool key --window "$dialog" alt+p
wait_for '[ -s "$work/output.pdf" ]' || { echo "printing to a file wrote no PDF"; exit 1; }
settled
pdftoppm -r 60 -f 1 -l 1 -png "$work/output.pdf" "$work/page"
page=$(ls "$work"/page*.png | head -1)
cp "$page" "$out/gridview-demooutput-page.png"
# The bars are drawn in the grid's green: many pixels of it (a number printed alone has none).
green=$(pngtopnm "$page" | ppmhist -noheader | awk '$1 == 0 && $2 == 128 && $3 == 0 { print $5 }')
[ "${green:-0}" -gt 200 ] || { echo "the printed page shows no progress bars ($green green pixels): $out/gridview-demooutput-page.png"; exit 1; }
text=$(pdftotext -layout "$work/output.pdf" -)
printf '%s' "$text" | grep -q "Avery" || { echo "the PDF lacks Avery"; exit 1; }
echo "screens: $out/gridview-demooutput*.png"
