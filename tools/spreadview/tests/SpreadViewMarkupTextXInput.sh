#!/bin/sh
# Texts typed into spreadview that begin with a tag, with real X input (xdotool): each shows as
# the text it is ("<p>para</p>" takes more ink than "para" beside it), and F2 opens the cell with
# all of "<b>bold</b> & x" in its editor, which Ctrl+A and Ctrl+C copy whole.
# The screen is kept as spreadview-markuptext.png in OUTDIR.
# Usage: SpreadViewMarkupTextXInput.sh SPREADVIEW OUTDIR
sheet_test=markuptext
. "$(dirname "$0")/SpreadViewSheet.sh"

# ink FILE Y: how many pixels of column A's cell around window row Y are text.
ink() {
  pngtopnm "$1" | pnmcut $((A - 30)) $(($2 - 9)) 60 18 | ppmhist -noheader |
    awk '$4 < 110 { dark += $5 } END { print dark + 0 }'
}

open_sheet
xdotool key ctrl+Home
typein "<p>para</p>"
typein "para"
typein "<b>bold</b> & x"
drawn xdotool key ctrl+Home Right
shot=$out/spreadview-markuptext.png
grab_window "$shot"
tagged=$(ink "$shot" "$(row 1)") para=$(ink "$shot" "$(row 2)")
[ "$tagged" -gt $((para * 5 / 4)) ] || fail "<p>para</p> in A1 is drawn as markup: $tagged dark pixels beside $para of para"
cell $A "$(row 3)"
drawn xdotool key F2
held=$(copied_text xdotool key ctrl+a ctrl+c) || fail "Ctrl+C in the editor of A3 copied nothing"
[ "$held" = "<b>bold</b> & x" ] || fail "the editor of A3 holds \"$held\", not what was typed"
xdotool key Escape
echo "screen: $shot"
