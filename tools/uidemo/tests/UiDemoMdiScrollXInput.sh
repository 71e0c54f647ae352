#!/bin/sh
# The MDI frame made smaller than its documents shows scroll bars, and scrolling moves
# the documents: two documents opened, the frame narrowed to 260 by 200, a click on the
# horizontal bar's right end moves the documents to the left. Screens:
# uidemo-mdi-scroll-small.png, uidemo-mdi-scroll-scrolled.png.
# Usage: UiDemoMdiScrollXInput.sh UIDEMO OUTDIR
. "$(dirname "$0")/UiDemoMdi.sh"
for n in 1 2; do
  xdotool key ctrl+n
  wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document $n]" || { echo "no document $n: $(title)"; exit 1; }
done
# pixel FILE X Y: the colour there as "R G B"; caption_left FILE Y: the first x of the active
# caption's blue along row Y.
pixel() { /usr/bin/python3 -c "
import sys
from PIL import Image
print(*Image.open(sys.argv[1]).convert('RGB').getpixel((int(sys.argv[2]), int(sys.argv[3]))))" "$@"; }
caption_left() { /usr/bin/python3 -c "
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
y = int(sys.argv[2])
xs = [x for x in range(im.width) if im.getpixel((x, y))[0] < 100 and im.getpixel((x, y))[2] > 150]
print(xs[0] if xs else -1)" "$@"; }
xdotool windowsize "$win" 260 200
wait_for 'window_rect "$win"; [ "$rw" = 260 ] && [ "$rh" = 200 ]' || { echo "the frame was not made 260 by 200"; exit 1; }
# Where the documents' white would be, the bars stand: along the bottom and the right edge.
scroll_bars_shown() {
  grab_window "$out/uidemo-mdi-scroll-small.png"
  [ "$(pixel "$out/uidemo-mdi-scroll-small.png" 120 194)" != "255 255 255" ] || { bar=horizontal; return 1; }
  [ "$(pixel "$out/uidemo-mdi-scroll-small.png" 254 120)" != "255 255 255" ] || { bar=vertical; return 1; }
}
wait_until "$patience" scroll_bars_shown || { echo "no $bar scroll bar"; exit 1; }
settled
grab_window "$out/uidemo-mdi-scroll-small.png"
# The horizontal bar runs along the bottom, left of the vertical one: its right arrow.
drawn xdotool mousemove --window "$win" 230 190 click 1
drawn xdotool mousemove --window "$win" 230 190 click 1
grab_window "$out/uidemo-mdi-scroll-scrolled.png"
before=$(caption_left "$out/uidemo-mdi-scroll-small.png" 66)
after=$(caption_left "$out/uidemo-mdi-scroll-scrolled.png" 66)
[ "$before" -gt 0 ] && [ "$after" -ge 0 ] && [ "$after" -lt "$before" ] ||
  { echo "the click on the scroll bar did not move Document 2 to the left (its caption from $before to $after)"; exit 1; }
echo "screens: $out/uidemo-mdi-scroll-small.png $out/uidemo-mdi-scroll-scrolled.png"
