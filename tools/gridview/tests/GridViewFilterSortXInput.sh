#!/bin/sh
# A sort made while a filter hides rows, by the real X pointer and keys (xdotool) in gridview
# --filter: the Name header shows the sort mark; once the filter is cleared the rows it hid come
# back where they stood, among the sorted ones, and the mark goes, as the rows are no longer in
# its order; the title tells after the sort that the hidden rows kept their places. The screens are kept as gridview-filtersort-*.png.
# Usage: GridViewFilterSortXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-filtersort.csv
printf 'Name,City\nDora,Rome\nAbe,Oslo\nCara,Rome\nBen,Oslo\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# expect_saved TEXT WHAT: Ctrl+S writes TEXT.
expect_saved() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$1' ]" ||
    { echo "$2; the file holds:"; saved; exit 1; }
}
# name_header FILE: the Name header left of its filter button (x 66..110, below the 20-pixel menu bar).
name_header() {
  grab_window "$1"
  pngtopnm "$1" | pamcut -left 66 -top 21 -width 45 -height 20 | md5sum
}
# header_is SUM FILE: the pointer off the headers, the Name header looks as SUM said.
header_is() { xdotool mousemove --window "$win" 300 200; [ "$(name_header "$2")" = "$1" ]; }
# city_filter KEYS: the City header's filter button (x 178..193) drops its list; KEYS choose.
city_filter() {
  shown=$(xdotool search --onlyvisible --name "" | wc -l)
  xdotool mousemove --window "$win" 185 28 click 1
  wait_until "$patience" sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $shown ]" ||
    { echo "the City header's filter button dropped no list"; exit 1; }
  xdotool key "$@"
}
focus_window
xdotool mousemove --window "$win" 300 200
settled
unsorted=$(name_header "$out/gridview-filtersort-start.png")
# "(All)", "Oslo", "Rome": Rome's rows alone, then sorted by Name.
city_filter Home Down Down Return
xdotool mousemove --window "$win" 80 28 click 1
wait_for '! header_is "$unsorted" "$out/gridview-filtersort-sorted.png"' ||
  { echo "the Name header shows no sort mark after the sort"; exit 1; }
# The title tells that the rows the filter hides were not sorted.
wait_until "$patience" sh -c "xdotool getwindowname $win | grep -q 'sorted the rows shown; the hidden rows keep their places'" ||
  { echo "after a sort while filtered the title reads \"$(xdotool getwindowname "$win")\""; exit 1; }
# Undo takes the sort back, and the title no longer tells of it; Redo sorts again.
xdotool key ctrl+z
wait_until "$patience" sh -c "! xdotool getwindowname $win | grep -q 'sorted the rows shown'" ||
  { echo "after Undo of the sort the title reads \"$(xdotool getwindowname "$win")\""; exit 1; }
xdotool key ctrl+y
settled
# "(All)": the filter forgets the sort's step, and asks first.
city_filter Home Return
wait_until "$patience" window_titled Confirm || { echo "the filter that forgets the sort asked nothing"; exit 1; }
focus_window "$(xdotool search --onlyvisible --name "^Confirm\$" | head -1)"
xdotool key alt+y
wait_until "$patience" no_window_titled Confirm || { echo "Alt+Y did not answer the question"; exit 1; }
focus_window
expect_saved 'Name,City
Cara,Rome
Abe,Oslo
Dora,Rome
Ben,Oslo' "the rows the filter hid did not come back where they stood"
wait_until "$patience" header_is "$unsorted" "$out/gridview-filtersort-cleared.png" ||
  { echo "the Name header keeps its sort mark over rows no longer in order: $out/gridview-filtersort-cleared.png"; exit 1; }
exit 0
