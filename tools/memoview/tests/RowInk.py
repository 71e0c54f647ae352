#!/usr/bin/python3
# Where a row of a window picture (PPM) holds ink: prints the first x right of the gutter's border
# (found on the blank row BLANK_Y) and the rightmost x of ink on the row Y, or -1 when none.
# Usage: RowInk.py PICTURE.ppm Y BLANK_Y
import sys

from Ppm import read_ppm

width, height, pixels = read_ppm(sys.argv[1])


def pixel(x, y):
    at = 3 * (y * width + x)
    return tuple(pixels[at:at + 3])


y, blank_y = int(sys.argv[2]), int(sys.argv[3])
background = pixel(width // 2, blank_y)
# The frame and the gutter run from the left: the page starts right of the gutter's border, the
# last pixel unlike the page looking left from the middle.
x = width // 2
while x > 0 and pixel(x - 1, blank_y) == background:
    x -= 1
text_start = x
ink = -1
for x in range(text_start, width - 4):
    r, g, b = pixel(x, y)
    if max(r, g, b) < 160:
        ink = x
print(text_start, ink)
