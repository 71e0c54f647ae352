#!/usr/bin/python3
"""Writes to standard output about the smallest .xls workbook that names COUNT empty sheets,
S1 to S<COUNT>: one font, the sixteen cell formats every workbook has, and for each sheet its
name and a section of nothing but its start and end, in a compound file of one stream.
Usage: EmptySheetsWorkbook.py COUNT (the stream must pass 4,096 bytes: COUNT of 100 or more)"""
import struct
import sys


def record(rid, data=b""):
    return struct.pack("<HH", rid, len(data)) + data


def bof(kind):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0, 0, 0, 0x0600))


def workbook_stream(count):
    font = record(0x0031, struct.pack("<HHHHHBBBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0, 5, 0) + b"Arial")
    formats = b"".join(record(0x00E0, struct.pack("<HHH", 0, 0, 0xFFF5 if k < 15 else 0x0001) + b"\0" * 14)
                       for k in range(16))
    names = ["S%d" % k for k in range(1, count + 1)]

    def sheet(name, pos):
        return record(0x0085, struct.pack("<IBBBB", pos, 0, 0, len(name), 0) + name.encode("latin-1"))

    head = len(bof(5)) + len(font) + len(formats) + sum(len(sheet(n, 0)) for n in names) + len(record(0x000A))
    section = bof(0x10) + record(0x000A)
    listed = b"".join(sheet(n, head + k * len(section)) for k, n in enumerate(names))
    return bof(5) + font + formats + listed + record(0x000A) + section * count


def compound_file(stream):
    if len(stream) < 4096:
        sys.exit("a stream under 4,096 bytes would live in the short-sector stream, which this does not write")
    data = stream + b"\0" * (-len(stream) % 512)
    data_sectors = len(data) // 512
    fat_sectors = 1
    while (fat_sectors + 1 + data_sectors + 127) // 128 > fat_sectors:
        fat_sectors += 1
    if fat_sectors > 109:
        sys.exit("too many sectors for the header's allocation list")
    first = fat_sectors + 1
    fat = [0xFFFFFFFD] * fat_sectors + [0xFFFFFFFE]
    fat += [first + k + 1 for k in range(data_sectors - 1)] + [0xFFFFFFFE]
    fat += [0xFFFFFFFF] * (fat_sectors * 128 - len(fat))
    difat = list(range(fat_sectors)) + [0xFFFFFFFF] * (109 - fat_sectors)
    header = (b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6 +
              struct.pack("<IIIIIIIII", 0, fat_sectors, fat_sectors, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0) +
              struct.pack("<109I", *difat))

    def entry(name, kind, start, size, child=0xFFFFFFFF):
        encoded = (name + "\0").encode("utf-16-le")
        return (encoded.ljust(64, b"\0") + struct.pack("<HBBIII", len(encoded), kind, 1, 0xFFFFFFFF, 0xFFFFFFFF, child) +
                b"\0" * 36 + struct.pack("<II", start, size)).ljust(128, b"\0")

    directory = entry("Root Entry", 5, 0xFFFFFFFE, 0, 1) + entry("Workbook", 2, first, len(stream))
    return header + struct.pack("<%dI" % len(fat), *fat) + directory.ljust(512, b"\0") + data


sys.stdout.buffer.write(compound_file(workbook_stream(int(sys.argv[1]))))
