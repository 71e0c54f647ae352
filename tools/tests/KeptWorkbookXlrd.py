"""A workbook of what a person's spreadsheet holds beyond its cells, as python3-xlwt writes it,
and, for any workbook, one line per feature as python3-xlrd reads it (formatting on), to be
compared before and after a save.

Usage: KeptWorkbookXlrd.py make OUT.xls
       KeptWorkbookXlrd.py describe WORKBOOK.xls...
describe prints "FILE<TAB>FEATURE<TAB>VALUE" lines, the features of each workbook sorted."""
import struct
import sys

import xlrd
import xlwt


class DefaultWidthSheet(xlwt.Worksheet):
    """A sheet that writes its default column width (a DEFCOLWIDTH record, in characters), which
    python3-xlwt keeps but never writes, after its default row height."""

    def _Worksheet__defaultrowheight_rec(self):
        return super()._Worksheet__defaultrowheight_rec() + struct.pack("<3H", 0x0055, 2, self.col_default_width)


def make(out):
    book = xlwt.Workbook()
    book.dates_1904 = True
    book.set_colour_RGB(0x21, 0xC0, 0xC0, 0xFF)
    sheet = book.add_sheet("Looks")
    sheet.__class__ = DefaultWidthSheet
    second = book.add_sheet("Second")
    second.write(0, 0, "second sheet")
    # Frozen panes: the first row and column stay.
    second.panes_frozen = True
    second.horz_split_pos, second.vert_split_pos = 1, 1
    second.horz_split_first_visible, second.vert_split_first_visible = 1, 1
    # A text cell holding no text, not a blank one.
    sheet.row(0).set_cell_text(0, "", xlwt.Style.default_style)
    dots = xlwt.easyxf("pattern: pattern fine_dots, fore_colour 0x21, back_colour white")
    sheet.write(1, 0, "dotted", dots)
    sheet.write(2, 0, 45000, xlwt.easyxf(num_format_str="dd/mm/yyyy"))
    sheet.write(3, 0, 0.52084491, xlwt.easyxf(num_format_str="hh:mm:ss"))
    sheet.write(4, 0, "eleven and a half", xlwt.easyxf("font: height 230"))
    sheet.write(5, 0, True, xlwt.easyxf(num_format_str='"yes";"yes";"no"'))
    sheet.write(6, 0, "00123", xlwt.easyxf(num_format_str="@"))
    bold = xlwt.Font()
    bold.bold = True
    red = xlwt.Font()
    red.colour_index = 2
    sheet.write_rich_text(7, 0, ("plain ", ("bold", bold), " ", ("red", red)))
    sheet.write(8, 0, "wrapped text that is long", xlwt.easyxf("align: wrap on"))
    sheet.write(9, 0, "indented", xlwt.easyxf("align: indent 2"))
    sheet.write(10, 0, "shrunk to fit", xlwt.easyxf("align: shrink_to_fit on"))
    sheet.write(11, 0, "hidden row")
    sheet.row(11).hidden = True
    sheet.write(0, 3, "hidden column")
    sheet.col(3).hidden = True
    sheet.col(4).level = 1
    sheet.col(5).level = 1
    sheet.col_default_width = 12
    sheet.col(0).width = 5000
    sheet.panes_frozen = False
    sheet.split_position_units_are_twips = True
    sheet.vert_split_pos = 1200
    sheet.horz_split_pos = 600
    sheet.vert_split_first_visible = 1
    sheet.horz_split_first_visible = 2
    sheet.normal_magn = 150
    sheet.protect = True
    sheet.password = "secret"
    sheet.set_paper_size_code(9)
    sheet.print_scaling = 80
    sheet.portrait = False
    sheet.left_margin, sheet.right_margin, sheet.top_margin, sheet.bottom_margin = 1.0, 0.8, 1.2, 0.6
    sheet.header_str = b"Kept header"
    sheet.footer_str = b"Kept footer"
    sheet.print_grid = True
    sheet.print_centered_horz = True
    sheet.horz_page_breaks = [(5, 0, 255)]
    sheet.vert_page_breaks = [(2, 0, 65535)]
    book.save(out)


def describe(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    lines = [("date system", str(book.datemode)),
             ("sheets", " ".join(s.name for s in book.sheets())),
             ("hidden sheets", " ".join(s.name for s in book.sheets() if s.visibility))]
    for name in book.name_obj_list:
        lines.append(("name " + name.name.replace("\x06", "print area ").replace("\x07", "print titles "),
                      repr(name.result.value if name.result is not None else name.formula_text)))
    sheet = book.sheet_by_index(0)

    def xf_of(r, c):
        return book.xf_list[sheet.cell_xf_index(r, c)]

    def font_text(font):
        return "%s %d%s%s%s" % (font.name, font.height, " bold" if font.bold else "",
                                " colour %s" % (book.colour_map.get(font.colour_index),)
                                if font.colour_index not in (8, 0x7FFF) else "",
                                " escapement %d" % font.escapement if font.escapement else "")

    for r in range(min(sheet.nrows, 20)):
        for c in range(min(sheet.ncols, 8)):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            at = "%s%d" % ("ABCDEFGH"[c], r + 1)
            xf = xf_of(r, c)
            lines.append(("cell " + at, "%d %r" % (cell.ctype, cell.value)))
            lines.append(("format " + at, book.format_map[xf.format_key].format_str))
            lines.append(("font " + at, font_text(book.font_list[xf.font_index])))
            align = xf.alignment
            lines.append(("alignment " + at, "wrap %d indent %d shrink %d" % (
                align.text_wrapped, align.indent_level, align.shrink_to_fit)))
            fill = xf.background
            if fill.fill_pattern:
                lines.append(("fill " + at, "pattern %d colour %s" % (
                    fill.fill_pattern, book.colour_map.get(fill.pattern_colour_index))))
            border = xf.border
            if border.bottom_line_style or border.top_line_style:
                lines.append(("border " + at, "top %d bottom %d" % (border.top_line_style, border.bottom_line_style)))
            runs = sheet.rich_text_runlist_map.get((r, c))
            if runs:
                lines.append(("rich text " + at, " ".join("%d:%s" % (at_, font_text(book.font_list[f]))
                                                         for at_, f in runs)))
    lines.append(("hidden rows", " ".join(str(r + 1) for r, info in sorted(sheet.rowinfo_map.items()) if info.hidden)))
    lines.append(("hidden columns", " ".join("ABCDEFGH"[c] for c, info in sorted(sheet.colinfo_map.items())
                                             if info.hidden and c < 8)))
    lines.append(("column outline", " ".join("%s:%d" % ("ABCDEFGH"[c], info.outline_level)
                                             for c, info in sorted(sheet.colinfo_map.items())
                                             if info.outline_level and c < 8)))
    lines.append(("column widths", " ".join("%d" % sheet.computed_column_width(c) for c in range(4))))
    lines.append(("default column width", "%s %s" % (sheet.defcolwidth, sheet.standardwidth)))
    for each in book.sheets():
        lines.append(("panes " + each.name, "frozen %d split %d %d" % (each.panes_are_frozen, each.horz_split_pos,
                                                                      each.vert_split_pos)))
    lines.append(("zoom", "%s %s" % (sheet.scl_mag_factor, sheet.cooked_normal_view_mag_factor)))
    lines.append(("page breaks", "rows %s columns %s" % ([b[0] for b in sheet.horizontal_page_breaks],
                                                        [b[0] for b in sheet.vertical_page_breaks])))
    lines.append(("merged cells", repr(sorted(sheet.merged_cells))))
    lines.append(("links", " ".join(h.url_or_path for h in sheet.hyperlink_list)))
    lines.append(("comments", " ".join("%d,%d %s" % (k[0], k[1], n.text) for k, n in sorted(sheet.cell_note_map.items()))))
    return sorted(lines)


if sys.argv[1] == "make":
    make(sys.argv[2])
else:
    for workbook in sys.argv[2:]:
        for feature, value in describe(workbook):
            print("%s\t%s\t%s" % (workbook, feature, value))
