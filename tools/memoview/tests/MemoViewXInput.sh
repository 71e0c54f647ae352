#!/bin/sh
# Drives memoview on the display with real X input (xdotool): a click, Ctrl+End, Enter,
# typed markup with an accented letter and a Shift selection; the screen must show the
# change, and the screen after typing is kept as memoview-xinput.png for a person to look at.
# Usage: MemoViewXInput.sh MEMOVIEW OUTDIR
memo_test=xinput
. "$(dirname "$0")/MemoViewWindow.sh"
file=$work/xinput.html
printf '<html>\n<!-- a note -->\n<body>\n  <a href="x.htm">link</a>\n</body>\n</html>' > "$file"
open_memo "$file" --styler html
grab_window "$out/memoview-before.png"
xdotool mousemove --window "$win" 200 60 click 1
xdotool key ctrl+End Return
xdotool type --delay 20 '<p>caf'
xdotool key eacute
xdotool type --delay 20 ' "new" text</p>'
drawn xdotool key shift+Left shift+Left shift+Left shift+Left
grab_window "$out/memoview-xinput.png"
if cmp -s "$out/memoview-before.png" "$out/memoview-xinput.png"; then
  echo "the screen did not change after typing"
  exit 1
fi
echo "screen after typing: $out/memoview-xinput.png"
