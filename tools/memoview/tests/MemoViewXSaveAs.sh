#!/bin/sh
# memoview on a file that does not exist yet, named relative to the current folder, opens an empty
# document titled by the file's full path and says once that the file is new; typed text and
# Ctrl+S make the file. File > Save As (Ctrl+Shift+S) writes the text to a file the person
# names, which becomes the window's file. A full name typed over the proposed one, whose stem the
# dialog selects, is saved under that name, not with the extension twice; when that name exists,
# the question whether to replace it comes first. The dialog is kept as memoview-saveas.png.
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
cd "$work"
start_window "memoview - $file" "$memoview" new.txt
fail() { echo "$1"; grab_screen "$out/memoview-saveas-failed.png"; exit 1; }
wait_until "$patience" window_titled memoview || fail "the new file was not mentioned"
grab_screen "$out/memoview-saveas-new.png"
focus_window "$(xdotool search --onlyvisible --name '^memoview$' | head -1)"
xdotool key Return
wait_until "$patience" no_window_titled memoview || fail "the note on the new file stays"
focus_window
xdotool type --delay 20 "hello"
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(cat '$file' 2>/dev/null)\" = hello ]" || fail "Ctrl+S did not make the new file"
no_window_titled memoview || fail "the note on the new file came again"
xdotool key ctrl+shift+s
focus_dialog "Save As" || fail "Save As asked nothing"
settled "$dialog" || fail "the Save As dialog never stopped changing"
grab_screen "$out/memoview-saveas.png"
xdotool key ctrl+a
type_in_field "$other"
xdotool key Return
wait_until "$patience" sh -c "[ \"\$(cat '$other' 2>/dev/null)\" = hello ]" || fail "Save As did not write the named file"
wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = 'memoview - $other' ]" || fail "the window does not name the new file"
echo "screens: $out/memoview-saveas-new.png $out/memoview-saveas.png"

# Save As again: the dialog proposes other.txt with "other" selected; "third.txt" typed over it
# leaves the field holding "third.txt.txt".
save_as_typed() {
  xdotool key ctrl+shift+s
  focus_dialog "Save As" || fail "Save As asked nothing"
  type_in_field "$1" "$1.txt"
  xdotool key Return
}
save_as_typed third.txt
wait_until "$patience" sh -c "[ \"\$(cat '$work/third.txt' 2>/dev/null)\" = hello ]" || fail "the typed name third.txt was not saved"
[ ! -e "$work/third.txt.txt" ] || fail "the extension was doubled: third.txt.txt"
wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = 'memoview - $work/third.txt' ]" || fail "the window does not name third.txt"
# The same name once more: it exists, so the replacement is asked about; No brings the dialog back.
xdotool type --delay 20 " again"
echo "keep" > "$work/other2.txt"
save_as_typed other2.txt
wait_until "$patience" window_titled "Confirm Save As" || fail "replacing other2.txt was not asked about"
focus_window "$(xdotool search --onlyvisible --name '^Confirm Save As$' | head -1)"
xdotool key Escape
wait_until "$patience" no_window_titled "Confirm Save As" || fail "the question stays"
focus_dialog "Save As" || fail "the save dialog did not come back after No"
[ "$(cat "$work/other2.txt")" = keep ] || fail "No replaced other2.txt"
xdotool key Escape
wait_until "$patience" no_window_titled "Save As" || fail "the save dialog stays"
