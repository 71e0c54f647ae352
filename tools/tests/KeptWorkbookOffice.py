"""A workbook of what a person's spreadsheet holds beyond its cells, as LibreOffice makes and
reads it: the fixture a save must give back, and, for any workbook, one line per feature as
LibreOffice sees it, to be compared before and after a save.

Usage: KeptWorkbookOffice.py "OFFICE COMMAND" make OUT.xls
       KeptWorkbookOffice.py "OFFICE COMMAND" edit IN.xls OUT.xls OPERATION...
       KeptWorkbookOffice.py "OFFICE COMMAND" describe WORKBOOK.xls...
edit saves IN as LibreOffice changes it by each OPERATION: "insert-rows ROW COUNT" and
"delete-rows ROW COUNT" on the first sheet, "rename OLD NEW" of a sheet, "set CELL TEXT" on the first sheet; what a person's edits of
the same workbook are to give.
describe prints "FILE<TAB>FEATURE<TAB>VALUE" lines, the features of each workbook sorted."""
import os
import sys
import time

import uno
from com.sun.star.table import CellRangeAddress

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "xlsAdapter", "tests",
                                "peers"))
from arrange_uno import connect, prop  # noqa: E402

# LibreOffice's own enumeration values, as plain numbers.
VALIDATION_DECIMAL, VALIDATION_LIST = 2, 6
CONDITION_BETWEEN, CONDITION_GREATER = 7, 3
GROUP_COLUMNS = 0


def enum(kind, value):
    return uno.Enum(kind, value)


def make(desktop, out):
    document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheets = document.Sheets
    sheet = sheets.getByIndex(0)
    sheet.Name = "Prices"
    sheets.insertNewByName("Notes", 1)
    sheets.insertNewByName("Hidden", 2)
    cell = sheet.getCellRangeByName
    cell("A1").String = "Item"
    cell("B1").String = "Price"
    for row, (item, price) in enumerate((("tea", 10), ("cake", 20), ("jam", 30.5)), start=2):
        cell("A%d" % row).String = item
        cell("B%d" % row).Value = price
    cell("D1").Value = 0.2
    names = document.NamedRanges
    origin = cell("A1").CellAddress
    names.addNewByName("Prices", "$Prices.$B$2:$B$4", origin, 0)
    names.addNewByName("Rate", "$Prices.$D$1", origin, 0)
    cell("A6").String = "total"
    cell("B6").Formula = "=SUM(Prices)"
    cell("B7").Formula = "=Rate*2"
    # A conditional format and a validation of each kind on the priced rows.
    formats = cell("B2:B4").ConditionalFormat
    formats.addNew((prop("Operator", enum("com.sun.star.sheet.ConditionOperator", "GREATER")),
                    prop("Formula1", "15"), prop("StyleName", "Bad")))
    cell("B2:B4").ConditionalFormat = formats
    rule = cell("C2:C4").Validation
    rule.Type = enum("com.sun.star.sheet.ValidationType", "DECIMAL")
    rule.setOperator(enum("com.sun.star.sheet.ConditionOperator", "BETWEEN"))
    rule.setFormula1("0")
    rule.setFormula2("100")
    rule.ShowErrorMessage = True
    rule.ErrorTitle = "Share"
    rule.ErrorMessage = "A share is 0 to 100"
    cell("C2:C4").Validation = rule
    choice = cell("D2").Validation
    choice.Type = enum("com.sun.star.sheet.ValidationType", "LIST")
    choice.setFormula1('"tea";"cake";"jam"')
    cell("D2").Validation = choice
    # Hidden lines, a column group.
    cell("A9").String = "hidden row"
    sheet.Rows.getByIndex(8).IsVisible = False
    cell("E1").String = "hidden column"
    sheet.Columns.getByIndex(4).IsVisible = False
    group = CellRangeAddress()
    group.Sheet, group.StartColumn, group.EndColumn, group.StartRow, group.EndRow = 0, 5, 6, 0, 0
    sheet.group(group, enum("com.sun.star.table.TableOrientation", "COLUMNS"))
    # Rich text: a bold and a red word, and a superscript.
    rich = cell("A10")
    rich.String = "plain bold red"
    cursor = rich.createTextCursor()
    cursor.gotoStart(False)
    cursor.goRight(6, False)
    cursor.goRight(4, True)
    cursor.CharWeight = 150.0
    cursor.gotoEnd(False)
    cursor.goLeft(3, True)
    cursor.CharColor = 0xFF0000
    power = cell("A11")
    power.String = "m2"
    cursor = power.createTextCursor()
    cursor.gotoEnd(False)
    cursor.goLeft(1, True)
    cursor.CharEscapement = 33
    cursor.CharEscapementHeight = 58
    cell("A12").String = "a text long enough to wrap in its cell"
    cell("A12").IsTextWrapped = True
    cell("A13").String = "indented"
    cell("A13").ParaIndent = 706
    cell("A14").String = "shrunk to fit its cell"
    cell("A14").ShrinkToFit = True
    cell("A15").String = "eleven and a half"
    cell("A15").CharHeight = 11.5
    # Number formats: text, a boolean, a time near a whole second.
    formats = document.NumberFormats
    locale = uno.createUnoStruct("com.sun.star.lang.Locale")
    cell("C10").NumberFormat = formats.addNew("@", locale) if formats.queryKey("@", locale, False) < 0 \
        else formats.queryKey("@", locale, False)
    cell("C10").String = "00123"
    cell("C11").Formula = "=TRUE()"
    cell("C12").Value = 0.52084491
    cell("C12").NumberFormat = formats.addNew("HH:MM:SS.000", locale)
    cell("C13").String = "lavender"
    cell("C13").CellBackColor = 0xC0C0FF
    # An array formula, a link, a bordered cell.
    cell("E10:E11").setArrayFormula("B2:B3*2")
    link = cell("C5")
    field = document.createInstance("com.sun.star.text.TextField.URL")
    field.URL = "https://example.org/prices"
    field.Representation = "price list"
    link.Text.insertTextContent(link.Text.createTextCursor(), field, False)
    line = uno.createUnoStruct("com.sun.star.table.BorderLine2")
    line.OuterLineWidth = 35
    line.LineWidth = 35
    cell("B6").BottomBorder = line
    # A chart of the prices.
    data = CellRangeAddress()
    data.Sheet, data.StartColumn, data.StartRow, data.EndColumn, data.EndRow = 0, 1, 1, 1, 3
    rectangle = uno.createUnoStruct("com.sun.star.awt.Rectangle")
    rectangle.X, rectangle.Y, rectangle.Width, rectangle.Height = 12000, 6000, 8000, 5000
    sheet.Charts.addNewByName("PriceChart", rectangle, (data,), False, False)
    # Print setup: margins, header and footer, A4 landscape at 80 %, centred, with gridlines, a
    # print area, title rows and page breaks.
    style = document.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)
    style.LeftMargin, style.RightMargin, style.TopMargin, style.BottomMargin = 2500, 2000, 3000, 1500
    style.IsLandscape = True
    size = uno.createUnoStruct("com.sun.star.awt.Size")
    size.Width, size.Height = 29700, 21000
    style.Size = size
    style.PageScale = 80
    style.CenterHorizontally = True
    style.PrintGrid = True
    header = style.RightPageHeaderContent
    header.CenterText.String = "Price list"
    style.RightPageHeaderContent = header
    footer = style.RightPageFooterContent
    footer.CenterText.String = "Kept footer"
    style.RightPageFooterContent = footer
    area = CellRangeAddress()
    area.Sheet, area.StartColumn, area.StartRow, area.EndColumn, area.EndRow = 0, 0, 0, 3, 14
    sheet.setPrintAreas((area,))
    titles = CellRangeAddress()
    titles.Sheet, titles.StartColumn, titles.StartRow, titles.EndColumn, titles.EndRow = 0, 0, 0, 3, 0
    sheet.setPrintTitleRows(True)
    sheet.setTitleRows(titles)
    sheet.Rows.getByIndex(4).IsStartOfNewPage = True
    sheet.Columns.getByIndex(2).IsStartOfNewPage = True
    # The other sheets: one of notes, one hidden; the first protected with a password.
    notes = sheets.getByName("Notes")
    notes.getCellRangeByName("A1").String = "a note"
    hidden = sheets.getByName("Hidden")
    hidden.getCellRangeByName("A1").String = "out of sight"
    hidden.IsVisible = False
    # Frozen panes and a zoom on the first sheet.
    controller = document.CurrentController
    controller.setActiveSheet(sheet)
    controller.freezeAtPosition(1, 1)
    controller.ZoomValue = 150
    sheet.protect("secret")
    document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(out)), (prop("FilterName", "MS Excel 97"),))
    document.close(True)


def name_of(col):
    name = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        name = chr(65 + rest) + name
    return name


def address(r):
    return "%s!%s%d:%s%d" % ("", name_of(r.StartColumn), r.StartRow + 1, name_of(r.EndColumn), r.EndRow + 1)


def load(desktop, path):
    # A LibreOffice that has just made its profile may refuse the first file it is given.
    for _ in range(20):
        document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                (prop("Hidden", True),))
        if document is not None:
            return document
        time.sleep(0.5)
    raise SystemExit("LibreOffice did not open " + path)


def edit(desktop, source, out, operations):
    document = load(desktop, source)
    first = document.Sheets.getByIndex(0)
    # The fixture's protection, whose password is known, is lifted for the edits and put back.
    protected = first.isProtected()
    if protected:
        first.unprotect("secret")
    for operation in operations:
        words = operation.split(" ", 2)
        if words[0] == "insert-rows":
            first.Rows.insertByIndex(int(words[1]) - 1, int(words[2]))
        elif words[0] == "delete-rows":
            first.Rows.removeByIndex(int(words[1]) - 1, int(words[2]))
        elif words[0] == "rename":
            document.Sheets.getByName(words[1]).Name = words[2]
        elif words[0] == "set":
            first.getCellRangeByName(words[1]).String = words[2]
        else:
            raise SystemExit("unknown operation " + operation)
    if protected:
        first.protect("secret")
    document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(out)), (prop("FilterName", "MS Excel 97"),))
    document.close(True)


def describe(desktop, path):
    document = load(desktop, path)
    lines = []
    sheets = document.Sheets
    lines.append(("sheets", " ".join(sheets.ElementNames)))
    lines.append(("hidden sheets", " ".join(n for n in sheets.ElementNames if not sheets.getByName(n).IsVisible)))
    names = document.NamedRanges
    for name in sorted(names.ElementNames):
        lines.append(("name " + name, names.getByName(name).Content))
    sheet = sheets.getByIndex(0)
    style = document.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)
    near = lambda v: int(round(v / 100.0))  # millimetres
    lines.append(("print margins", "%d %d %d %d" % tuple(near(v) for v in (
        style.LeftMargin, style.RightMargin, style.TopMargin, style.BottomMargin))))
    header, footer = style.RightPageHeaderContent, style.RightPageFooterContent
    lines.append(("print header", header.CenterText.getString()))
    lines.append(("print footer", footer.CenterText.getString()))
    lines.append(("print paper", "%dx%d" % (near(style.Size.Width), near(style.Size.Height))))
    # The other sheets' heads and feet, which a save of the first must leave as they are.
    for other in sheets.ElementNames[1:]:
        page = document.StyleFamilies.getByName("PageStyles").getByName(sheets.getByName(other).PageStyle)
        edges = [content.CenterText.getString() if on else ""
                 for content, on in ((page.RightPageHeaderContent, page.HeaderIsOn),
                                     (page.RightPageFooterContent, page.FooterIsOn))]
        lines.append(("print header and footer of " + other, " | ".join(edges)))
    lines.append(("print landscape", str(style.IsLandscape)))
    lines.append(("print scale", str(style.PageScale)))
    lines.append(("print fit", "%d %d" % (style.ScaleToPagesX, style.ScaleToPagesY)))
    lines.append(("print centred", str(style.CenterHorizontally)))
    lines.append(("print gridlines", str(style.PrintGrid)))
    lines.append(("print area", " ".join(address(a) for a in sheet.getPrintAreas())))
    lines.append(("print titles", address(sheet.getTitleRows()) if sheet.getPrintTitleRows() else ""))
    lines.append(("page breaks rows", " ".join(str(b.Position) for b in sheet.RowPageBreaks if b.ManualBreak)))
    lines.append(("page breaks columns", " ".join(str(b.Position) for b in sheet.ColumnPageBreaks if b.ManualBreak)))
    charts = []
    for name in sheet.Charts.ElementNames:
        charts.extend(address(r) for r in sheet.Charts.getByName(name).Ranges)
    lines.append(("charts", " ".join(charts)))
    formats = []
    for i in range(sheet.ConditionalFormats.Length) if hasattr(sheet, "ConditionalFormats") else []:
        entry = sheet.ConditionalFormats.ConditionalFormats[i]
        formats.append(" ".join(address(r) for r in entry.Range.RangeAddresses))
    lines.append(("conditional formats", " ".join(sorted(formats))))
    for at in ("C3", "D2"):
        rule = sheet.getCellRangeByName(at).Validation
        lines.append(("validation " + at, "%s %s %s %s" % (rule.Type.value, rule.getFormula1(), rule.getFormula2(),
                                                          rule.ErrorMessage)))
    lines.append(("protected", str(sheet.isProtected())))
    lines.append(("hidden rows", " ".join(str(r + 1) for r in range(20) if not sheet.Rows.getByIndex(r).IsVisible)))
    lines.append(("hidden columns", " ".join(name_of(c) for c in range(10)
                                             if not sheet.Columns.getByIndex(c).IsVisible)))
    controller = document.CurrentController
    controller.setActiveSheet(sheet)
    lines.append(("frozen panes", str(controller.hasFrozenPanes())))
    lines.append(("array formula", sheet.getCellRangeByName("E10:E11").ArrayFormula))
    lines.append(("formulas", " ".join(sheet.getCellRangeByName(a).Formula for a in ("B6", "B7"))))
    document.close(True)
    return sorted(lines)


def main():
    command, action = sys.argv[1], sys.argv[2]
    office, desktop = connect(command, "keptworkbook%d" % os.getpid())
    try:
        if action == "make":
            make(desktop, sys.argv[3])
            return
        if action == "edit":
            edit(desktop, sys.argv[3], sys.argv[4], sys.argv[5:])
            return
        for path in sys.argv[3:]:
            for feature, value in describe(desktop, path):
                print("%s\t%s\t%s" % (path, feature, value))
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        office.wait(timeout=30)


main()
