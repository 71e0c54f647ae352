#!/bin/sh
# memoview's Edit menu and title by real X input, the menu opened with Alt+E and its letters:
# a tab-separated file copied whole (Ctrl+A, Ctrl+C) reaches another program with its tabs; a
# file with tabs saved unchanged stays byte for byte; the title ends in "*" while the text
# differs from the file, and Undo and Redo take it there and back; selected lines reach
# another program (ClipboardReader.py) with LF line ends and the tab of the edited line, by Cut
# and as the primary selection; Find with Match case and Whole word, Find Next (F3 and Alt+E, N), Replace with Whole word;
# the first save over a file that held tabs asks; an export keeps the document's name; File >
# Open asks before a change is given up.
# The screens are kept as memoview-edit-*.png.
# Usage: MemoViewXEdit.sh MEMOVIEW OUTDIR
set -u
memoview=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../XDisplayTest.sh"
needs_display
needs_python_gtk
work=$out/memoview-edit
rm -rf "$work"
mkdir -p "$work"
file=$work/tabs.txt
printf 'a\tb\nfoo Foo food\nlast\tx\ty' > "$file"
cp "$file" "$work/original.txt"
start_window "memoview - $file" "$memoview" "$file"
fail() { echo "$1"; grab_screen "$out/memoview-edit-failed.png"; exit 1; }
title_is() { [ "$(xdotool getwindowname "$win")" = "$1" ]; }
wait_window() { wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^$1\$' >/dev/null 2>&1"; }
reader() { "$py" "$here/ClipboardReader.py" "$@"; }
# answer TITLE KEY: the window TITLE has appeared; KEY goes to it.
answer() {
  focus_dialog "$1" || fail "no \"$1\" window"
  xdotool key "$2"
  wait_until "$patience" sh -c "! xdotool search --onlyvisible --name '^$1\$' >/dev/null 2>&1" || fail "the \"$1\" window stays"
  focus_window
}
# menu KEY: chooses the Edit menu's item KEY and waits until the menu has gone.
menu() {
  choose_menu e "$1"
  wait_for '! xwininfo -id "$menu" 2>/dev/null | grep -q "Map State: IsViewable"' || fail "the Edit menu stays after $1"
}

focus_window
# The whole text copied: the tabs the window shows as spaces go as tabs.
xdotool key ctrl+a ctrl+c
copied_whole() { reader UTF8_STRING > "$work/copied.txt" && cmp -s "$file" "$work/copied.txt"; }
wait_until "$patience" copied_whole || fail "Ctrl+A, Ctrl+C put on the clipboard: $(od -c "$work/copied.txt" | head -3)"
grab_window "$out/memoview-edit-copied.png"
xdotool key ctrl+Home
xdotool key ctrl+s
# The window takes the X after Ctrl+S: once the title marks it, the save has been done or not.
xdotool type X
wait_until "$patience" title_is "memoview - $file *" || fail "the title does not mark the change: $(xdotool getwindowname "$win")"
cmp -s "$file" "$work/original.txt" || fail "a save with nothing changed rewrote the file: $(od -c "$file" | head -3)"
menu u
wait_until "$patience" title_is "memoview - $file" || fail "Edit > Undo left: $(xdotool getwindowname "$win")"
menu r
wait_until "$patience" title_is "memoview - $file *" || fail "Edit > Redo left: $(xdotool getwindowname "$win")"

# The first two lines selected: the primary selection, then Cut, with LF line ends.
xdotool key ctrl+Home shift+Down shift+Down
primary_is_two_lines() {
  reader UTF8_STRING primary > "$work/primary.txt" && printf 'Xa\tb\nfoo Foo food\n' | cmp -s - "$work/primary.txt"
}
wait_until "$patience" primary_is_two_lines || fail "the primary selection holds: $(od -c "$work/primary.txt" | head -3)"
menu t
wait_until "$patience" sh -c "'$py' '$here/ClipboardReader.py' UTF8_STRING | grep -q food" || fail "Edit > Cut put nothing on the clipboard"
reader UTF8_STRING > "$work/cut.txt"
printf 'Xa\tb\nfoo Foo food\n' | cmp -s - "$work/cut.txt" || fail "the clipboard holds: $(od -c "$work/cut.txt" | head -3)"
grab_window "$out/memoview-edit-cut.png"
menu p

# Find "Foo" with Match case and Whole word: from the pasted text's end it goes on from the top and
# says so, and finds the second word of line 2, which Z replaces once Esc has closed the dialog.
menu f
focus_dialog Find || fail "Edit > Find asked nothing"
xdotool type --delay 20 Foo
find_before=$(window_picture "$dialog")
xdotool key alt+c alt+w
redrawn_since "$find_before" "$dialog" || fail "Match case and Whole word are not shown checked"
grab_window "$out/memoview-edit-find.png"
grab_screen "$out/memoview-edit-find.png"
xdotool key Return
answer memoview Return
# The Find dialog stays open for the next match; Esc closes it.
answer Find Escape
xdotool type Z
# F3 looks for "Foo" again: found nowhere now.
xdotool key F3
answer memoview Return
# Edit > Find Next by its letter N does the same (no other item of the menu has that letter).
menu n
answer memoview Return
# Replace every whole word "foo", whatever its case, by "bar".
menu e
focus_dialog Replace || fail "Edit > Replace asked nothing"
xdotool key ctrl+a
xdotool type --delay 20 foo
xdotool key Tab
xdotool type --delay 20 bar
xdotool key alt+c
xdotool key alt+a
answer memoview Return
# The Replace dialog stays open after Replace All; Esc closes it.
answer Replace Escape

# Saving over the file that held tabs asks first; Save writes spaces.
xdotool key ctrl+s
wait_window Tabs || fail "saving over a file with tabs asked nothing"
grab_screen "$out/memoview-edit-tabs.png"
answer Tabs Return
wait_until "$patience" sh -c "[ \"\$(cat '$file')\" = \"\$(printf 'Xa    b\nbar Z food\nlast    x    y')\" ]" || fail "the file holds: $(cat "$file")"
title_is "memoview - $file" || fail "the saved document's title is: $(xdotool getwindowname "$win")"

# An export writes a copy; the window keeps the document's name.
xdotool key ctrl+shift+e
file_dialog "Export to HTML" "$work/copy.html"
wait_until "$patience" test -s "$work/copy.html" || fail "the export wrote nothing"
title_is "memoview - $file" || fail "after the export the title is: $(xdotool getwindowname "$win")"
# File > Open over a change asks first; Discard gives it up and the other file opens.
other=$work/other.txt
printf 'the other file\n' > "$other"
xdotool type Q
wait_until "$patience" title_is "memoview - $file *" || fail "the title does not mark the typed Q"
xdotool key ctrl+o
answer 'Unsaved changes' alt+d
file_dialog Open "$other"
wait_until "$patience" title_is "memoview - $other" || fail "File > Open left the title: $(xdotool getwindowname "$win")"
[ "$(cat "$file")" = "$(printf 'Xa    b\nbar Z food\nlast    x    y')" ] || fail "the discarded change reached the file: $(cat "$file")"
echo "screens: $out/memoview-edit-copied.png $out/memoview-edit-cut.png $out/memoview-edit-find.png $out/memoview-edit-tabs.png"
