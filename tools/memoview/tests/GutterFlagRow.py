#!/usr/bin/python3
# Where the gutter of a window picture (PPM) shows a bookmark flag: prints the middle y of the
# pure blue pixels in its first LEFT columns, or -1 when there are none.
# Usage: GutterFlagRow.py PICTURE.ppm LEFT
import sys

from Ppm import read_ppm

width, height, pixels = read_ppm(sys.argv[1])
left = min(int(sys.argv[2]), width)
rows = [y for y in range(height)
        if any(pixels[3 * (y * width + x):3 * (y * width + x) + 3] == b"\x00\x00\xff" for x in range(left))]
print((rows[0] + rows[-1]) // 2 if rows else -1)
