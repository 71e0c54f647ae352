#!/bin/sh
# memoview's Go menu by real X keys: Ctrl+G asks for a line and puts the caret there, nothing
# selected, also from a caret past a line's end; Ctrl+Shift+3
# sets bookmark 3 on the caret line and Ctrl+3 comes back to it from the top; Ctrl+Shift+F folds
# the selected lines into their first (a line the selection ends at column 0 of is not one of
# them), so Down from there goes past them, Ctrl+Shift+T unfolds them again and the same lines
# fold again; Ctrl+Shift+I and Ctrl+Shift+U indent and unindent the selected lines, taken as
# folding takes them; a line number past the end is said to be none and asked again; Ctrl+G
# with its answer typed at once, before the box comes up, goes to that line. What was typed at each place must be saved where it was typed. The screen
# with the folded lines is kept as memoview-go-folded.png.
# Usage: MemoViewXGo.sh MEMOVIEW OUTDIR
memo_test=go
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/lines.txt
printf 'line1\nline2\nline3\nline4\nline5\nline6\n' > "$file"
open_memo "$file"
focus_window
# From a caret standing past the end of line 1, where nothing is selected.
xdotool key End Right Right Right
xdotool key ctrl+g
focus_dialog "Go to Line" || fail "Ctrl+G asked for no line"
xdotool type --delay 30 99
xdotool key Return
focus_dialog memoview || fail "a line past the end was not said to be none"
xdotool key Return
# The box asks again, its answer selected: what is typed replaces it.
focus_dialog "Go to Line" || fail "the Go to Line box did not come back after its answer was refused"
xdotool type --delay 30 5
xdotool key Return
wait_for '[ -z "$(window_named "Go to Line")" ]' || fail "Enter did not close the Go to Line box"
focus_window
xdotool type --delay 30 A
xdotool key ctrl+shift+3 ctrl+Home
drawn xdotool key ctrl+3
xdotool type --delay 30 B
# A selection ending at column 0 of line 5 holds lines 2 to 4: those fold.
xdotool key ctrl+Home Down shift+Down shift+Down shift+Down
drawn xdotool key ctrl+shift+f
grab_window "$out/memoview-go-folded.png"
# The caret stands on the folded line 2; Down goes to line 5, past the folded lines 3 and 4.
xdotool key Down
xdotool type --delay 30 C
drawn xdotool key Up ctrl+shift+t
xdotool key Down Home
xdotool type --delay 30 D
# The same lines, opened, fold again.
xdotool key ctrl+Home Down shift+Down shift+Down shift+End
drawn xdotool key ctrl+shift+f
xdotool key Down Home
xdotool type --delay 30 E
drawn xdotool key Up ctrl+shift+t
xdotool key ctrl+s
expected='line1
line2
Dline3
line4
ECBAline5
line6'
wait_for '[ "$(cat "$file")" = "$expected" ]' || { echo "saved:"; cat "$file"; fail "the Go menu's keys did not put the caret where they should"; }
# Edit > Indent Lines (Ctrl+Shift+I) moves the selected lines right by a tab's width, Unindent
# Lines (Ctrl+Shift+U) back, each one undo step; as with folding, a selection ending at column 0
# of line 3 holds lines 1 and 2 only.
xdotool key ctrl+Home shift+Down shift+Down
drawn xdotool key ctrl+shift+i
xdotool key ctrl+shift+i ctrl+shift+u ctrl+s
expected_indented='    line1
    line2
Dline3'
wait_for '[ "$(head -3 "$file")" = "$expected_indented" ]' || { echo "saved:"; cat "$file"; fail "Indent and Unindent Lines did not move the selected lines"; }
xdotool key ctrl+z ctrl+z ctrl+z ctrl+s
wait_for '[ "$(cat "$file")" = "$expected" ]' || { echo "saved:"; cat "$file"; fail "Undo did not take the indents back"; }
# Keys typed at once after Ctrl+G, before the box has come up, are the box's: Ctrl+A and 3 answer
# it and Enter goes to line 3; none of them reaches the text.
focus_window
xdotool key ctrl+g ctrl+a 3 Return
wait_for '[ -z "$(window_named "Go to Line")" ]' || fail "the keys typed ahead did not answer the Go to Line box"
focus_window
xdotool type --delay 30 Q
expected_ahead='line1
line2
QDline3
line4
ECBAline5
line6'
wait_until "$patience" sh -c 'xdotool key ctrl+s; [ "$(cat "$0")" = "$1" ]' "$file" "$expected_ahead" ||
  { echo "saved:"; cat "$file"; fail "keys typed ahead of the Go to Line box did not all go to it"; }
echo "folded: $out/memoview-go-folded.png"
