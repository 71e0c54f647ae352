#!/bin/sh
# memoview with real X input over text a reader takes character by character: an accented
# letter written as e and a mark, an emoji with a skin tone, a family joined by zero-width
# joiners and a flag are each one step for Right and one for Delete and Backspace; a click on
# the first pixels right of the gutter puts the caret at the line's start; End on a line of
# 60,000 wide characters shows the line's end at once. The screen is kept as
# memoview-clusters.png.
# Usage: MemoViewXClusters.sh MEMOVIEW OUTDIR
memo_test=clusters
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
start_window_manager
file=$work/clusters.txt
"$py" - "$file" <<'PY'
import sys
family = "\U0001F468\u200D\U0001F469\u200D\U0001F467"
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("cafe\u0301 \U0001F44D\U0001F3FD " + family + " \U0001F1EF\U0001F1F5 end\n")
    f.write("second line\n")
    f.write("\u6771\u4EAC" * 30000 + "END\n")
PY
open_memo "$file"
xdotool windowmove "$win" 0 0
focus_window
# Right passes c, a, f, the accented e, a blank, the thumb, a blank: the caret stands before the
# family; brackets go round it; past the next blank Delete takes the whole flag; after the thumb
# Backspace takes it whole.
xdotool key ctrl+Home
xdotool key --delay 30 Right Right Right Right Right Right Right
xdotool type --delay 30 '['
xdotool key Right
xdotool type --delay 30 ']'
xdotool key Right Delete ctrl+Home Right Right Right Right Right Right BackSpace
grab_window "$out/memoview-clusters.png"
# A click on the first pixel right of the gutter, on the second line, then Z.
pngtopnm "$out/memoview-clusters.png" > "$work/screen.ppm"
set -- $("$py" "$here/RowInk.py" "$work/screen.ppm" 44 300)
start=$1
xdotool mousemove --window "$win" "$start" 44 click 1
xdotool type --delay 30 'Z'
# End on the line of wide characters shows its end: the row's ink stops short of the right edge.
drawn xdotool key ctrl+Home Down Down End
grab_window "$work/end.png"
pngtopnm "$work/end.png" > "$work/end.ppm"
set -- $("$py" "$here/RowInk.py" "$work/end.ppm" 60 300)
ink=$2
width=$(head -c 20 "$work/end.ppm" | sed -n 2p | cut -d' ' -f1)
cp "$work/end.png" "$out/memoview-clusters-end.png"
[ "$ink" -gt 0 ] && [ "$ink" -lt $((width - 16)) ] ||
  fail "after End the line of wide characters fills the view to x $ink of $width: its end is not shown"
saved() { xdotool key ctrl+s; [ "$(sed -n 2p "$file")" = "Zsecond line" ]; }
wait_until "$patience" saved || fail "the click left of the first letter did not put the caret before it: $(sed -n 2p "$file")"
expected=$("$py" -c 'print("cafe\u0301  [\U0001F468\u200D\U0001F469\u200D\U0001F467]  end")')
[ "$(sed -n 1p "$file")" = "$expected" ] || fail "the keys did not step over whole characters: $(sed -n 1p "$file")"
echo "screens: $out/memoview-clusters.png $out/memoview-clusters-end.png"
