#!/bin/sh
# Drives gridview with the real X pointer (xdotool) where a press edits or picks rows:
# with --direct a click on another cell opens its editor at once (typed text and Enter store it,
# Ctrl+S writes it), and a click on a Size cell's always-shown button drops its list, whose item
# chosen by the pointer is stored; with --pickrows Ctrl+clicks pick rows one by one and a second
# Ctrl+click takes a row away; with --direct --dblclick a press on the next Size button leaves
# its list open. The screens are kept as gridview-direct-editor.png, gridview-direct-list.png,
# gridview-direct-list-popup.png, gridview-direct-rows.png and gridview-direct-dblclick.png.
# Usage: GridViewDirectXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
. "$(dirname "$0")/GridViewSteps.sh"
csv=$out/gridview-direct.csv
printf 'Name,Size\npear,S\napple,M\nfig,L\nkiwi,S\n' > "$csv"
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# The program's other visible window: the dropped list.
popup() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do [ "$w" != "$win" ] && echo "$w"; done | head -1
}
# On the screen column c spans x 64c..64c+62 and row r spans y 22r..22r+20, each followed by a
# 1-pixel line: Name is column 1, Size column 2. The current cell starts at row 1, Name.
start_window "gridview - $csv" "$gridview" "$csv" --direct
focus_window
# A click on fig's Name opens its editor at once: the cell turns white under the editor, where
# a selected cell is drawn in the selection's colour.
xdotool mousemove --window "$win" 100 $((76 + menu_bar)) click 1
wait_for 'cell_is_white 100 $((76 + menu_bar))' || { echo "a click on fig's Name opened no editor"; exit 1; }
grab_window "$out/gridview-direct-editor.png"
xdotool key ctrl+a
xdotool type grape
drawn xdotool key Return
# A click on the button at the right of apple's Size drops the list of S, M and L.
xdotool mousemove --window "$win" 182 $((54 + menu_bar)) click 1
wait_for 'p=$(popup); [ -n "$p" ] && window_painted "$p"' ||
  { echo "a click on the Size button dropped no list"; exit 1; }
grab_window "$out/gridview-direct-list.png"
xwd -id "$p" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-direct-list-popup.png"
# The list's items are 13 pixels high: L, the third, is chosen by the pointer, and Enter stores it.
drawn xdotool mousemove --window "$p" 20 32 click 1
wait_for '[ -z "$(popup)" ]' || { echo "the dropped list did not close when L was chosen"; exit 1; }
drawn xdotool key Return
xdotool key ctrl+s
expected='Name,Size
pear,S
apple,L
grape,L
kiwi,S'
wait_for '[ "$(saved)" = "$expected" ]' || true
if [ "$(saved)" != "$expected" ]; then
  echo "the saved file does not hold what the clicks opened and stored:"; cat "$csv"; exit 1
fi
# The keys work the dropped list as the pointer does: kiwi's list opens on S, Down, Down
# highlights L, and Enter takes L into the cell.
xdotool mousemove --window "$win" 182 $((98 + menu_bar)) click 1
wait_for 'p=$(popup); [ -n "$p" ] && window_painted "$p"' ||
  { echo "a click on kiwi's Size button dropped no list"; exit 1; }
drawn xdotool key Down Down
xdotool key Return
wait_for '[ -z "$(popup)" ]' || { echo "Enter did not close kiwi's list"; exit 1; }
save 'kiwi,L' || fail "Enter on the highlighted L did not take it into kiwi's Size"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# Rows picked by Ctrl+click: a picked row's cells are drawn in the selection's colour.
start_window "gridview - $csv" "$gridview" "$csv" --pickrows
focus_window
picked() { ! cell_is_white 160 $((22 * $1 + 10 + menu_bar)); }
rows() { for r in 1 2 3 4; do if picked "$r"; then printf x; else printf .; fi; done; }
# expect_rows ROWS STEP: within 3 s rows 1 to 4 read ROWS ("x" picked); else the test fails.
expect_rows() {
  want=$1
  wait_for '[ "$(rows)" = "$want" ]' || { echo "after $2 the rows picked read $(rows), not $want"; exit 1; }
}
drawn xdotool mousemove --window "$win" 100 $((32 + menu_bar)) click 1
expect_rows x... "a click on pear"
drawn xdotool keydown ctrl mousemove --window "$win" 100 $((76 + menu_bar)) click 1 keyup ctrl
expect_rows x.x. "a Ctrl+click on grape"
drawn xdotool keydown ctrl mousemove --window "$win" 100 $((98 + menu_bar)) click 1 keyup ctrl
grab_window "$out/gridview-direct-rows.png"
expect_rows x.xx "a Ctrl+click on kiwi"
drawn xdotool keydown ctrl mousemove --window "$win" 160 $((76 + menu_bar)) click 1 keyup ctrl
expect_rows x..x "a second Ctrl+click on grape"
drawn xdotool mousemove --window "$win" 100 $((54 + menu_bar)) click 1
expect_rows .x.. "a plain click on apple"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# With --dblclick too, a press on Size's button still drops its list. A press on the next
# button closes the first list and drops its own, which stays open: the end of the first edit,
# which in this mode takes editing away, is not told to close the new list.
start_window "gridview - $csv" "$gridview" "$csv" --direct --dblclick
focus_window
list_dropped() { p=$(popup); [ -n "$p" ] && window_painted "$p"; }
xdotool mousemove --window "$win" 182 $((32 + menu_bar)) click 1
wait_for list_dropped || { echo "a press on pear's Size button dropped no list"; exit 1; }
drawn xdotool key Escape
wait_for '[ -z "$(popup)" ]' || { echo "Escape did not close pear's list"; exit 1; }
# The double-click time waited out: the next press is a press of its own.
sleep 1
xdotool mousemove --window "$win" 182 $((98 + menu_bar)) click 1
wait_for list_dropped || { echo "a press on kiwi's Size button dropped no list"; exit 1; }
sleep 1
list_dropped || { echo "kiwi's list closed again by itself after the press"; exit 1; }
grab_window "$out/gridview-direct-dblclick.png"
# M, the second item, is chosen by the pointer, and Enter stores it.
drawn xdotool mousemove --window "$p" 20 19 click 1
wait_for '[ -z "$(popup)" ]' || { echo "the dropped list did not close when M was chosen"; exit 1; }
drawn xdotool key Return
save 'kiwi,M' || fail "the file does not hold the M chosen in kiwi's list"
echo "screens: $out/gridview-direct-editor.png $out/gridview-direct-list.png" \
  "$out/gridview-direct-list-popup.png $out/gridview-direct-rows.png $out/gridview-direct-dblclick.png"
