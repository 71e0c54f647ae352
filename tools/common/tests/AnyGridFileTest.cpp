// The file masks a program's dialogs offer: Open lists only the formats read back; a workbook
// of several sheets is written whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "grid/QuillGrid.h"
#include "grid/files/CsvGridFile.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/BoundSheets.h"
#include "tools/common/MessageText.h"
#include "xlsAdapter/qorXLSAdapter.h"

namespace {

std::vector<std::string> Patterns(const std::string& Mask)
{
    std::vector<std::string> patterns;
    std::stringstream in(Mask);
    for (std::string pattern; std::getline(in, pattern, ';');) patterns.push_back(pattern);
    return patterns;
}

TEST(AnyGridFileTest, ReadableMaskHoldsEveryReadFormatAndNoWrittenOnlyOne)
{
    const std::vector<std::string> readable = Patterns(tools::ReadableGridFileMask());
    for (const std::string& pattern : Patterns(tools::AnyGridFileMask())) {
        const std::string name = "file" + pattern.substr(1);
        const bool listed = std::find(readable.begin(), readable.end(), pattern) != readable.end();
        EXPECT_EQ(listed, tools::ReadableGridFile(name)) << pattern;
    }
    for (const char* written : {"*.html", "*.rtf", "*.fixed"})
        EXPECT_EQ(std::find(readable.begin(), readable.end(), written), readable.end()) << written;
    for (const char* read : {"*.csv", "*.txt", "*.xml", "*.grid", "*.xls"})
        EXPECT_NE(std::find(readable.begin(), readable.end(), read), readable.end()) << read;
}

// A later sheet that a .xls workbook has no room for stops the save before the first sheet is
// written: the file there stays as it was, and nothing is left beside it.
TEST(AnyGridFileTest, WorkbookWithASheetRefusedIsNotWrittenAtAll)
{
    testsupport::TempFolder folder("sheets");
    const std::string book = folder / "book.xls";
    testsupport::WriteFile(book, "the old file");
    TQuillSpreadGrid small(nullptr), tall(nullptr);
    for (TQuillSpreadGrid* grid : {&small, &tall}) {
        grid->SetFixedCols(0);
        grid->SetFixedRows(0);
        grid->SetColCount(1);
    }
    small.SetRowCount(1);
    small.SetCells(0, 0, "kept");
    tall.SetRowCount(70000);
    tall.SetCells(0, 69999, "past the end");
    try {
        tools::SaveWorkbookSheets({{"Small", &small}, {"Tall", &tall}}, book);
        FAIL() << "a sheet of 70,000 rows was written";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("row 70,000 of Tall holds data"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(testsupport::ReadFile(book) == "the old file") << "the file was replaced";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // With room for both, the file is replaced by a workbook of both sheets.
    tall.SetRowCount(2);
    tall.SetCells(0, 1, "fits");
    tools::SaveWorkbookSheets({{"Small", &small}, {"Tall", &tall}}, book);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    // Read back, each sheet into a grid of its own; a file of another format holds no sheet.
    std::vector<std::pair<std::string, std::unique_ptr<TQuillSpreadGrid>>> back;
    const auto sheetGrid = [&](const std::string& Name) -> TQuillStringGrid& {
        auto& grid = back.emplace_back(Name, std::make_unique<TQuillSpreadGrid>(nullptr)).second;
        grid->SetFixedCols(0);
        grid->SetFixedRows(0);
        return *grid;
    };
    EXPECT_TRUE(tools::LoadWorkbookSheets(book, sheetGrid).empty());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].first, "Small");
    EXPECT_EQ(back[0].second->Cells(0, 0), "kept");
    EXPECT_EQ(back[1].first, "Tall");
    EXPECT_EQ(back[1].second->Cells(0, 1), "fits");
    testsupport::WriteFile(folder / "plain.csv", "a,b\n");
    EXPECT_TRUE(tools::LoadWorkbookSheets(folder / "plain.csv", sheetGrid).empty());
    EXPECT_EQ(back.size(), 2u);
}

// A plain grid's TRUE and FALSE are texts, as a spreadsheet's are, in a workbook it is saved to,
// as its own sheet or a sheet named; a logical value it read from a workbook stays logical.
TEST(AnyGridFileTest, WorkbookOfAPlainGridKeepsLogicalWordsTexts)
{
    testsupport::TempFolder folder("logical");
    TQuillStringGrid grid(nullptr);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(5);
    grid.SetRowCount(1);
    const char* texts[] = {"true", " FALSE ", "TRUE", "12", "truth"};
    for (int col = 0; col < 5; ++col) grid.SetCells(col, 0, texts[col]);
    spreadsheet::KeepWorkbookValue(grid, 2, 0, Variant(true));
    for (const bool named : {false, true}) {
        const std::string book = folder / (named ? "named.xls" : "book.xls");
        if (named) tools::SaveWorkbookSheets({{"Sheet", &grid}}, book);
        else tools::SaveAnyGridFile(grid, book);
        TXLSFile file(nullptr);
        file.Connect();
        file.OpenFile(book);
        file.SetActiveSheet(1);
        std::vector<TVarType> kinds;
        file.VisitRowCells(1, [&](int, const TXlsCellValue& cell) { kinds.push_back(cell.Value.VarType()); });
        EXPECT_EQ(kinds, (std::vector<TVarType>{varString, varString, varBoolean, varDouble, varString}))
            << (named ? "a sheet named" : "the grid's own sheet");
    }
}

// A plain grid shows a text beginning with "=" as that text (a CSV file's note "=see above"): a
// workbook it is saved to, as its own sheet or a sheet named, holds the text, and warns of nothing.
TEST(AnyGridFileTest, WorkbookOfAPlainGridKeepsTextsBeginningWithEquals)
{
    testsupport::TempFolder folder("equals");
    TQuillStringGrid grid(nullptr);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(3);
    grid.SetRowCount(1);
    const std::vector<std::string> texts = {"=see above", "=1+2", "= 7"};
    for (int col = 0; col < 3; ++col) grid.SetCells(col, 0, texts[static_cast<size_t>(col)]);
    for (const bool named : {false, true}) {
        const std::string book = folder / (named ? "named.xls" : "book.xls");
        const std::vector<std::string> warnings =
            named ? tools::SaveWorkbookSheets({{"Sheet", &grid}}, book) : tools::SaveAnyGridFile(grid, book);
        EXPECT_TRUE(warnings.empty()) << (named ? "a sheet named: " : "the grid's own sheet: ") << warnings.front();
        TXLSFile file(nullptr);
        file.Connect();
        file.OpenFile(book);
        file.SetActiveSheet(1);
        std::vector<std::string> read;
        file.VisitRowCells(1, [&](int, const TXlsCellValue& cell) {
            EXPECT_FALSE(cell.IsFormula);
            read.push_back(cell.Value.AsString());
        });
        EXPECT_EQ(read, texts) << (named ? "a sheet named" : "the grid's own sheet");
    }
}

// A text grid file holds a spreadsheet's cells, a text marked by a leading apostrophe: a grid of
// plain texts reads and writes the same cells a spreadsheet grid does, each written by either
// read back by the other as it was, a text that begins with "=" told from a formula by the marks
// of the file the plain grid read.
TEST(AnyGridFileTest, GridTextFileMeansTheSameCellsToPlainAndSpreadsheetGrids)
{
    testsupport::TempFolder folder("txt");
    struct TCell {
        std::string Stored; // as a spreadsheet grid holds it
        std::string Text;   // as a grid of plain texts holds it
    };
    const std::vector<TCell> cells = {
        {"plain", "plain"}, {"''80s hits", "'80s hits"}, {"'=1+2", "=1+2"}, {"=1+2", "=1+2"}, {"''=A1", "'=A1"}};
    const auto shaped = [](TQuillStringGrid& Grid) {
        Grid.SetFixedCols(0);
        Grid.SetFixedRows(0);
        Grid.SetColCount(1);
        Grid.SetRowCount(1);
    };
    TQuillSpreadGrid sheet(nullptr);
    shaped(sheet);
    sheet.SetRowCount(static_cast<int>(cells.size()));
    for (std::size_t k = 0; k < cells.size(); ++k) sheet.SetCells(0, static_cast<int>(k), cells[k].Stored);
    const std::string fromSheet = folder / "sheet.txt";
    tools::SaveAnyGridFile(sheet, fromSheet);

    TQuillStringGrid plain(nullptr);
    shaped(plain);
    tools::LoadAnyGridFile(plain, fromSheet);
    for (std::size_t k = 0; k < cells.size(); ++k) EXPECT_EQ(plain.Cells(0, static_cast<int>(k)), cells[k].Text) << k;

    // Written from the plain texts with the marks of the file they came from, the file reads
    // back into a spreadsheet grid as it was: the text "=1+2" keeps its apostrophe, the formula
    // "=1+2" is written without one.
    const std::string fromPlain = folder / "plain.txt";
    tools::SaveAnyGridFile(plain, fromPlain, tools::TTextMarks::OfFile(fromSheet));
    TQuillSpreadGrid again(nullptr);
    shaped(again);
    tools::LoadAnyGridFile(again, fromPlain);
    for (std::size_t k = 0; k < cells.size(); ++k) EXPECT_EQ(again.Cells(0, static_cast<int>(k)), cells[k].Stored) << k;
    TQuillStringGrid plainAgain(nullptr);
    shaped(plainAgain);
    tools::LoadAnyGridFile(plainAgain, fromPlain);
    for (std::size_t k = 0; k < cells.size(); ++k)
        EXPECT_EQ(plainAgain.Cells(0, static_cast<int>(k)), cells[k].Text) << k;
}

// A text grid file keeps every line of a cell (a line break stored as character 8): each reads
// back whole into a plain or a spreadsheet grid, one that shows one line of a cell included,
// which keeps showing one line; so too from a file whose writer left rows out above its cells.
TEST(AnyGridFileTest, GridTextFileCellsKeepEveryLine)
{
    testsupport::TempFolder folder("txt-lines");
    struct TCase {
        std::string File;
        int Col, Row;
        std::string Text;
    } cases[] = {
        {"2,2\r\n1,1,line one\x08line two (edited)\r\n", 1, 1, "line one\nline two (edited)"},
        {"2,2\r\n0,1,two\x08lines\x08three\r\n", 0, 1, "two\nlines\nthree"},
        {"1,1\r\n0,0,\x08" "after an empty line\x08\r\n", 0, 0, "\nafter an empty line\n"},
        {"1,1\r\n0,0,a\x09\x08" "b\r\n", 0, 0, "a\r\nb"},
        {"2,1\r\n0,1,top\x08" "end\r\n", 0, 0, "top\nend"}, // a row left out above
    };
    const std::string name = folder / "lines.txt";
    for (const TCase& c : cases) {
        testsupport::WriteFile(name, c.File);
        for (const bool spread : {false, true}) {
            std::unique_ptr<TQuillStringGrid> grid = spread ? std::make_unique<TQuillSpreadGrid>(nullptr)
                                                            : std::make_unique<TQuillStringGrid>(nullptr);
            grid->SetFixedCols(0);
            grid->SetFixedRows(0);
            tools::LoadAnyGridFile(*grid, name);
            EXPECT_EQ(grid->Cells(c.Col, c.Row), c.Text) << c.File << " spread " << spread;
            EXPECT_FALSE(grid->MultiLineCells()) << c.File;
        }
    }
}

// A text grid file's cells lie inside the size its first line gives, or past rows its writer left
// out above them: a cell outside is refused, naming its line and the size, before any cell is
// read, so that no part of the file is shown as the whole of it.
TEST(AnyGridFileTest, GridTextFileWithACellOutsideItsSizeIsRefusedWhole)
{
    testsupport::TempFolder folder("txt-outside");
    const std::string inside = "3,5\r\ncw 0,64\r\n0,0,Name\r\n1,0,Note\r\n2,4,last\r\n";
    struct TCase {
        std::string Lines;
        std::string Told; // empty: read
    } cases[] = {
        {"10,10,beyond\r\n", "line 6: the cell at column 10, row 10 lies outside the grid of 3 columns and 5 rows"},
        {"99999999,99999999,far\r\n", "line 6: the cell at column 99999999, row 99999999 lies outside"},
        {"1,7,below\r\n", "line 6: the cell at column 1, row 7 lies outside"},
        {"-1,2,before\r\n", "line 6: the cell at column -1, row 2 lies outside"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        const std::string name = folder / "cells.txt";
        testsupport::WriteFile(name, inside + c.Lines);
        for (const bool spread : {false, true}) {
            std::unique_ptr<TQuillStringGrid> grid = spread ? std::make_unique<TQuillSpreadGrid>(nullptr)
                                                            : std::make_unique<TQuillStringGrid>(nullptr);
            grid->SetCells(1, 1, "kept");
            if (c.Told.empty()) {
                tools::LoadAnyGridFile(*grid, name);
                continue;
            }
            try {
                tools::LoadAnyGridFile(*grid, name);
                ADD_FAILURE() << c.Lines << " was read";
            } catch (const EQuillGridError& e) {
                EXPECT_NE(std::string(e.what()).find(name + ", " + c.Told), std::string::npos) << e.what();
            }
            EXPECT_EQ(grid->Cells(1, 1), "kept") << c.Lines;
        }
    }
    // A file whose writer left rows out above its cells, however many, still reads, its cells
    // from the first row the grid saves on.
    const std::string leftOut = folder / "left-out.txt";
    testsupport::WriteFile(leftOut, "2,2\r\n0,6,top\r\n1,7,bottom\r\n");
    TQuillStringGrid plain(nullptr);
    plain.SetFixedRows(0);
    tools::LoadAnyGridFile(plain, leftOut);
    EXPECT_EQ(plain.Cells(0, 0), "top");
    EXPECT_EQ(plain.Cells(1, 1), "bottom");
    const std::string farLeftOut = folder / "far-left-out.txt";
    testsupport::WriteFile(farLeftOut, "3,5\r\n0,99999999,far\r\n");
    EXPECT_THROW(tools::LoadAnyGridFile(plain, farLeftOut), EQuillGridError);
}

// A plain grid shows a workbook's numbers as their formats do, in texts that do not always read
// back as the number (a date with its time shown day first, a day past 9999 as ##-##-##, a third
// as 0.33), and in times and durations the file's typed-text reading would take otherwise (24:00):
// saved as a workbook again, as its own sheet or one named, every number is the number it was, in
// its format, and a cell typed over holds what was typed.
TEST(AnyGridFileTest, WorkbookNumbersOfAPlainGridAreSavedAsTheNumbersRead)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    testsupport::TempFolder folder("numbers");
    const std::string source = folder / "source.xls";
    // Each row: a number and its format; the last row is typed over.
    const std::string cells = "46000.5 'DD.MM.YYYY HH:MM'|46000.25 'yyyy-mm-dd'|2958466 'yyyy-mm-dd'|"
                              "-0.5 'yyyy-mm-dd hh:mm'|0.175 '0.0%'|0.30000000000000004 '0.00'|"
                              "1234.5 '#,##0.00 [$\u20ac-407]'|1 '[h]:mm'|1234.5 '[h]:mm'|1.5 '[h]:mm:ss'|"
                              "0.03125 '[mm]:ss'|0.5625 'hh:mm'|0.5625 'hh:mm:ss'|0.375 'hh:mm'|0.375 'hh:mm:ss'|"
                              "0.8125 'h:mm:ss AM/PM'|"
                              "45000.75 'yyyy-mm-dd hh:mm:ss'|0.3333333333333333 '0.00'";
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlwt\n"
                                         "b = xlwt.Workbook(); s = b.add_sheet('Numbers')\n"
                                         "for r, cell in enumerate(sys.argv[2].split('|')):\n"
                                         "    v, f = cell.split(' ', 1)\n"
                                         "    s.write(r, 0, float(v), xlwt.easyxf(num_format_str=eval(f)))\n"
                                         "b.save(sys.argv[1])\" " +
                                         source + " \"" + cells + "\""));
    // xlrd's reading of a saved workbook: a cell a line, its kind (a number in a date format is a
    // date), its value and its format.
    const auto read = [](const std::string& Book) {
        std::string out;
        EXPECT_EQ(0, testsupport::RunCommand(
                         "/usr/bin/python3 -c \"import sys, xlrd\n"
                         "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                         "for r in range(s.nrows):\n"
                         "    c = s.cell(r, 0)\n"
                         "    print(xlrd.sheet.ctype_text[c.ctype], repr(c.value), "
                         "ascii(b.format_map[b.xf_list[c.xf_index].format_key].format_str))\" " +
                             Book,
                         &out))
            << out;
        return out;
    };
    const std::string expected = "xldate 46000.5 'DD.MM.YYYY HH:MM'\n"
                                 "xldate 46000.25 'yyyy-mm-dd'\n"
                                 "xldate 2958466.0 'yyyy-mm-dd'\n"
                                 "xldate -0.5 'yyyy-mm-dd hh:mm'\n"
                                 "number 0.175 '0.0%'\n"
                                 "number 0.30000000000000004 '0.00'\n"
                                 "number 1234.5 '#,##0.00 [$\\u20ac-407]'\n"
                                 "xldate 1.0 '[h]:mm'\n"
                                 "xldate 1234.5 '[h]:mm'\n"
                                 "xldate 1.5 '[h]:mm:ss'\n"
                                 "xldate 0.03125 '[mm]:ss'\n"
                                 // The hours' leading zero stays: 09:00 does not come back as 9:00.
                                 "xldate 0.5625 'hh:mm'\n"
                                 "xldate 0.5625 'hh:mm:ss'\n"
                                 "xldate 0.375 'hh:mm'\n"
                                 "xldate 0.375 'hh:mm:ss'\n"
                                 "xldate 0.8125 'h:mm:ss AM/PM'\n"
                                 "xldate 45000.75 'yyyy-mm-dd hh:mm:ss'\n";
    for (const bool named : {false, true}) {
        TQuillStringGrid grid(nullptr);
        tools::LoadAnyGridFile(grid, source);
        const int typed = grid.SaveStartRow() + 17;
        grid.SetCells(grid.SaveStartCol(), typed, "7");
        const std::string book = folder / (named ? "named.xls" : "book.xls");
        if (named) tools::SaveWorkbookSheets({{"Numbers", &grid}}, book);
        else tools::SaveAnyGridFile(grid, book);
        const std::string saved = read(book);
        EXPECT_EQ(saved.substr(0, saved.rfind("number")), expected) << (named ? "a sheet named" : "the grid's own sheet");
        EXPECT_TRUE(saved.substr(saved.rfind("number")).starts_with("number 7.0 ")) << saved;
    }
}

// A plain grid's texts read from a workbook are its values shown in the locale's way: a text
// pasted or typed into one column written otherwise (a decimal comma among grouped thousands, a
// day-first date among month-first ones) is saved as the text it is, and makes no other reading of
// the cells around it, which are saved as the numbers they were, in their formats.
TEST(AnyGridFileTest, WorkbookCellsOfAPlainGridKeepTheirValuesBesideATextWrittenOtherwise)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    testsupport::TempFolder folder("written");
    const std::string source = folder / "source.xls";
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlwt\n"
                                         "b = xlwt.Workbook(); s = b.add_sheet('Log')\n"
                                         "for r, (n, d) in enumerate([(1500, 45325), (200, 45387), (1500, 45418)]):\n"
                                         "    s.write(r, 0, n, xlwt.easyxf(num_format_str='#,##0'))\n"
                                         "    s.write(r, 1, d, xlwt.easyxf(num_format_str='mm/dd/yyyy'))\n"
                                         "b.save(sys.argv[1])\" " +
                                         source));
    const struct {
        int Col;
        const char* Shown;
        const char* Typed;
    } cases[] = {{0, "200", "2,5"}, {1, "04/05/2024", "25/12/2024"}};
    TQuillStringGrid grid(nullptr);
    tools::LoadAnyGridFile(grid, source);
    const int top = grid.SaveStartRow(), left = grid.SaveStartCol();
    for (const auto& c : cases) {
        ASSERT_EQ(grid.Cells(left + c.Col, top + 1), c.Shown);
        grid.SetCells(left + c.Col, top + 1, c.Typed);
    }
    const std::string book = folder / "book.xls";
    tools::SaveAnyGridFile(grid, book);
    std::string out;
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                                         "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                                         "for c in s.col(0) + s.col(1):\n"
                                         "    print(xlrd.sheet.ctype_text[c.ctype], repr(c.value), "
                                         "b.format_map[b.xf_list[c.xf_index].format_key].format_str)\" " +
                                         book,
                                         &out))
        << out;
    EXPECT_EQ(out, "number 1500.0 #,##0\n"
                   "text '2,5' General\n"
                   "number 1500.0 #,##0\n"
                   "xldate 45325.0 mm/dd/yyyy\n"
                   "text '25/12/2024' General\n"
                   "xldate 45418.0 mm/dd/yyyy\n");
}

// A CSV file's number written with a comma, alone among words in its column (1,5 in a column of
// notes), is read as the locale reads it, as LibreOffice reads the same file in the same locale:
// a text where the locale's decimals follow a point, 1.5 where they follow a comma. A column of
// numbers alone (below its heading) still tells its decimal commas. Where decimals follow a point,
// as the programs read, the workbook saved is read back; the other locale is compared as the save
// reads each cell of the grid.
TEST(AnyGridFileTest, ACommaAmongWordsReadsAsTheLocaleReadsIt)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    testsupport::TempFolder folder("commas");
    const char* const texts[] = {"1,5", "1,234", "1,234.5", "1.5", "12,34,5", "-1,5"};
    std::string heading, first;
    for (const char* text : texts) {
        heading += "Note,";
        first += std::string("\"") + text + "\",";
    }
    const std::string source = folder / "notes.csv";
    testsupport::WriteFile(source, heading + "Amount\n" + first + "\"10,25\"\nword,b,c,d,e,f,\"3,5\"\n");
    // xlrd's reading of a workbook's first sheet: its cells column by column, a line each.
    const auto cells = [](const std::string& Book) {
        std::string out;
        EXPECT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                                             "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                             "for c in range(s.ncols):\n"
                                             "    print(' '.join(xlrd.sheet.ctype_text[x.ctype] + '=' + str(x.value) for x in s.col(c)))\" " +
                                                 Book,
                                             &out))
            << out;
        return out;
    };
    const auto readByLibreOffice = [&](int Language) {
        const std::string lo = folder.Path() + "lo" + std::to_string(Language) + "/";
        std::string out;
        EXPECT_EQ(0, testsupport::RunCommand(testsupport::LibreOffice(folder.Path()) + " --infilter='CSV:44,34,76,1,," +
                                                 std::to_string(Language) + "' --convert-to xls --outdir " + lo + " " + source,
                                             &out))
            << out;
        return cells(lo + "notes.xls");
    };
    const std::string amounts = "text=Amount number=10.25 number=3.5\n";
    {
        TQuillStringGrid grid(nullptr);
        tools::LoadAnyGridFile(grid, source);
        const std::string book = folder / "notes.xls";
        tools::SaveAnyGridFile(grid, book);
        const std::string ours = cells(book), theirs = readByLibreOffice(1033);
        EXPECT_EQ(ours.substr(0, ours.rfind("text=Amount")), theirs.substr(0, theirs.rfind("text=Amount")));
        EXPECT_EQ(ours.substr(ours.rfind("text=Amount")), amounts) << "a column of decimal commas";
    }
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    TQuillStringGrid grid(nullptr);
    tools::LoadAnyGridFile(grid, source);
    spreadsheet::TColumnWritings writings(grid, 0);
    std::string ours;
    for (int c = 0; c < grid.ColCount(); ++c) {
        for (int r = 0; r < grid.RowCount(); ++r) {
            const std::string text = grid.Cells(c, r);
            const spreadsheet::TColumnTypedNumber read = spreadsheet::ReadAsSaved(writings, c, text, spreadsheet::TSavedReading::PlainGrid);
            char number[32];
            if (read.Number) std::snprintf(number, sizeof number, "%.15g", read.Number->Value);
            ours += (r ? " " : "") + (read.Number ? std::string("number=") + number : "text=" + text);
        }
        ours += "\n";
    }
    FormatSettings() = saved;
    EXPECT_EQ(ours, readByLibreOffice(1031)) << "decimals after a comma";
}

// A grid saved as a workbook says which formulas the file keeps only as their values, and the
// person is told of the first ten cells and how many more; another format warns of nothing.
TEST(AnyGridFileTest, WorkbookSaveNamesTheFormulasKeptAsValues)
{
    testsupport::TempFolder folder("values");
    TQuillSpreadGrid grid(nullptr);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(2);
    grid.SetRowCount(12);
    for (int r = 0; r < 12; ++r) {
        grid.SetCells(0, r, "=FRAC(1.5)");
        grid.SetCells(1, r, "=1+" + std::to_string(r));
    }
    const std::vector<std::string> warnings = tools::SaveAnyGridFile(grid, folder / "values.xls");
    ASSERT_EQ(warnings.size(), 12u);
    EXPECT_NE(warnings[0].find("A1: \"=FRAC(1.5)\" cannot be stored as a workbook formula"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[11].find("A12:"), std::string::npos) << warnings[11];
    EXPECT_TRUE(tools::SaveAnyGridFile(grid, folder / "values.csv").empty());

    const std::string told = tools::ValuesSavedMessage(warnings);
    EXPECT_TRUE(told.starts_with("Saved. These cells will not be the same in another spreadsheet program:\n" + warnings[0] + "\n"))
        << told;
    EXPECT_NE(told.find(warnings[9] + "\nand 2 more"), std::string::npos) << told;
    EXPECT_EQ(told.find(warnings[10]), std::string::npos) << told;
    EXPECT_TRUE(told.ends_with("and 2 more, all under Details")) << told;
    EXPECT_EQ(tools::ValuesSavedMessage(std::vector<std::string>(warnings.begin(), warnings.begin() + 10)).find("more"),
              std::string::npos);
    EXPECT_TRUE(tools::ValuesSavedMessage({}).empty());
}

// A grid that reads a workbook shows one sheet's values: what else the file holds is named,
// so that a save over the file can say what it would lose.
TEST(AnyGridFileTest, WorkbookBeyondShownSheetNamesOtherSheetsAndCountsFormulas)
{
    testsupport::TempFolder folder("beyond");
    TQuillSpreadGrid first(nullptr), second(nullptr), third(nullptr);
    for (TQuillSpreadGrid* grid : {&first, &second, &third}) {
        grid->SetFixedCols(0);
        grid->SetFixedRows(0);
        grid->SetColCount(2);
        grid->SetRowCount(2);
    }
    first.SetCells(0, 0, "10");
    first.SetCells(1, 0, "=A1*2");
    first.SetCells(0, 1, "=SUM(A1:B1)");
    second.SetCells(0, 0, "=1+1");
    third.SetCells(0, 0, "plain");
    const std::string book = folder / "book.xls";
    tools::SaveWorkbookSheets({{"Sheet1", &first}, {"Data Q1", &second}, {"Sheet3", &third}}, book);
    const tools::TBeyondShownSheet beyond = tools::WorkbookBeyondShownSheet(book);
    EXPECT_EQ(beyond.OtherSheets, (std::vector<std::string>{"Data Q1", "Sheet3"}));
    EXPECT_EQ(beyond.Formulas, 2);
    EXPECT_EQ(beyond.FormulaCells, (std::vector<std::string>{"B1", "A2"}));
    EXPECT_EQ(beyond.FormulaPlaces, (std::vector<std::pair<int, int>>{{2, 1}, {1, 2}}));
    EXPECT_EQ(tools::QuotedNames(beyond.OtherSheets), "\"Data Q1\", \"Sheet3\"");
    // A grid showing another sheet, named in any case, loses the first one with the others.
    const tools::TBeyondShownSheet beyondSecond = tools::WorkbookBeyondShownSheet(book, "data q1");
    EXPECT_EQ(beyondSecond.OtherSheets, (std::vector<std::string>{"Sheet1", "Sheet3"}));
    EXPECT_EQ(beyondSecond.Formulas, 1);
    EXPECT_TRUE(tools::WorkbookBeyondShownSheet(book, "No such sheet").Empty());

    // One sheet of values holds nothing more; neither does a file of another format, a missing
    // file or one that is no workbook.
    const std::string plain = folder / "plain.xls";
    tools::SaveWorkbookSheets({{"Only", &third}}, plain);
    EXPECT_TRUE(tools::WorkbookBeyondShownSheet(plain).Empty());
    tools::SaveAnyGridFile(first, folder / "book.csv");
    EXPECT_TRUE(tools::WorkbookBeyondShownSheet(folder / "book.csv").Empty());
    EXPECT_TRUE(tools::WorkbookBeyondShownSheet(folder / "missing.xls").Empty());
    testsupport::WriteFile(folder / "broken.xls", "no workbook at all");
    EXPECT_TRUE(tools::WorkbookBeyondShownSheet(folder / "broken.xls").Empty());
}

// A sheet read into a plain grid, as a viewer reads one, shows how its cells look, and a workbook
// written from the grid holds those looks again: a bold centred title merged over three columns,
// a filled cell. A formula still shows its value, as every cell of a plain grid is a text. The
// grid keeps no border: the file's bordered cells are named, for a save to ask first.
TEST(AnyGridFileTest, WorkbookReadIntoAPlainGridKeepsItsLooksWhenSavedAgain)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    testsupport::TempFolder folder("looks");
    const std::string book = folder / "report.xls";
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlwt\n"
                                         "b = xlwt.Workbook(); s = b.add_sheet('Report')\n"
                                         "s.write_merge(0, 0, 0, 2, 'Quarterly', xlwt.easyxf('font: bold on; align: horiz center'))\n"
                                         "s.write(1, 0, 'Filled', xlwt.easyxf('pattern: pattern solid, fore_colour yellow'))\n"
                                         "s.write(1, 1, 4, xlwt.easyxf('borders: left thin, bottom thin'))\n"
                                         "s.write(1, 2, xlwt.Formula('B2*2'), xlwt.easyxf('borders: top medium'))\n"
                                         "b.save(sys.argv[1])\" " + book));
    // As a viewer shows a sheet: under a header row and beside a column of row numbers, neither saved.
    TQuillStringGrid grid(nullptr);
    grid.SetSaveFixedCells(false);
    grid.SetSaveFixedCols(false);
    grid.SetSaveFixedRows(false);
    tools::LoadAnyGridFile(grid, book);
    EXPECT_FALSE(grid.Cells(3, 2).starts_with("=")) << grid.Cells(3, 2);
    EXPECT_EQ(tools::WorkbookBeyondShownSheet(book).BorderedCells, (std::vector<std::string>{"B2", "C2"}));

    const std::string saved = folder / "saved.xls";
    tools::SaveWorkbookSheets({{"Report", &grid}}, saved);
    std::string read;
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                                         "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                                         "print(s.merged_cells, b.xf_list[s.cell_xf_index(0, 0)].alignment.hor_align)\n"
                                         "for r, c in ((0, 0), (1, 0), (1, 1)):\n"
                                         "    x = b.xf_list[s.cell_xf_index(r, c)]\n"
                                         "    fill = b.colour_map[x.background.pattern_colour_index] if x.background.fill_pattern else None\n"
                                         "    print(s.cell_value(r, c), b.font_list[x.font_index].bold, fill)\" " +
                                             saved,
                                         &read))
        << read;
    EXPECT_EQ(read, "[(0, 1, 0, 3)] 2\nQuarterly 1 None\nFilled 0 (255, 255, 0)\n4.0 0 None\n");
}

// A sheet's column widths and row heights go through a grid as whole pixels: written back, each
// is the stored one within a pixel's rounding, and saving that file again changes none of them,
// through a viewer's reading (a plain grid under a header row) and a converter's (bound sheets).
// The sheet was last shown zoomed in, which is no size of its own, nor of its fonts.
TEST(AnyGridFileTest, WorkbookSizesComeBackAsStoredThroughEverySave)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    testsupport::TempFolder folder("sizes");
    const std::string book = folder / "book.xls";
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlwt\n"
                                         "b = xlwt.Workbook(); s = b.add_sheet('Sales'); big = xlwt.easyxf('font: height 280')\n"
                                         "for c, w in enumerate((3654, 13285, 1000, 2953)): s.write(0, c, 'x', big); s.col(c).width = w\n"
                                         "for r, h in ((1, 600), (2, 256)): s.write(r, 0, r); s.row(r).height_mismatch = True; s.row(r).height = h\n"
                                         "s.normal_magn = s.scl_magn = 200\n"
                                         "b.save(sys.argv[1])\" " + book));
    const auto sizes = [](const std::string& File) {
        std::string read;
        EXPECT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                                             "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                                             "print(*[s.colinfo_map[c].width for c in range(4)], *[s.rowinfo_map[r].height for r in (1, 2)],\n"
                                             "      b.font_list[b.xf_list[s.cell_xf_index(0, 0)].font_index].height)\" " +
                                                 File,
                                             &read))
            << read;
        std::vector<int> numbers;
        std::istringstream in(read);
        for (int n; in >> n;) numbers.push_back(n);
        return numbers;
    };
    const std::vector<int> stored = sizes(book);
    ASSERT_EQ(stored, (std::vector<int>{3654, 13285, 1000, 2953, 600, 256, 280}));
    // A pixel is 256/7 of a character's 1/256 in a width, 15 twips in a height; a font's size in
    // twips stays as it was.
    const std::vector<int> pixel = {37, 37, 37, 37, 15, 15, 0};

    using TSave = std::function<void(const std::string& From, const std::string& To)>;
    const std::pair<const char*, TSave> readings[] = {
        {"a viewer's grid",
         [](const std::string& From, const std::string& To) {
             TQuillStringGrid grid(nullptr);
             grid.SetSaveFixedCells(false);
             grid.SetSaveFixedCols(false);
             grid.SetSaveFixedRows(false);
             tools::LoadAnyGridFile(grid, From);
             tools::CutToUsedCells(grid);
             tools::SaveWorkbookSheets({{"Sales", &grid}}, To);
         }},
        {"bound sheets",
         [](const std::string& From, const std::string& To) {
             tools::TBoundSheets sheets;
             sheets.AddWorkbookSheets(From);
             sheets.Compute();
             tools::SaveWorkbookSheets(sheets.Named(), To);
         }},
    };
    for (const auto& [what, save] : readings) {
        SCOPED_TRACE(what);
        const std::string once = folder / "once.xls", twice = folder / "twice.xls";
        save(book, once);
        const std::vector<int> first = sizes(once);
        ASSERT_EQ(first.size(), stored.size());
        for (size_t k = 0; k < stored.size(); ++k) EXPECT_NEAR(first[k], stored[k], pixel[k]) << k;
        save(once, twice);
        EXPECT_EQ(sizes(twice), first);
    }
}

// A sheet's room for cells nobody filled goes; what a cell holds keeps its row and column: a
// text, a merged area's last line, and the fixed header row and column with one more of each.
// The one read of a CSV file tells where a quoted field begins that no quote closes, as a scan of
// its text does.
TEST(AnyGridFileTest, LoadingACsvFileTellsItsUnclosedQuote)
{
    testsupport::TempFolder folder("unclosed");
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
    };
    const Case cases[] = {
        {"every quote closed, one over a line break", "a,\"b\nc\"\nd,e\n", 0},
        {"one left open on the second line", "a,b\n\"x,y\nc,d\n", 2},
        {"in the first record, CR LF lines", "\"a,b\r\nc\r\n", 1},
        {"after a closed one over two lines, separated by ;", "a;\"b\r\nc\"\r\nd;\"e\r\nf\r\n", 3},
        {"the last field of the file", "a,b\nc,\"d", 2},
    };
    for (const Case& c : cases) {
        const std::string file = folder / "quotes.csv";
        testsupport::WriteFile(file, c.text);
        TQuillStringGrid grid(nullptr);
        EXPECT_EQ(tools::LoadAnyGridFile(grid, file).UnclosedQuoteLine, c.line) << c.name;
        EXPECT_EQ(grid::files::CsvUnclosedQuoteLine(c.text, '\0'), c.line) << c.name;
    }
}

TEST(AnyGridFileTest, CutToUsedCellsKeepsWhatCellsHold)
{
    struct Case {
        const char* What;
        std::function<void(TQuillStringGrid&)> Fill;
        int Cols, Rows;
    };
    const Case cases[] = {
        {"texts", [](TQuillStringGrid& g) { g.SetCells(3, 4, "x"); g.SetCells(1, 1, "y"); }, 4, 5},
        {"a merged area", [](TQuillStringGrid& g) { g.SetCells(2, 2, "m"); g.MergeCells(2, 2, 3, 4); }, 5, 6},
        {"nothing", [](TQuillStringGrid&) {}, 2, 2},
    };
    for (const Case& c : cases) {
        TQuillStringGrid grid(nullptr);
        grid.SetColCount(20);
        grid.SetRowCount(90);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        c.Fill(grid);
        tools::CutToUsedCells(grid);
        EXPECT_EQ(grid.ColCount(), c.Cols) << c.What;
        EXPECT_EQ(grid.RowCount(), c.Rows) << c.What;
    }
}

// A text format writes no picture: each cell holding one is named as the file names it; the
// formats that keep pictures tell of none.
TEST(AnyGridFileTest, PicturesNotKeptAreNamedForTextFormatsAlone)
{
    TQuillStringGrid grid(nullptr);
    grid.SetColCount(5);
    grid.SetRowCount(6);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.CreatePicture(1, 2, false, noStretch, 0, haLeft, vaTop);
    grid.CreateBitmap(3, 4, false, haLeft, vaTop);
    grid.SetCells(2, 2, "text alone");
    for (const char* name : {"a.csv", "a.txt", "a.xml", "a.fixed"}) {
        const std::string told = std::string(": the picture is left out: ") + name + " holds text alone";
        EXPECT_EQ(tools::PicturesNotKept(grid, std::string("/tmp/") + name),
                  (std::vector<std::string>{"B3" + told, "D5" + told}));
    }
    for (const char* name : {"a.xls", "a.grid", "a.html"})
        EXPECT_TRUE(tools::PicturesNotKept(grid, name).empty()) << name;
}

} // namespace
