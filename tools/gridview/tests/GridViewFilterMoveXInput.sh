#!/bin/sh
# Drives gridview --filter with the real X pointer (xdotool): "apple" chosen in the Name header's
# filter list fills Name's filter mark, City's staying hollow; Name's header dragged onto City
# moves the column, and the filled mark goes with it, City's hollow one taking Name's old place.
# The rows stay filtered. The screens are kept as gridview-filtermove-filtered.png and
# gridview-filtermove-moved.png for a person to look at.
# Usage: GridViewFilterMoveXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
here=$(dirname "$0")
. "$here/../../XDisplayTest.sh"
. "$here/GridViewSteps.sh"
needs_display
csv=$out/gridview-filtermove.csv
names="fig pear apple"
{
  printf 'Name,City\n'
  for i in $(seq 30); do printf '%s,c%d\n' "$(echo $names | cut -d' ' -f$((i % 3 + 1)))" "$i"; done
} > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
# The row headers span x 0..64, "Name" 65..128 and "City" 130..193, each header's filter button
# the 16 pixels at its right; the header row is 20 pixels high.
# dark_pixels FILE X: the near-black pixels of the filter button of the header whose right edge
# is at X. A filtered column's funnel is filled black, another's only outlined in grey.
dark_pixels() {
  pngtopnm "$1" | pnmcut $(($2 - 15)) "$menu_bar" 15 18 | ppmhist -noheader |
    awk '$1 < 48 && $2 < 48 && $3 < 48 { n += $5 } END { print n + 0 }'
}
# shown: the first two fields of the rows the grid shows, copied with every shown cell.
shown() {
  focus_window
  copied_text xdotool key ctrl+Home ctrl+shift+End ctrl+c | grep "$(printf '\t')" | cut -f1,2 | tr '\t\n' ', '
}
xdotool mousemove --window "$win" 120 $((8 + menu_bar)) click 1
wait_until "$patience" filter_list_shown || { echo "Name's filter button dropped no list"; exit 1; }
# "(All)", then "apple": the second entry of the list.
xdotool mousemove --window "$win" 140 $((43 + menu_bar)) click 1
filter_list_closed
filtered_rows=$(shown)
echo "$filtered_rows" | grep -q "^apple,c2 apple,c5 " || { echo "choosing apple did not filter the rows: $filtered_rows"; exit 1; }
grab_window "$out/gridview-filtermove-filtered.png"
name_mark=$(dark_pixels "$out/gridview-filtermove-filtered.png" 128)
city_mark=$(dark_pixels "$out/gridview-filtermove-filtered.png" 193)
[ "$name_mark" -gt $((city_mark + 10)) ] ||
  { echo "the filtered Name column's mark is not the filled one ($name_mark dark pixels, City's $city_mark)"; exit 1; }
# Name's header, pressed left of its button, dragged over to City's.
xdotool mousemove --window "$win" 80 $((10 + menu_bar)) mousedown 1
for x in 90 110 130 150 170 180; do
  xdotool mousemove --window "$win" "$x" $((10 + menu_bar))
  sleep 0.1
done
xdotool mouseup 1
moved() { shown | grep -q "^c2,apple c5,apple "; }
wait_for moved || { echo "dragging Name's header onto City did not move the column: $(shown)"; exit 1; }
grab_window "$out/gridview-filtermove-moved.png"
city_mark=$(dark_pixels "$out/gridview-filtermove-moved.png" 128)
name_mark=$(dark_pixels "$out/gridview-filtermove-moved.png" 193)
[ "$name_mark" -gt $((city_mark + 10)) ] ||
  { echo "after the move the filled mark is not on Name ($name_mark dark pixels, City's $city_mark):" \
      "$out/gridview-filtermove-moved.png"; exit 1; }
echo "screens: $out/gridview-filtermove-filtered.png $out/gridview-filtermove-moved.png"
