#!/bin/sh
# The caret of memoview under a window manager (openbox), driven by real X input: text with
# Chinese and Japanese characters is copied in another program, pasted with Ctrl+V and saved; the caret
# shows and blinks, and after the paste it stands right after the last letter drawn ("end"), with
# no text drawn right of it, so the whole line is drawn where the memo measures it. The screen is
# kept as memoview-caret.png.
# Usage: MemoViewXCaret.sh MEMOVIEW OUTDIR
memo_test=caret
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
start_window_manager
file=$work/wide.txt
printf 'first line\n' > "$file"
open_memo "$file"
"$py" "$here/ClipboardWriter.py" '東京 x 日本語テキスト|end' > "$work/writer.out" &
writer=$!
trap 'kill $pid $wm $writer 2>/dev/null' EXIT
wait_until "$patience" grep -q ready "$work/writer.out" || fail "the other program did not copy the text"
focus_window
xdotool key ctrl+End Return ctrl+v
# Saved once the paste has arrived: the file shows when the text is in.
pasted() { xdotool key ctrl+s; [ "$(sed -n 2p "$file")" = '東京 x 日本語テキスト|end' ]; }
wait_until "$patience" pasted || fail "the pasted text did not arrive: $(cat "$file")"
# Two grabs in the caret's two phases differ only where it blinks: the second is the first picture
# that differs from the first.
grab_window "$work/a.png"
blinked() { grab_window "$work/b.png"; ! cmp -s "$work/a.png" "$work/b.png"; }
wait_until "$patience" blinked || fail "no caret blinks in the memo"
pngtopnm "$work/a.png" > "$work/a.ppm"
pngtopnm "$work/b.png" > "$work/b.ppm"
place=$("$py" "$here/CaretPlace.py" "$work/a.ppm" "$work/b.ppm")
cp "$work/a.png" "$out/memoview-caret.png"
[ "$place" = same ] && fail "no caret blinks in the memo"
set -- $place
left=$1 top=$2 right=$3 bottom=$4 ink=$5 after=$6 near=$7
[ $((bottom - top)) -ge 8 ] && [ $((right - left)) -le 3 ] || fail "what blinks is no caret: $place"
[ "$ink" -ge 0 ] && [ $((left - ink)) -le 4 ] && [ "$near" -ge 3 ] ||
  fail "the caret does not stand right after the d drawn last: $place"
[ "$after" -eq 0 ] || fail "text is drawn right of the caret: $place"
echo "screen: $out/memoview-caret.png (caret $place)"
