#!/bin/sh
# Escape while a cell editor's list is open closes the list alone, by real X keys (xdotool) in
# gridview --editors: the editor stays open with the text typed into it, and Enter then stores
# that text, as Ctrl+S shows; a second Escape, with the list closed, leaves the cell as it was.
# The screen after the first Escape is kept as gridview-editorescape.png.
# Usage: GridViewEditorEscapeXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
csv=$out/gridview-editorescape.csv
printf 'Fruit,Colour,Shape,City\nApple,Red,0,Paris\nPlum,Blue,1,Oslo\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --editors
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
# The list: the program's other visible window.
popup() { for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do [ "$w" != "$win" ] && echo "$w"; done | head -1; }
# expect_saved TEXT WHAT: Ctrl+S writes TEXT.
expect_saved() {
  : > "$csv"
  xdotool key ctrl+s
  wait_until "$patience" sh -c "[ \"\$(sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r')\" = '$1' ]" ||
    { echo "$2; the file holds:"; saved; exit 1; }
}
# type_with_list_open ROW_KEYS TEXT: the City cell of the row ROW_KEYS reaches opened, TEXT typed
# over its text, its list opened and closed by Escape.
type_with_list_open() {
  xdotool key ctrl+Home $1 Right Right Right F2 ctrl+a
  xdotool type --delay 30 "$2"
  xdotool key alt+Down
  wait_until "$patience" test -n "$(popup)" || { echo "Alt+Down opened no list"; exit 1; }
  xdotool key Escape
  wait_until "$patience" test -z "$(popup)" || { echo "Escape left the list open"; exit 1; }
}
focus_window
type_with_list_open "" Lyon
grab_window "$out/gridview-editorescape.png"
xdotool key Return
expect_saved 'Fruit,Colour,Shape,City
Apple,Red,0,Lyon
Plum,Blue,1,Oslo' "Escape on the open list closed the editor or threw away the text typed"
# With the list closed, Escape leaves the cell as it was.
type_with_list_open Down Rome
xdotool key Escape Return
expect_saved 'Fruit,Colour,Shape,City
Apple,Red,0,Lyon
Plum,Blue,1,Oslo' "a second Escape did not leave the cell as it was"
exit 0
