#!/bin/sh
# A text wider than its cell in spreadview, with real X input (xdotool): it stays on one line,
# cut with an ellipsis, so that more of it shows than its first word: "Name 42446" must not
# look like "Name", which a wrapped text did, its number on a second line the row hides. A text
# cut so sits on the line of the short texts beside it, and its hint holds all of it. A long
# formula opened with F2 shows on one line, not as the last piece of its wrapped lines, in an
# editor that grows over the cells to its right to show it whole. Sheet > Show formulas widens the
# columns to show their formulas whole, and showing results again gives the columns their widths
# back. The screens are kept as spreadview-longtext*.png in OUTDIR.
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
# its left edge to its right; wrapped, it showed only the last piece, "C2:C3)", at one side. It
# stands over B6 and C6 to show the formula whole; Escape gives the cells back.
cell $A "$(row 6)"; typein "=SUM(A2:A3)+SUM(B2:B3)+SUM(C2:C3)"
cell $A "$(row 6)"
drawn xdotool key F2
editing=$out/spreadview-longtext-editing.png
grab_window "$editing"
left=$(ink_in "$editing" $((A - 30)) $(($(row 6) - 9)) 20 18)
right=$(ink_in "$editing" $((A + 10)) $(($(row 6) - 9)) 20 18)
[ "$left" -gt 0 ] && [ "$right" -gt 0 ] ||
  fail "F2 on the long formula in A6 shows it in part of the editor only ($left dark pixels left, $right right)"
[ "$(ink_in "$editing" $((B - 30)) $(($(row 6) - 9)) 60 18)" -gt 0 ] &&
  [ "$(ink_in "$editing" $((C - 30)) $(($(row 6) - 9)) 60 18)" -gt 0 ] ||
  fail "the editor of A6 does not grow over B6 and C6 to show its long formula whole"
drawn xdotool key Escape
results=$out/spreadview-longtext-results.png
grab_window "$results"
[ "$(ink_in "$results" $((B - 30)) $(($(row 6) - 9)) 60 18)" -eq 0 ] || fail "B6 still shows the editor after Escape"
# Shown as text, every formula shows whole: column A widens past where B stood for A6's formula.
formulas=$out/spreadview-longtext-formulas.png
drawn menu s s
grab_window "$formulas"
[ "$(ink_in "$formulas" $((B - 30)) $(($(row 6) - 9)) 60 18)" -gt 0 ] &&
  [ "$(ink_in "$formulas" $((C - 30)) $(($(row 6) - 9)) 60 18)" -gt 0 ] ||
  fail "with Show formulas, column A is not widened to show the formula of A6 whole"
# Results shown again: the columns have their own widths back, the headers where they were.
headers() { pngtopnm "$1" | pnmcut 0 $(($(row 1) - 30)) 600 16 | md5sum; }
drawn menu s s
back=$out/spreadview-longtext-results-again.png
grab_window "$back"
[ "$(headers "$back")" = "$(headers "$results")" ] || fail "showing results again did not give the columns their widths back"
xdotool key ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
exit 0
