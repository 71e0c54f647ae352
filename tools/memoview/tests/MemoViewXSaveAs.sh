#!/bin/sh
# memoview on a file that does not exist yet opens an empty document under that name; typed text
# and Ctrl+S make the file. File > Save As (Ctrl+Shift+S) writes the text to a file the person
# names, which becomes the window's file. The dialog is kept as memoview-saveas.png.
# Usage: MemoViewXSaveAs.sh MEMOVIEW OUTDIR
set -u
memoview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/memoview-saveas
rm -rf "$work"
mkdir -p "$work"
file=$work/new.txt
other=$work/other.txt
start_window "memoview - $file" "$memoview" "$file"
fail() { echo "$1"; grab_screen "$out/memoview-saveas-failed.png"; exit 1; }
focus_window
xdotool type --delay 20 "hello"
xdotool key ctrl+s
wait_until 5 sh -c "[ \"\$(cat '$file' 2>/dev/null)\" = hello ]" || fail "Ctrl+S did not make the new file"
xdotool key ctrl+shift+s
wait_until 10 sh -c "xdotool search --onlyvisible --name '^Save As\$' >/dev/null 2>&1" || fail "Save As asked nothing"
sleep 0.5
grab_screen "$out/memoview-saveas.png"
focus_window "$(xdotool search --onlyvisible --name '^Save As$' | head -1)"
xdotool key ctrl+a
xdotool type --delay 10 "$other"
xdotool key Return
wait_until 10 sh -c "[ \"\$(cat '$other' 2>/dev/null)\" = hello ]" || fail "Save As did not write the named file"
wait_until 5 sh -c "[ \"\$(xdotool getwindowname $win)\" = 'memoview - $other' ]" || fail "the window does not name the new file"
echo "screen: $out/memoview-saveas.png"
