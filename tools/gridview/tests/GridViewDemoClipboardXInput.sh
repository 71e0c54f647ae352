#!/bin/sh
# Drives gridview --demo's clipboard and typing with real X input (xdotool), as a person uses
# them: Ctrl+V of a clipboard without text, and a paste its cell refuses whole, are told in a box
# and mark nothing changed; Ctrl+C
# and Ctrl+Insert give another program (xclip) the current cell; a typed value replaces the
# cell's; text another program put on the clipboard pastes by Ctrl+V (tab-separated, cell for
# cell), by Edit > Paste and by Shift+Insert; a merged area copies its text once, its covered
# cells as empty fields, and as one cell of the copied table spanning its columns and rows, and
# a value pasted for a cell it covers is refused and named; a progress bar takes a number from 0
# to 100 and a check box its check texts, anything else pasted into them is refused and named, and
# typed is refused with a balloon saying what the cell takes, and Undo gives a box the state a
# paste changed; an amount's editor drops the letters typed after a number, and a pasted amount
# that is no number is refused;
# a table pasted into an open cell editor ends the edit, keeping what was typed, and fills the
# cells from there, the block selected, and Undo takes the paste back; a paste past the last row
# and column adds a numbered row with its check box and bar and a headed column, and Save As
# writes all of that (the merged area once, the notes' text without their tags, a heading for
# every column). The screens are kept as gridview-democlipboard*.png for a person to look at.
# Usage: GridViewDemoClipboardXInput.sh GRIDVIEW OUTDIR
# gridview's File menu bar sits above the grid: grid positions count from below it.
menu_bar=20
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
start_window "gridview - demo" "$gridview" --demo
focus_window
# offer TEXT: another program (xclip) holds TEXT on the clipboard.
offer() {
  offered=$1
  printf '%s' "$offered" | xclip -selection clipboard
  wait_for '[ "$(clipboard_text)" = "$offered" ]' || { echo "xclip did not take the clipboard with \"$offered\""; exit 1; }
}
# expect_copy KEYS WANTED STEP: KEYS copy, and the clipboard then holds WANTED (tabs shown as T,
# CRs as R and LFs as N: the clipboard gives other programs LF line ends).
expect_copy() {
  copied=$(copied_text xdotool key "$1" | tr '\t\r\n' 'TRN') || { echo "$1 put nothing on the clipboard ($3)"; exit 1; }
  [ "$copied" = "$2" ] || { echo "after $3, $1 copied \"$copied\", not \"$2\""; exit 1; }
}

message() { xdotool search --onlyvisible --name "^gridview$" 2>/dev/null | head -1; }
# expect_refusal WHAT [TITLE]: a message shows for WHAT, the window titled TITLE behind it when
# given; Enter closes it.
expect_refusal() {
  wait_for 'm=$(message); [ -n "$m" ] && window_painted "$m"' || { echo "$1 told nothing"; exit 1; }
  [ -z "${2:-}" ] || [ "$(title)" = "$2" ] ||
    { echo "while the message for $1 shows, the title reads \"$(title)\", not \"$2\""; exit 1; }
  grab_screen "$out/gridview-democlipboard-refused.png"
  focus_window "$(message)"
  xdotool key Return
  wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^gridview$" 2>/dev/null)" ]' ||
    { echo "Enter did not close the message"; exit 1; }
  focus_window
}

# The current cell starts on Avery. An empty clipboard pastes nothing, and says so in a box; a
# value Avery's check box cannot show is refused whole. Neither marks the grid changed, not even
# while its message shows.
offer ""
xdotool key ctrl+v
expect_refusal "Ctrl+V of an empty clipboard" "gridview - demo"
offer "maybe"
xdotool key Right Right ctrl+v
expect_refusal "Ctrl+V of maybe into Avery's check box" "gridview - demo"
expect_whole_title "gridview - demo" "the refused pastes"
drawn xdotool key Left Left

expect_copy ctrl+c "Avery" "the start"
xdotool key Down
expect_copy ctrl+Insert "Blake" "Down"

# A typed value replaces Blake, and the title marks the change.
xdotool type --delay 30 "Zed"
xdotool key Return
expect_copy ctrl+c "Zed" "typing Zed and Return"
expect_whole_title "gridview - demo *" "a typed cell"

# Another program's text: two tab-separated fields fill Casey and Quito. Each paste is waited
# for on the screen: the clipboard must not change under it before it has read it.
offer "$(printf 'Paris\tbusy')"
drawn xdotool key Down
drawn xdotool key ctrl+v
# The pasted cells end selected: Ctrl+C copies them again.
expect_copy ctrl+c "ParisTbusy" "Ctrl+V of Paris, tab, busy on Casey"
xdotool key Right
expect_copy ctrl+c "busy" "Ctrl+V of Paris, tab, busy on Casey (Quito's cell)"
offer "Menu"
drawn xdotool key Down
drawn choose_menu e p
expect_copy ctrl+c "Menu" "Edit > Paste on Perth"
offer "Shifted"
drawn xdotool key Down
drawn xdotool key shift+Insert
expect_copy ctrl+c "Shifted" "Shift+Insert on Turin"

# The merged area (2 columns, 3 rows) copies its text once, at its first cell.
drawn xdotool mousemove --window "$win" 390 $((140 + menu_bar)) click 1
expect_copy ctrl+c "merged areaTNTNTN" "a click on the merged area"
# The table other programs paste as formatted cells holds the area as one cell with its spans.
html=$(timeout 5 xclip -o -selection clipboard -t text/html 2>/dev/null)
echo "$html" | grep -qF '<td colspan="2" rowspan="3">merged area</td></tr><tr></tr><tr></tr></table>' ||
  { echo "the copied table holds the merged area as: $html"; exit 1; }
grab_window "$out/gridview-democlipboard.png"
# A value pasted for a cell the merged area covers cannot land there: it is refused and named in
# a message, and the area keeps the value pasted into its first cell.
offer "$(printf 'merged area\tlost')"
xdotool key ctrl+v
expect_refusal "a paste over the merged area's covered cell"
cp "$out/gridview-democlipboard-refused.png" "$out/gridview-democlipboard-merged-refused.png"
expect_copy ctrl+c "merged areaTNTNTN" "the paste over the merged area"

# In Harper's open editor a line of text pastes at the caret; a table pasted there keeps what
# was typed and pasted, fills Harper's and Indigo's names and cities and ends selected; Undo takes
# the table back to the name typed and pasted. A click on the current cell opens its editor.
click 64 203
click 64 203
wait_for 'cell_is_white 84 $((203 + menu_bar))' || { echo "a click on Harper, the current cell, opened no editor"; exit 1; }
xdotool type --delay 30 "Ty"
offer "ped"
drawn xdotool key ctrl+v
offer "$(printf 'P1\tQ1\nP2\tQ2')"
drawn xdotool key ctrl+v
grab_window "$out/gridview-democlipboard-editorpaste.png"
expect_copy ctrl+c "P1TQ1NP2TQ2N" "Ctrl+V of a table into Harper's open editor"
drawn xdotool key ctrl+z
xdotool key Right Left
expect_copy ctrl+c "Typed" "Undo of the table pasted into Harper's editor"

# A progress bar shows a number from 0 to 100 and a check box one of its check texts: anything
# else typed into them is refused with a balloon naming what the cell takes, and anything else
# pasted is refused and named in a message; the cell keeps its value.
drawn xdotool mousemove --window "$win" 257 $((35 + menu_bar)) click 1
xdotool key F2 ctrl+a
xdotool type --delay 30 "xyz"
xdotool key Return
wait_for '[ -n "$(xdotool search --onlyvisible --name "^Progress cannot hold xyz: its bar takes a number from 0 to 100$")" ]' ||
  { echo "typing xyz into Avery's progress showed no balloon"; exit 1; }
xdotool key Escape
expect_copy ctrl+c "20" "xyz typed into Avery's progress"
for refused in xyz 150; do
  offer "$refused"
  xdotool key ctrl+v
  expect_refusal "$refused into Avery's progress"
  expect_copy ctrl+c "20" "the refused paste of $refused into Avery's progress"
done
offer "55"
drawn xdotool key ctrl+v
expect_copy ctrl+c "55" "Ctrl+V of 55 into Avery's progress"
# Avery's box is ticked: the check-true text.
drawn xdotool key Left
offer "maybe"
xdotool key ctrl+v
expect_refusal "maybe into Avery's check box"
expect_copy ctrl+c "Y" "the refused paste of maybe into Avery's check box"
offer "N"
drawn xdotool key ctrl+v
expect_copy ctrl+c "N" "Ctrl+V of N into Avery's check box"
# Undo gives the box back the state it had, Redo the pasted one.
drawn xdotool key ctrl+z
expect_copy ctrl+c "Y" "Ctrl+Z of the N pasted into Avery's check box"
drawn xdotool key ctrl+y
expect_copy ctrl+c "N" "Ctrl+Y of the N pasted into Avery's check box"
[ -z "$(message)" ] || { echo "a value the cell holds was refused"; exit 1; }

# Blake's Amount is a number: the letters typed after one are dropped by its editor, and a pasted
# text that is no number is refused and named.
drawn xdotool key Down Right Right Right
xdotool type --delay 30 "8.5xyz"
xdotool key Return
expect_copy ctrl+c "8.5" "8.5xyz typed into Blake's amount"
offer "7.25xyz"
xdotool key ctrl+v
expect_refusal "7.25xyz pasted into Blake's amount"
expect_copy ctrl+c "8.5" "the refused paste of 7.25xyz into Blake's amount"

# Two lines of three fields pasted on Kai's Amount reach past the last row and column: the new
# row is numbered as the others are, its bar at 0 % saved as the 0 it shows, the new column
# headed; every amount is aligned right.
offer "$(printf '1.00\tx\ty\n2.00\tz\tw')"
drawn xdotool mousemove --window "$win" 470 $((271 + menu_bar)) click 1
drawn xdotool key ctrl+v
grab_window "$out/gridview-democlipboard-grown.png"
csv=$out/gridview-democlipboard.csv
rm -f "$csv"
choose_menu f a
file_dialog "Save As" "$csv"
wait_until "$patience" test -s "$csv" || { echo "Save As did not write $csv"; exit 1; }
saved() { sed '1s/^\xEF\xBB\xBF//' "$csv" | tr -d '\r'; }
for line in '1:Name,City,Done,Progress,Note,Amount,Rank,Column 8' '2:Avery,Lisbon,N,55,bold and italic,12.50,3,' \
  '6:Emery,Shifted,Y,0,merged area,,4,' '12:Kai,Tunis,Y,70,,1.00,x,y' '13:,,N,0,,2.00,z,w'; do
  at=${line%%:*} wanted=${line#*:}
  got=$(saved | sed -n "${at}p")
  [ "$got" = "$wanted" ] || { echo "line $at of the saved file is \"$got\", not \"$wanted\""; saved; exit 1; }
done
echo "screens: $out/gridview-democlipboard*.png"
