#!/usr/bin/python3
# Where a blinking caret stands, from two grabs of a window (binary PPM) taken in its two phases:
# prints the box of the pixels that differ (the caret) as "left top right bottom", then the
# right edge of the text drawn on the caret's rows left of it (-1 for none), how many columns
# of the 60 right of it hold text and how many of the 7 left of it; or "same" when the grabs do
# not differ.
# Usage: CaretPlace.py LIT.ppm DARK.ppm
import sys


def read(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    return int(fields[1]), int(fields[2]), data[at + 1:]


width, height, a = read(sys.argv[1])
_, _, b = read(sys.argv[2])
row = width * 3
diff = [(x, y) for y in range(height) if a[y * row:(y + 1) * row] != b[y * row:(y + 1) * row]
        for x in range(width) if a[y * row + x * 3:y * row + x * 3 + 3] != b[y * row + x * 3:y * row + x * 3 + 3]]
if not diff:
    print("same")
    sys.exit(0)
left, right = min(x for x, _ in diff), max(x for x, _ in diff)
top, bottom = min(y for _, y in diff), max(y for _, y in diff)



def lightness(image):
    return sum(sum(image[y * row + x * 3:y * row + x * 3 + 3]) for x in range(left, right + 1) for y in range(top, bottom + 1))


# The text is read from the grab in which the caret is dark.
if lightness(a) < lightness(b):
    a = b


def dark(x):
    return any(sum(a[y * row + x * 3:y * row + x * 3 + 3]) < 3 * 235 for y in range(top, bottom + 1))


ink = next((x for x in range(left - 1, -1, -1) if dark(x)), -1)
after = sum(1 for x in range(right + 2, min(width, right + 62)) if dark(x))
# A letter such as "d" inks several of the columns right before it; a bar or a sliver, one.
near = sum(1 for x in range(max(0, left - 7), left) if dark(x))
print(left, top, right, bottom, ink, after, near)
