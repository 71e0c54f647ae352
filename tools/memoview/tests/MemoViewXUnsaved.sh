#!/bin/sh
# Drives memoview with real X input as a person edits a file: typing before and after a save,
# and on both sides of a dialog, are steps of their own for Ctrl+Z; after typing, a file dragged
# from another program onto the memo asks first, with the keyboard; Escape keeps the typed text, a second drop
# answered Save (a click) saves it and then opens the dropped file. Ctrl+Z undoes and
# Ctrl+Shift+Z redoes; Ctrl+H replaces every match and says how many; Ctrl+S saves. The file
# on disk shows each step. The screens are kept as memoview-unsaved-*.png.
# Usage: MemoViewXUnsaved.sh MEMOVIEW OUTDIR
memo_test=unsaved
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
start_window_manager
file=$work/small.txt
dropped=$work/dropped.txt
printf 'foo one\nno match here\nfoo foo two\n' > "$file"
for i in $(seq 1 20); do echo "dropped line $i" >> "$dropped"; done
open_memo "$file"
start_file_drag_source "$here/FileDragSource.py" "$dropped"
xdotool windowmove --sync "$win" 0 0
# The file keeps its LF line ends through every save.
saved_is() { [ "$(cat "$file")" = "$1" ] && ! grep -q "$(printf '\r')" "$file"; }
title_is() { [ "$(xdotool getwindowname "$win")" = "$1" ]; }
wait_window() { wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^$1\$' >/dev/null 2>&1"; }
focus_window
xdotool key ctrl+Home
xdotool type --delay 20 "MY EDIT "
# Undo, then redo with Ctrl+Shift+Z, then save: the typed words are in the file.
xdotool key ctrl+z ctrl+shift+z ctrl+s
wait_until "$patience" saved_is "$(printf 'MY EDIT foo one\nno match here\nfoo foo two')" ||
  fail "Ctrl+Shift+Z did not bring the typed words back: $(cat "$file")"
# Typing after the save, then across the Find dialog, then two Ctrl+Z: the saved text is back.
wait_until "$patience" title_is "memoview - $file" || fail "the save left the title at $(xdotool getwindowname "$win")"
xdotool type --delay 20 "MORE"
xdotool key ctrl+f
wait_window Find || fail "Ctrl+F asked nothing"
xdotool key Escape
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Find\$" 2>/dev/null)" ]' || fail "Escape left Find open"
focus_window
xdotool type --delay 20 "LESS"
xdotool key ctrl+z ctrl+z
wait_until "$patience" title_is "memoview - $file" ||
  fail "two Ctrl+Z after typing past a save and a dialog did not come back to the saved text: $(xdotool getwindowname "$win")"

# Replace every foo: the program says how many it replaced.
xdotool key ctrl+h
wait_window Replace || fail "Ctrl+H asked nothing"
xdotool type --delay 20 foo
xdotool key Tab
xdotool type --delay 20 bar
xdotool key alt+a
focus_dialog memoview || fail "Replace All said nothing"
grab_screen "$out/memoview-unsaved-replaced.png"
xdotool key Return
wait_until "$patience" no_window_titled memoview || fail "the note stays after Enter"
# The Replace dialog stays open after Replace All; Escape closes it.
focus_dialog Replace || fail "the Replace dialog closed after Replace All"
xdotool key Escape
wait_until "$patience" no_window_titled Replace || fail "Escape left Replace open"
focus_window

# Unsaved now: a drop asks; Escape keeps the text and the file.
drag_file 300 200
wait_window 'Unsaved changes' || fail "dropping a file over unsaved text asked nothing"
wait_for 'window_painted "$(window_named "Unsaved changes")"' || fail "the question is never drawn"
grab_screen "$out/memoview-unsaved-question.png"
# The question, drawn, takes the keyboard: the window manager gives it when the drop counts as
# the user's act on the memo; on a loaded machine it may come to the question a while after, or
# (its time judged stale) not at all, and a person then clicks the question to answer by keys:
# so does this, on its message, away from the buttons.
asking() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(window_named 'Unsaved changes')" ]; }
if ! asking; then
  echo "the question came up without the keyboard: clicked"
  xdotool mousemove --window "$(window_named 'Unsaved changes')" 12 12 click 1
  wait_until "$patience" asking || fail "the question after the drop does not take the keyboard, even clicked"
fi
xdotool key Escape
wait_until "$patience" no_window_titled "Unsaved changes" || fail "Escape left the question"
title_is "memoview - $file *" || fail "the drop went ahead after Escape: $(xdotool getwindowname "$win")"
focus_window
xdotool key ctrl+z ctrl+shift+z
settled
grab_window "$out/memoview-unsaved-kept.png"

# A second drop answered Yes saves the text, then opens the dropped file.
drag_file 300 200
wait_window 'Unsaved changes' || fail "the second drop asked nothing"
# The question's buttons are Save, Discard and Cancel from the left: a click on the first.
question=$(window_named 'Unsaved changes')
eval "$(xdotool getwindowgeometry --shell "$question" | sed -n 's/^WIDTH=/qw=/p; s/^HEIGHT=/qh=/p')"
xdotool mousemove --window "$question" $((qw / 6)) $((qh - 28)) click 1
wait_until "$patience" title_is "memoview - $dropped" || fail "the dropped file was not opened: $(xdotool getwindowname "$win")"
saved_is "$(printf 'MY EDIT bar one\nno match here\nbar bar two')" || fail "the text was not saved first: $(cat "$file")"
settled
grab_window "$out/memoview-unsaved-opened.png"
echo "screens: $out/memoview-unsaved-replaced.png $out/memoview-unsaved-question.png $out/memoview-unsaved-opened.png"
