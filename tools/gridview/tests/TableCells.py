#!/usr/bin/python3
# TableCells.py [FILE]: prints the rows of the table in an RTF or HTML document (FILE, else
# standard input), one line per row, its cells' texts joined by tabs, read without any of our
# code: the HTML by the standard library's parser, the RTF by its table marks (\cell, \row).
import html.parser
import re
import sys


class HtmlCells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(self.cell.replace("\xa0", " ").strip())
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def rtf_rows(text):
    token = re.compile(r"\\'([0-9a-fA-F]{2})|\\u(-?\d+)\??|\\([a-z]+)(-?\d+)? ?|\\(.)|([{}])|([^\\{}\r\n]+)")
    rows, cells, cell, in_cell = [], [], "", False
    for hexa, uni, word, _, symbol, brace, plain in token.findall(text):
        if hexa:
            cell += bytes([int(hexa, 16)]).decode("cp1252")
        elif uni:
            cell += chr(int(uni) % 65536)
        elif word == "intbl":
            in_cell = True
        elif word == "line":
            cell += "\n"
        elif word == "cell":
            cells.append(cell.strip())
            cell, in_cell = "", False
        elif word == "row":
            rows.append(cells)
            cells = []
        elif symbol:
            cell += symbol
        elif plain and in_cell:
            cell += plain
    return rows


def main():
    text = open(sys.argv[1], encoding="utf-8", errors="replace").read() if len(sys.argv) > 1 else sys.stdin.read()
    # The clipboard may hand the text on with a zero at its end.
    text = text.replace("\0", "")
    if "{\\rtf" in text[:200]:
        rows = rtf_rows(text)
    else:
        parser = HtmlCells()
        parser.feed(text)
        rows = parser.rows
    for row in rows:
        print("\t".join(cell.replace("\n", "\\n") for cell in row))


main()
