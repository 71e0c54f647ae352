#!/bin/sh
# A document window of the MDI example resizes from its frame as a desktop's windows do:
# over the right border the pointer changes its shape; pressing there and
# dragging widens the window; the bottom-right corner drags both ways; the left border
# dragged far past the right one leaves the window at its smallest, right edge in place,
# its caption buttons still there; the bottom border dragged above the top leaves the
# caption alone. Screens: uidemo-mdi-resize-*.png.
# Usage: UiDemoMdiResizeXInput.sh UIDEMO OUTDIR
. "$(dirname "$0")/UiDemoMdi.sh"
xdotool key ctrl+n
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 1]" || { echo "no document: $(title)"; exit 1; }
settled
# The client area starts below the 20-pixel menu bar; Document 1's frame spans 10..310
# across it and 10..210 down, its border 3 pixels wide.
window_origin
cx=$wx
cy=$((wy + 20))
workspace="171 171 171"
pixel() { /usr/bin/python3 -c "
import sys
from PIL import Image
print(*Image.open(sys.argv[1]).convert('RGB').getpixel((int(sys.argv[2]), int(sys.argv[3]))))" "$@"; }
screen_at() { grab_screen "$out/uidemo-mdi-resize-probe.png"; pixel "$out/uidemo-mdi-resize-probe.png" "$1" "$2"; }
# caption_span Y: the first and last x of the active caption's blue along screen row Y.
caption_span() { grab_screen "$out/uidemo-mdi-resize-probe.png"; /usr/bin/python3 -c "
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
y = int(sys.argv[2])
xs = [x for x in range(im.width) if im.getpixel((x, y)) == (58, 127, 209)]
print(xs[0], xs[-1]) if xs else print(-1, -1)" "$out/uidemo-mdi-resize-probe.png" "$1"; }
# pointer_shape: the pointer's picture as the X server shows it now (size, hot spot and a
# digest of its pixels), whatever lies under it.
pointer_shape() { /usr/bin/python3 -c "
import ctypes, hashlib
class Image(ctypes.Structure):
    _fields_ = [('x', ctypes.c_short), ('y', ctypes.c_short), ('width', ctypes.c_ushort), ('height', ctypes.c_ushort),
                ('xhot', ctypes.c_ushort), ('yhot', ctypes.c_ushort), ('serial', ctypes.c_ulong),
                ('pixels', ctypes.POINTER(ctypes.c_ulong)), ('atom', ctypes.c_ulong), ('name', ctypes.c_char_p)]
x11 = ctypes.CDLL('libX11.so.6')
xfixes = ctypes.CDLL('libXfixes.so.3')
x11.XOpenDisplay.restype = ctypes.c_void_p
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(Image)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
image = xfixes.XFixesGetCursorImage(display).contents
pixels = bytes(ctypes.string_at(image.pixels, image.width * image.height * ctypes.sizeof(ctypes.c_ulong)))
print(image.width, image.height, image.xhot, image.yhot, hashlib.md5(pixels).hexdigest())"; }

# Over the empty workspace the pointer is the arrow; over the right border another shape.
xdotool mousemove $((cx + 400)) $((cy + 110))
settled
arrow=$(pointer_shape)
xdotool mousemove $((cx + 308)) $((cy + 110))
wait_for '[ "$(pointer_shape)" != "$arrow" ]' || { echo "over the document's right border the pointer keeps its shape ($arrow)"; exit 1; }
sizing=$(pointer_shape)
# Back over the workspace it loses the sizing shape.
xdotool mousemove $((cx + 400)) $((cy + 110))
wait_for '[ "$(pointer_shape)" != "$sizing" ]' || { echo "back over the workspace the pointer keeps the sizing shape ($sizing)"; exit 1; }
xdotool mousemove $((cx + 308)) $((cy + 110))
wait_for '[ "$(pointer_shape)" = "$sizing" ]' || { echo "over the right border again the pointer is $(pointer_shape)"; exit 1; }

# Dragging the right border 100 pixels to the right widens the document by 100.
[ "$(screen_at $((cx + 380)) $((cy + 110)))" = "$workspace" ] || { echo "no empty workspace right of the document"; exit 1; }
set -- $(caption_span $((cy + 20)))
left=$1
right=$2
xdotool mousedown 1 mousemove $((cx + 358)) $((cy + 110)) mousemove $((cx + 408)) $((cy + 110)) mouseup 1
wait_for '[ "$(caption_span $((cy + 20)))" = "$left $((right + 100))" ]' ||
  { echo "dragging the right border did not widen the document from $left..$right to $left..$((right + 100)): its caption spans $(caption_span $((cy + 20)))"; exit 1; }
settled
grab_screen "$out/uidemo-mdi-resize-wider.png"

# The bottom-right corner drags both ways: 50 further right, 80 further down.
[ "$(screen_at $((cx + 430)) $((cy + 270)))" = "$workspace" ] || { echo "no empty workspace below the document"; exit 1; }
xdotool mousemove $((cx + 409)) $((cy + 209)) mousedown 1 mousemove $((cx + 430)) $((cy + 250)) \
  mousemove $((cx + 459)) $((cy + 289)) mouseup 1
wait_for '[ "$(caption_span $((cy + 20)))" = "$left $((right + 150))" ] && [ "$(screen_at $((cx + 430)) $((cy + 270)))" != "$workspace" ]' ||
  { echo "dragging the bottom-right corner did not grow the document both ways: caption $(caption_span $((cy + 20)))"; exit 1; }
settled
grab_screen "$out/uidemo-mdi-resize-corner.png"

# The left border dragged past the right one: the document stays at its smallest, the right
# edge where it was, wide enough for its three caption buttons and some of its title.
xdotool mousemove $((cx + 11)) $((cy + 110)) mousedown 1 mousemove $((cx + 300)) $((cy + 110)) \
  mousemove $((cx + 600)) $((cy + 110)) mouseup 1
wait_for '[ "$(caption_span $((cy + 20)) | cut -d" " -f2)" = "$((right + 150))" ] && [ "$(caption_span $((cy + 20)) | cut -d" " -f1)" -gt "$left" ]' ||
  { echo "dragging the left border moved the right edge or did nothing: caption $(caption_span $((cy + 20)))"; exit 1; }
settled
set -- $(caption_span $((cy + 20)))
width=$(($2 - $1 + 1))
[ "$width" -ge 80 ] && [ "$width" -le 120 ] || { echo "shrunk from the left, the document is $width pixels wide"; exit 1; }
# The bottom border dragged above the caption leaves the caption alone in sight, the
# client under it at nothing, and the program running.
xdotool mousemove $((cx + 440)) $((cy + 288)) mousedown 1 mousemove $((cx + 440)) $((cy + 100)) \
  mousemove $((cx + 440)) $((cy - 10)) mouseup 1
wait_for '[ "$(screen_at $((cx + 440)) $((cy + 60)))" = "$workspace" ]' || { echo "dragging the bottom border up did not shorten the document"; exit 1; }
settled
kill -0 "$pid" 2>/dev/null || { echo "the program ended when the document was made its shortest"; exit 1; }
[ "$(caption_span $((cy + 20)) | cut -d" " -f2)" = "$((right + 150))" ] || { echo "the shortest document shows no caption: $(caption_span $((cy + 20)))"; exit 1; }
grab_screen "$out/uidemo-mdi-resize-smallest.png"
# Its close button still works.
xdotool mousemove $((cx + 459 - 12)) $((cy + 10 + 12)) click 1
wait_until "$patience" title_is "Corvanta Vistra - MDI" || { echo "the smallest document's close button did not close it: $(title)"; exit 1; }
echo "screens: $out/uidemo-mdi-resize-wider.png $out/uidemo-mdi-resize-corner.png $out/uidemo-mdi-resize-smallest.png"
