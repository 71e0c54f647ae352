#!/bin/sh
# A text wider than its cell in spreadview, with real X input (xdotool): it stays on one line,
# cut with an ellipsis, so that more of it shows than its first word: "Name 42446" must not
# look like "Name", which a wrapped text did, its number on a second line the row hides.
# The screen is kept as spreadview-longtext.png in OUTDIR.
# Usage: SpreadViewLongTextXInput.sh SPREADVIEW OUTDIR
sheet_test=longtext
. "$(dirname "$0")/SpreadViewSheet.sh"

# dark_pixels FILE Y: how many pixels of column A's cell around window row Y are text.
dark_pixels() {
  pngtopnm "$1" | pnmcut $((A - 30)) $(($2 - 9)) 60 18 | ppmhist -noheader |
    awk '$4 < 110 { dark += $5 } END { print dark + 0 }'
}

open_sheet
xdotool key ctrl+Home
typein "Name"
typein "Name 42446"
typein "Long text that goes on past its cell"
# B1 current: no cell of column A has the focus frame or the selection colour.
drawn xdotool key ctrl+Home Right
shot=$out/spreadview-longtext.png
grab_window "$shot"
word=$(dark_pixels "$shot" "$(row 1)")
number=$(dark_pixels "$shot" "$(row 2)")
long=$(dark_pixels "$shot" "$(row 3)")
[ "$word" -gt 0 ] || fail "A1 shows no text"
[ "$number" -gt $((word * 5 / 4)) ] || fail "\"Name 42446\" in A2 shows as little as \"Name\" in A1 ($number against $word dark pixels)"
[ "$long" -gt $((word * 5 / 4)) ] || fail "the long text in A3 shows as little as \"Name\" in A1 ($long against $word dark pixels)"
xdotool key ctrl+z ctrl+z ctrl+z
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
exit 0
