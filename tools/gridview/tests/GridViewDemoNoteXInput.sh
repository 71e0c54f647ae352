#!/bin/sh
# An edit of a bold or coloured note in gridview --demo, by real X keys (xdotool), keeps its
# looks: the editor shows the note's text, and what is typed goes into its markup, so the text
# around it stays bold, italic or red, as Ctrl+C's HTML table shows; Ctrl+Z gives the note back.
# The screen after the edits is kept as gridview-demonote.png.
# Usage: GridViewDemoNoteXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
start_window "gridview - demo" "$gridview" --demo
focus_window
clipboard_as() { timeout 5 xclip -o -selection clipboard -t "$1" 2>/dev/null | tr -d '\r\n'; }
# note_html Y: the note of the row at Y copied by Ctrl+C, as the HTML the clipboard offers.
note_html() {
  click 360 "$1"
  copied_text xdotool key ctrl+c >/dev/null || { echo "Ctrl+C put nothing on the clipboard"; exit 1; }
  clipboard_as text/html
}
# append Y TEXT: TEXT typed at the end of the note of the row at Y, and Enter.
append() {
  click 360 "$1"
  xdotool key F2 End
  xdotool type --delay 30 "$2"
  xdotool key Return
}
append 35 " too"
append 59 " here"
grab_window "$out/gridview-demonote.png"
html=$(note_html 35)
printf '%s' "$html" | grep -qF '<b>bold</b> and <i>italic too</i>' ||
  { echo "the bold note edited lost its looks: $html"; exit 1; }
html=$(note_html 59)
printf '%s' "$html" | grep -qF '>red</font> text here' ||
  { echo "the red note edited lost its looks: $html"; exit 1; }
xdotool key ctrl+z
click 360 59
text=$(copied_text xdotool key ctrl+c)
[ "$text" = "red text" ] || { echo "Ctrl+Z did not give the red note back: $text"; exit 1; }
exit 0
