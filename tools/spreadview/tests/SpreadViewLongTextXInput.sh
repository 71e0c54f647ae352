#!/bin/sh
# A text wider than its cell in spreadview, with real X input (xdotool): it stays on one line,
# cut with an ellipsis, so that more of it shows than its first word: "Name 42446" must not
# look like "Name", which a wrapped text did, its number on a second line the row hides. A text
# cut so sits on the line of the short texts beside it, a text or a formula shown (Sheet > Show
# formulas) alike, and its hint holds all of it. A long formula opened with F2 shows on one line
# scrolled to the caret, not as the last piece of its wrapped lines. The screens are kept as
# spreadview-longtext*.png in OUTDIR.
# Usage: SpreadViewLongTextXInput.sh SPREADVIEW OUTDIR
sheet_test=longtext
. "$(dirname "$0")/SpreadViewSheet.sh"

# dark_pixels FILE Y: how many pixels of column A's cell around window row Y are text.
dark_pixels() {
  pngtopnm "$1" | pnmcut $((A - 30)) $(($2 - 9)) 60 18 | ppmhist -noheader |
    awk '$4 < 110 { dark += $5 } END { print dark + 0 }'
}

# ink_bottom FILE X Y: the lowest window row, within the cell centred at X Y, that holds text.
ink_bottom() {
  pngtopnm "$1" | pnmcut $(($2 - 28)) $(($3 - 10)) 56 20 | pnmtoplainpnm |
    awk 'NR == 2 { w = $1 } NR > 3 { for (k = 1; k <= NF; k++) { v[n % 3] = $k; n++
           if (n % 3 == 0 && v[0] < 110 && v[1] < 110 && v[2] < 110) last = int((n / 3 - 1) / w) } }
         END { print last + '"$(($3 - 10))"' }'
}

# ink_in FILE X Y W H: how many pixels of the rectangle are text.
ink_in() {
  pngtopnm "$1" | pnmcut "$2" "$3" "$4" "$5" | ppmhist -noheader | awk '$4 < 110 { dark += $5 } END { print dark + 0 }'
}

open_sheet
xdotool key ctrl+Home
typein "Name"
typein "Name 42446"
typein "Long text that goes on past its cell"
typein "=1+2+3+4+5+6+7+8+9+10+11+12"
typein "Numbers in these cells add to the total"
cell $B $(row 4); typein "=1+2"
typein "x"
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
[ "$(ink_bottom "$shot" $A "$(row 5)")" = "$(ink_bottom "$shot" $B "$(row 5)")" ] ||
  fail "the long text in A5 does not sit on the line of x beside it"
# F2 on a long formula: the editor, one line, shows the text up to the caret at its end, from
# its left edge to its right; wrapped, it showed only the last piece, "C2:C3)", at one side.
cell $A "$(row 6)"; typein "=SUM(A2:A3)+SUM(B2:B3)+SUM(C2:C3)"
cell $A "$(row 6)"
drawn xdotool key F2
editing=$out/spreadview-longtext-editing.png
grab_window "$editing"
left=$(ink_in "$editing" $((A - 30)) $(($(row 6) - 9)) 20 18)
right=$(ink_in "$editing" $((A + 10)) $(($(row 6) - 9)) 20 18)
[ "$left" -gt 0 ] && [ "$right" -gt 0 ] ||
  fail "F2 on the long formula in A6 shows it in part of the editor only ($left dark pixels left, $right right)"
drawn xdotool key Escape
formulas=$out/spreadview-longtext-formulas.png
drawn menu s s
grab_window "$formulas"
[ "$(ink_bottom "$formulas" $A "$(row 4)")" = "$(ink_bottom "$formulas" $B "$(row 4)")" ] ||
  fail "with Show formulas, the long formula in A4 does not sit on the line of =1+2 beside it"
# The formula cut with an ellipsis is read whole in the cell's hint.
xdotool mousemove --window "$win" $A "$(row 4)"
formula_hint() { [ -n "$(xdotool search --onlyvisible --name '^=1\+2\+3\+4\+5\+6\+7\+8\+9\+10\+11\+12$' 2>/dev/null)" ]; }
wait_until "$patience" formula_hint || fail "no hint holding the whole formula over A4 while formulas are shown"
grab_screen "$out/spreadview-longtext-hint.png"
xdotool mousemove --window "$win" $A 300
menu s s
xdotool key ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
exit 0
