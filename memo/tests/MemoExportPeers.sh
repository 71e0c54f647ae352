#!/bin/sh
# The peers read the memo's exports of a coloured C++ source: headless Chromium shows the
# HTML with the colours of the memo's own picture, and LibreOffice turns the RTF into text
# holding every line and into a PDF showing the colours; the HTML export reads in LibreOffice as
# the memo's lines, no empty one before or after them; the rich text and the HTML of a copy of two
# whole lines read as those two lines. Pictures are kept in OUTDIR.
# Usage: MemoExportPeers.sh MEMO_EXPORT_PEER OUTDIR
set -eu
peer=$1
out=$2/memo-export-peers
rm -rf "$out"; mkdir -p "$out"
"$peer" "$out"
for tool in chromium soffice pdftoppm python3; do
  command -v $tool >/dev/null 2>&1 || { echo "needs $tool"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
done
/usr/bin/python3 -c "import uno" 2>/dev/null || { echo "needs python3-uno"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }

profile=$(mktemp -d)
timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
  --disable-sync --no-first-run --user-data-dir="$profile" --window-size=720,260 --hide-scrollbars \
  --screenshot="$out/memo-export-chromium.png" "file://$out/memo-export.html" >/dev/null 2>&1
rm -rf "$profile"

# One LibreOffice serves every conversion: the export to text and to PDF, the copy to text.
home=$(mktemp -d)
timeout 180 /usr/bin/python3 - "$home" "$out" "$(dirname "$0")/../../tools/peers" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[3])
import uno
from CalcSession import CalcSession

def option(name, value):
    option = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    option.Name, option.Value = name, value
    return option

out = sys.argv[2]
office = CalcSession(sys.argv[1])
try:
    # Each file is read with the reader named, whatever its content looks like: a copy's text
    # starts with no header that would tell LibreOffice's type detection. The HTML files' texts
    # go to a folder of their own, as the rich text's take the plain names.
    os.makedirs(os.path.join(out, "html"), exist_ok=True)
    for name, reader, folder, formats in (
            ("memo-export.rtf", "Rich Text Format", out, (("txt", "Text"), ("pdf", "writer_pdf_Export"))),
            ("memo-copy.rtf", "Rich Text Format", out, (("txt", "Text"),)),
            ("memo-export.html", "HTML (StarWriter)", os.path.join(out, "html"), (("txt", "Text"),)),
            ("memo-copy.html", "HTML (StarWriter)", os.path.join(out, "html"), (("txt", "Text"),))):
        document = office.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.join(out, name)), "_blank", 0,
                                                       (option("Hidden", True), option("FilterName", reader)))
        if document is None:
            sys.exit("LibreOffice could not read " + name)
        stem = os.path.splitext(name)[0]
        for extension, writer in formats:
            document.storeToURL(uno.systemPathToFileUrl(os.path.join(folder, stem + "." + extension)), (option("FilterName", writer),))
        document.close(True)
finally:
    office.close()
PY
rm -rf "$home"
pdftoppm -r 100 -png -singlefile "$out/memo-export.pdf" "$out/memo-export-pdf"

python3 - "$out" <<'PY'
import sys, zlib, struct
out = sys.argv[1]

def pixels(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, chunks, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            bpp = {2: 3, 6: 4}[ctype]
        elif kind == b'IDAT':
            chunks += body
        pos += 12 + n
    raw, rows, prev = zlib.decompress(chunks), [], bytearray(w * bpp)
    stride = w * bpp
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return {(r[i], r[i + 1], r[i + 2]) for r in rows for i in range(0, stride, bpp)}

def near(colour, seen, tolerance=40):
    return any(sum(abs(a - b) for a, b in zip(colour, s)) <= tolerance for s in seen)

# The syntax colours as RGB: keyword navy, string orange, comment green, number red, symbol teal.
syntax = {'keyword': (0, 0, 128), 'string': (255, 128, 0), 'comment': (0, 128, 0), 'number': (192, 0, 0), 'symbol': (0, 128, 128)}
memo = pixels(out + '/memo-export-memo.png')
browser = pixels(out + '/memo-export-chromium.png')
pdf = pixels(out + '/memo-export-pdf.png')
failed = False
for name, colour in syntax.items():
    shown = [near(colour, memo), near(colour, browser), near(colour, pdf)]
    print(f'{name:8} memo={shown[0]} chromium={shown[1]} libreoffice-pdf={shown[2]}')
    failed |= not all(shown)
# LibreOffice's text export writes a run of spaces in a way that differs between its versions
# and fonts (narrow spaces, no-break spaces, pairs of them): lines are compared with each run of
# blanks as one space, and an indented line must still begin with a blank.
import re
def words(line):
    return re.sub(r'\s+', ' ', line).strip()
lines = open(out + '/memo-export.txt', encoding='utf-8-sig').read().splitlines()
text = {words(line): line for line in lines}
want = ['#include <cstdio>', '/* Counts the words of a line. */', 'int count(const char* line)', '{', '    int words = 0;',
        '    for (int i = 0; line[i] != 0; ++i)', "        if (line[i] == ' ') ++words;   // a blank ends a word",
        '    return words + 1;', '}', 'int main() { return count("one two <three> & four") == 4 ? 0 : 42; }']
for line in want:
    found = text.get(words(line))
    if found is None or (line[0].isspace() and not found[:1].isspace()):
        print('missing from the LibreOffice text:', repr(line), 'near', repr(found)); failed = True
html = open(out + '/html/memo-export.txt', encoding='utf-8-sig').read().splitlines()
if [words(line) for line in html] != [words(line) for line in want]:
    print('the HTML export reads in LibreOffice as', html); failed = True
plain = open(out + '/memo-copy-plain.txt', encoding='utf-8').read().splitlines()
for copy in ('/memo-copy.txt', '/html/memo-copy.txt'):
    copied = open(out + copy, encoding='utf-8-sig').read().splitlines()
    if len(plain) != 2 or [words(line) for line in copied] != [words(line) for line in plain]:
        print('the copy of two whole lines', plain, 'reads in LibreOffice from', copy, 'as', copied); failed = True
sys.exit(1 if failed else 0)
PY
echo "pictures: $out/memo-export-memo.png $out/memo-export-chromium.png $out/memo-export-pdf.png"
