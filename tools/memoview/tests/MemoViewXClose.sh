#!/bin/sh
# Closing memoview with unsaved text by real X input: typed text, then closing the window (what a
# window manager does for Alt+F4 or the close button) asks "Save the changes to ...?" with Save,
# Discard and Cancel. Escape keeps the window and the text; File > Exit (Alt+F, X) asks again and
# Alt+D closes without saving. In a second run Alt+S saves first: the file holds the text and keeps
# its LF line ends. A window without changes closes at once. The question is kept as
# memoview-close-question.png.
# Usage: MemoViewXClose.sh MEMOVIEW OUTDIR
memo_test=close
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/close.txt
original='first line
second line'
printf '%s\n' "$original" > "$file"
gone() { ! kill -0 "$pid" 2>/dev/null; }
question() { xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null | head -1; }
asked() { [ -n "$(question)" ]; }
# type_and_close [KEYS...]: types at the start of the text, then closes the window (by the KEYS
# given, else as Alt+F4 does) and waits for the question; sets q to it.
type_and_close() {
  focus_window
  xdotool key ctrl+Home
  xdotool type --delay 20 "TYPED "
  if [ $# -gt 0 ]; then xdotool key "$@"; else close_window; fi
  wait_until "$patience" asked || { echo "closing with unsaved text did not ask"; exit 1; }
  q=$(question)
  wait_for 'window_painted "$q"' || { echo "the question is never drawn"; exit 1; }
}

open_memo "$file"
type_and_close
grab_screen "$out/memoview-close-question.png"
focus_window "$q"
xdotool key Escape
wait_until "$patience" sh -c '[ -z "$(xdotool search --onlyvisible --name "^Unsaved changes$" 2>/dev/null)" ]' ||
  { echo "Escape did not close the question"; exit 1; }
focus_window
gone && { echo "Cancel closed the window"; exit 1; }
open_menu f
xdotool key x
wait_until "$patience" asked || { echo "File > Exit did not ask"; exit 1; }
focus_window "$(question)"
xdotool key alt+d
wait_until "$patience" gone || { echo "Discard did not close the window"; exit 1; }
[ "$(cat "$file")" = "$original" ] || { echo "Discard wrote the file:"; cat "$file"; exit 1; }

open_memo "$file"
type_and_close
focus_window "$q"
xdotool key alt+s
wait_until "$patience" gone || { echo "Save did not close the window"; exit 1; }
[ "$(cat "$file")" = "TYPED first line
second line" ] || { echo "Save did not write the text:"; cat "$file"; exit 1; }
grep -q "$(printf '\r')" "$file" && { echo "saving turned the LF line ends into CR LF"; od -c "$file" | head; exit 1; }

# Nothing changed: closing needs no question.
open_memo "$file"
close_window
wait_until "$patience" gone || { echo "a window without changes did not close (asked: $(question))"; exit 1; }
echo "screens: $out/memoview-close-question.png"
