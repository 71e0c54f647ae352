#!/bin/sh
# Drives gridview --demo's clipboard and typing with real X input (xdotool), as a person uses
# them: Ctrl+V of a clipboard without text is refused and said so, nothing marked changed; Ctrl+C
# and Ctrl+Insert give another program (xclip) the current cell; a typed value replaces the
# cell's; text another program put on the clipboard pastes by Ctrl+V (tab-separated, cell for
# cell), by Edit > Paste and by Shift+Insert; and a merged area copies its text once, its covered
# cells as empty fields. The screen is kept as gridview-democlipboard.png for a person to look at.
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

# The current cell starts on Avery. An empty clipboard pastes nothing, and says so.
offer ""
xdotool key ctrl+v
expect_whole_title "gridview - demo: nothing to paste: the clipboard holds no text" "Ctrl+V of an empty clipboard"
xdotool key Escape
expect_whole_title "gridview - demo" "Escape after the refused paste"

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
expect_copy ctrl+c "Paris" "Ctrl+V of Paris, tab, busy on Casey"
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
grab_window "$out/gridview-democlipboard.png"
echo "screen: $out/gridview-democlipboard.png"
