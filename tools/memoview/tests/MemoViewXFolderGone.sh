#!/bin/sh
# memoview on a file named relative to the current folder, whose folder is then removed: typing
# goes on with no message and the title marks the change; Save As from the menu opens its dialog;
# Ctrl+S says the folder is gone and offers Save As, which opens and writes the text where the
# person names. The question is kept as memoview-foldergone-question.png.
# Usage: MemoViewXFolderGone.sh MEMOVIEW OUTDIR
memo_test=foldergone
. "$(dirname "$0")/MemoViewWindow.sh"
mkdir -p "$work/gone"
printf 'kept\n' > "$work/gone/note.txt"
rescued=$work/rescued.txt
cd "$work/gone"
start_window "memoview - $work/gone/note.txt" "$memoview" note.txt
cd "$work"
rm -rf "$work/gone"
focus_window
xdotool key ctrl+End
xdotool type --delay 20 "typed"
wait_until "$patience" window_titled "memoview - $work/gone/note.txt \*" || fail "the title does not mark the typed text"
no_window_titled memoview || fail "typing brought up a message"
# File > Save As by the menu opens its dialog; Escape leaves the text as it is.
focus_window
choose_menu f a
focus_dialog "Save As" || fail "File > Save As opened no dialog"
xdotool key Escape
wait_until "$patience" no_window_titled "Save As" || fail "the save dialog stays"
# Ctrl+S: the question names the gone folder and its first button is Save As.
focus_window
xdotool key ctrl+s
focus_dialog "Folder gone" || fail "Ctrl+S did not say the folder is gone"
settled "$dialog" || fail "the question never stopped changing"
grab_screen "$out/memoview-foldergone-question.png"
xdotool key Return
file_dialog "Save As" "$rescued"
wait_until "$patience" sh -c "[ \"\$(cat '$rescued' 2>/dev/null)\" = 'kepttyped' ] || [ \"\$(cat '$rescued' 2>/dev/null)\" = 'kept
typed' ]" || fail "the text was not saved to $rescued: $(cat "$rescued" 2>&1)"
wait_until "$patience" window_titled "memoview - $rescued" || fail "the window does not name $rescued"
echo "screens: $out/memoview-foldergone-question.png"
