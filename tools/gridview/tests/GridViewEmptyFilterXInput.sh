#!/bin/sh
# gridview --filter by the real X pointer and keys: the City header's filter list ends with
# "(Empty)" for the column's empty cells, and choosing it (End, Return) leaves only the two rows
# whose City is empty (the last value, Oslo, would leave one). Another file opened then shows and
# saves its own rows alone, and Alt+Down opens the current column's list from the keyboard. The
# screens are kept as gridview-emptyfilter.png and gridview-emptyfilter-keys.png for a person to look at.
# Usage: GridViewEmptyFilterXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-emptyfilter.csv
printf 'Name,City\npear,\napple,Oslo\nfig,\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --filter
focus_window
window_origin
# Columns of 64 pixels and a line, rows 22 high and a line, below the 20-pixel menu bar; the
# City header's filter button is the right 16 pixels of x 130..193.
shown=$(xdotool search --onlyvisible --name "" | wc -l)
xdotool mousemove --window "$win" 185 30 click 1
wait_until 30 sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $shown ]" ||
  { echo "the City header's filter button dropped no list"; exit 1; }
xdotool key End Return
shot=$out/gridview-emptyfilter.png
# Rows 1 to 3 of the grid's Name column: pear and fig (text shows in many colours, smoothed
# letters on the cell's background), and an empty row under them.
only_empty_cities() {
  [ "$(colours_in "$shot" $((wx + 68)) $((wy + 45)) 56 18)" -ge 10 ] &&
    [ "$(colours_in "$shot" $((wx + 68)) $((wy + 68)) 56 18)" -ge 10 ] &&
    [ "$(colours_in "$shot" $((wx + 68)) $((wy + 92)) 56 18)" -le 5 ]
}
wait_for 'grab_screen "$shot"; only_empty_cities' || true
only_empty_cities || { echo "(Empty) did not leave the rows with an empty City: $shot"; exit 1; }
# Another file opened while the filter is on shows its own rows and no other: Ctrl+S writes it
# back as it was, with no blank row where the old filter hid one.
other=$out/gridview-emptyfilter-other.csv
printf 'Name,City\r\nkiwi,Rome\r\nlime,Bern\r\n' > "$other"
cp "$other" "$other.original"
xdotool key ctrl+o
file_dialog "Open" "$other"
wait_until 30 sh -c "xdotool getwindowname $win | grep -q 'gridview-emptyfilter-other.csv'" ||
  { echo "the other file did not open: $(xdotool getwindowname "$win")"; exit 1; }
focus_window
: > "$other"
xdotool key ctrl+s
wait_until 30 sh -c "[ -s '$other' ]" || { echo "Ctrl+S wrote nothing"; exit 1; }
sed '1s/^\xEF\xBB\xBF//' "$other" | diff - "$other.original" >/dev/null ||
  { echo "the file opened under a filter was saved with other rows:"; sed '1s/^\xEF\xBB\xBF//' "$other" | diff - "$other.original"; exit 1; }
# Alt+Down opens the current column's filter list from the keyboard: "(All)", "kiwi", "lime";
# Down twice and Return keep lime alone, in row 1, row 2 then empty.
shot=$out/gridview-emptyfilter-keys.png
xdotool key ctrl+Home
shown=$(xdotool search --onlyvisible --name "" | wc -l)
xdotool key alt+Down
wait_until 30 sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $shown ]" ||
  { echo "Alt+Down opened no filter list"; exit 1; }
xdotool key Down Down Return
only_lime() {
  grab_screen "$shot"
  [ "$(colours_in "$shot" $((wx + 68)) $((wy + 45)) 56 18)" -ge 10 ] &&
    [ "$(colours_in "$shot" $((wx + 68)) $((wy + 68)) 56 18)" -le 5 ]
}
wait_until 30 only_lime || { echo "Alt+Down, Down, Down and Return did not leave lime alone: $shot"; exit 1; }
echo "screens: $out/gridview-emptyfilter.png $shot"
