# Reads a binary PPM window picture (as `import`/`xwd` conversions write it): width, height and
# its RGB bytes, row by row.
def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6" and parts[3] == b"255"
    return int(parts[1]), int(parts[2]), parts[4]
