#!/bin/sh
# Drives gridview --lines with real X input (xdotool): letters or a lone minus typed into the Qty
# column are refused with a balloon, a negative number is taken; a long note typed into the Note
# column wraps inside its editor and is stored whole; Space ticks the Done check box; Ctrl+F goes
# to the search footer, where typing finds a name and Alt+N finds on; once Esc has closed the footer,
# Ctrl+F opens it again. Ctrl+S writes the file after the edits. The title tells each answer after the file's name and its "*" while changes are
# unsaved; Esc, the next edit and a save take the answer away.
# The screens are kept as gridview-lines-<step>.png.
# Usage: GridViewLinesXInput.sh GRIDVIEW OUTDIR
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-lines.csv
printf 'Name,Qty,Note,Done\nAnn,3,short,N\nBob,4,,N\nAnnie,5,,N\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --lines
title="gridview - $csv"
save() {
  xdotool key ctrl+s
  wait_until "$patience" sh -c "sed '1s/^\xEF\xBB\xBF//' '$csv' | tr -d '\r' | grep -Eq '$1'"
}
shot() { grab_screen "$out/gridview-lines-$1.png"; }
focus_window

# The grid opens on Ann's name. Qty refuses letters: the balloon shows, the editor stays.
xdotool key Right F2 ctrl+a
xdotool type --delay 30 "abc"
xdotool key Return
expect_in_title "refused abc" "letters in Qty"
balloon_shown() { [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$win")" ]; }
wait_until "$patience" balloon_shown || fail "no balloon shows the refusal"
shot refused
xdotool key Escape
expect_whole_title "$title" "Esc after the refusal"
# A negative quantity is a number; a lone minus is not.
xdotool key F2 ctrl+a
xdotool type --delay 30 -- "-"
xdotool key Return
expect_in_title "refused -" "a lone minus in Qty"
xdotool key Escape
expect_whole_title "$title" "Esc after the lone minus"
xdotool key F2 ctrl+a
xdotool type --delay 30 -- "-5"
xdotool key Return
expect_whole_title "$title *" "a negative Qty"

# A long note wraps inside the Note cell's editor and is stored whole.
note="a long note that wraps over the lines of its cell"
xdotool key Right F2 ctrl+a
drawn xdotool type --delay 20 "$note"
shot wrapped
xdotool key Return
expect_whole_title "$title *" "the note stored"
save "^Ann,-5,$note,N$" || fail "the wrapped note was not stored, or Qty took the letters"
expect_whole_title "$title (saved)" "Ctrl+S"

# Space ticks Done: the answer stands beside the "*" of the change.
xdotool key Right space
expect_whole_title "$title *: row 1 done" "Space on Done"
shot ticked
# The next edit ends that answer, and so does a save.
xdotool key Left F2 ctrl+a
xdotool type --delay 20 "short again"
xdotool key Return
expect_whole_title "$title *" "a note typed after the tick"
save "^Ann,-5,short again,Y$" || fail "Space did not tick Done, or the note was not stored"
expect_whole_title "$title (saved)" "Ctrl+S after the tick"

# Ctrl+F goes to the search footer: typing finds Bob, named by his column's heading and his row
# as the grid shows them; Alt+N finds on (no further match: the title must not deny the Bob still
# highlighted), Alt+N again starts over at Bob.
drawn xdotool key ctrl+f
xdotool type --delay 50 "Bob"
expect_in_title "found Bob at Name, row 2" "Bob typed into the search footer"
shot found
xdotool key alt+n
expect_in_title "no further Bob; Find next searches again from the start" "Alt+N after the last match"
xdotool key alt+n
expect_in_title "found Bob at Name, row 2" "Alt+N starting over"
shot found-again
xdotool type --delay 50 "zzz"
expect_in_title "Bobzzz not found" "a text in no cell"
saved | grep -q '^Bob,4,,N$' || fail "the search typed into the grid"
# Esc closes the footer and gives the keys back to the grid; Ctrl+F brings it back, and the
# typing goes into its search text, not into the current cell.
drawn xdotool key Escape
drawn xdotool key ctrl+f
xdotool key ctrl+a
xdotool type --delay 50 "Ann"
expect_in_title "found Ann at Name, row 1" "Ann typed after Ctrl+F reopened the closed footer"
shot reopened
case $(title) in *"*"*) fail "the typing after Ctrl+F changed a cell";; esac
# The search reads as a person does, along each row first: Ann's own note, which names her,
# ("short again") comes before Annie's name in the row below.
xdotool key ctrl+a
xdotool type --delay 50 "a"
expect_in_title "found a at Name, row 1" "a typed"
xdotool key alt+n
expect_in_title "found a at Note, row 1" "Alt+N after Ann's name: the later match in her row"
xdotool key alt+n
expect_in_title "found a at Name, row 3" "Alt+N after Ann's row"
echo "screens: $out/gridview-lines-*.png"
