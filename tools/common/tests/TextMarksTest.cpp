// A grid that holds a file's fields as texts writes them back as the file marked them: a text
// that begins with "=" in the quotes that mark it in a CSV file, behind the apostrophe that marks
// it in the grid's text file, a formula without either, whatever moved.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "grid/QuillGrid.h"
#include "spreadsheet/QuillSprd.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/CsvFileForm.h"
#include "tools/common/TextMarks.h"

namespace {

TEST(TextMarksTest, MarkedTextsStayTextsAndFormulasFormulasThroughASave)
{
    testsupport::TempFolder folder("marks");
    const std::string file = folder / "odd.csv";
    // "=1+2" and "=(" each both a text and a formula, "=SUM(1,2)" a formula quoted for its comma.
    testsupport::WriteFile(file, "name,formula,note\r\n'80s hits,=(,\"=1+2\"\r\nplain,=1+2,\"=(\"\r\n"
                                 "x,\"=SUM(1,2)\",'=A1\r\n");
    TQuillStringGrid grid(nullptr);
    grid.SetFixedCols(1);
    grid.SetFixedRows(0);
    grid.SetColCount(2);
    grid.SetRowCount(1);
    const tools::TCsvFileForm form = tools::LoadCsvFile(grid, file);
    // Load placed the fields from the first column the grid saves.
    ASSERT_EQ(grid.Cells(grid.SaveStartCol() + 2, 1), "=1+2");
    const tools::TTextMarks marks = tools::TTextMarks::OfFile(file);
    const int y = grid.SaveStartCol();
    grid.SetCells(y, 3, "y");
    tools::SaveCsvFile(grid, file, form, marks);
    EXPECT_EQ(testsupport::ReadFile(file), "name,formula,note\r\n'80s hits,=(,\"=1+2\"\r\nplain,=1+2,\"=(\"\r\n"
                                           "y,\"=SUM(1,2)\",'=A1\r\n");

    // Rows moved (a sort) keep each text marked: a text the file marked anywhere stays a text,
    // a formula it never marked stays a formula; one typed in is a text the grid holds.
    grid.SetCells(y + 2, 1, "=(");
    grid.SetCells(y + 2, 2, "=1+2");
    grid.SetCells(y + 1, 3, "=A1+1");
    tools::SaveCsvFile(grid, file, form, marks);
    EXPECT_EQ(testsupport::ReadFile(file), "name,formula,note\r\n'80s hits,=(,\"=(\"\r\nplain,=1+2,\"=1+2\"\r\n"
                                           "y,\"=A1+1\",'=A1\r\n");
}

// A text that begins with "=" typed or pasted into a grid of a file's texts, a file that held no
// such field or one that held it as a formula elsewhere, is written to CSV in the quotes that
// mark it a text, and reads back as that text: in the grid's own load, to Python's csv module,
// and to LibreOffice taking quoted fields as texts. A text that begins with "+", "-" or "@" is
// no formula to any of them and is written as it is; so is a file's formula at its place.
TEST(TextMarksTest, ATextTypedOrPastedThatBeginsWithEqualsIsWrittenAsAText)
{
    testsupport::TempFolder folder("pasted");
    const struct {
        const char* name;
        const char* file;
        const char* first;
    } files[] = {{"a file of no formula", "a,b\r\nx,y\r\n", "a,b,,,"}, {"a file of a formula", "a,=A1*2\r\nx,y\r\n", "a,=A1*2,,,"}};
    const char* const pasted[] = {"=1+2", "+1+2", "-1+2", "@SUM(1)", "-5"};
    for (const auto& f : files) {
        const std::string file = folder / "pasted.csv";
        testsupport::WriteFile(file, f.file);
        TQuillStringGrid grid(nullptr);
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        const tools::TCsvFileForm form = tools::LoadCsvFile(grid, file);
        const tools::TTextMarks marks = tools::TTextMarks::OfFile(file);
        grid.SetColCount(static_cast<int>(std::size(pasted)));
        for (int c = 0; c < static_cast<int>(std::size(pasted)); ++c) grid.SetCells(c, 1, pasted[c]);
        tools::SaveCsvFile(grid, file, form, marks);
        EXPECT_EQ(testsupport::ReadFile(file), std::string(f.first) + "\r\n\"=1+2\",+1+2,-1+2,@SUM(1),-5\r\n") << f.name;

        const tools::TTextMarks again = tools::TTextMarks::OfFile(file);
        EXPECT_TRUE(again.MarkedText(1, 0, "=1+2")) << f.name << ": the grid's own load reads a text";
    }
    if (!testsupport::RequirePeer("python3")) return;
    std::string out;
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import csv, sys\n"
                                         "print(list(csv.reader(open(sys.argv[1], newline=''))))\" " +
                                             folder / "pasted.csv",
                                         &out))
        << out;
    EXPECT_EQ(out, "[['a', '=A1*2', '', '', ''], ['=1+2', '+1+2', '-1+2', '@SUM(1)', '-5']]\n");
    REQUIRE_PEER("libreoffice");
    REQUIRE_PEER("python3-xlrd");
    const std::string lo = folder.Path() + "lo/";
    ASSERT_EQ(0, testsupport::RunCommand(testsupport::LibreOffice(folder.Path()) +
                                             " --infilter='CSV:44,34,76,1,,1033,true,false' --convert-to xls --outdir " + lo +
                                             " " + folder / "pasted.csv",
                                         &out))
        << out;
    ASSERT_EQ(0, testsupport::RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                                         "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                         "print([xlrd.sheet.ctype_text[c.ctype] + '=' + str(c.value) for c in s.row(1)])\" " +
                                             lo + "pasted.xls",
                                         &out))
        << out;
    EXPECT_EQ(out, "['text==1+2', 'text=+1+2', 'text=-1+2', 'text=@SUM(1)', 'number=-5.0']\n");
}

// A text the grid's text file marks by its apostrophe goes to a CSV file in quotes, and one a CSV
// file quotes to the grid's text file behind an apostrophe; formulas and texts that begin with an
// apostrophe pass through both as they were. The grids hold the cells after a row-number column.
TEST(TextMarksTest, MarksPassBetweenCsvAndGridTextFiles)
{
    testsupport::TempFolder folder("marks");
    const std::vector<std::string> stored = {"'=3*4", "=1+2", "''=A1", "=3*4"};
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedCols(0);
    sheet.SetFixedRows(0);
    sheet.SetColCount(1);
    sheet.SetRowCount(static_cast<int>(stored.size()));
    for (std::size_t k = 0; k < stored.size(); ++k) sheet.SetCells(0, static_cast<int>(k), stored[k]);
    const std::string txt = folder / "cells.txt";
    tools::SaveAnyGridFile(sheet, txt);

    // A viewer shows the cells after its row numbers, and writes the grid's text file, which
    // names each cell by its place, from a copy of the cells alone.
    const auto plainGrid = [](int FixedCols) {
        auto grid = std::make_unique<TQuillStringGrid>(nullptr);
        grid->SetFixedCols(FixedCols);
        grid->SetFixedRows(0);
        grid->SetSaveFixedCells(false);
        grid->SetSaveFixedCols(false);
        grid->SetColCount(FixedCols + 1);
        grid->SetRowCount(1);
        return grid;
    };
    const auto copied = [&plainGrid](TQuillStringGrid& From, int FromCol, int FixedCols) {
        auto grid = plainGrid(FixedCols);
        grid->SetRowCount(From.RowCount());
        for (int row = 0; row < From.RowCount(); ++row) grid->SetCells(FixedCols, row, From.Cells(FromCol, row));
        return grid;
    };
    const auto fromTxt = plainGrid(0);
    tools::LoadAnyGridFile(*fromTxt, txt);
    const auto shown = copied(*fromTxt, 0, 1);
    ASSERT_EQ(shown->Cells(1, 0), "=3*4");
    const std::string csv = folder / "cells.csv";
    tools::SaveAnyGridFile(*shown, csv, tools::TTextMarks::OfFile(txt));
    EXPECT_EQ(testsupport::ReadFile(csv), "\"=3*4\"\r\n=1+2\r\n'=A1\r\n=3*4\r\n");

    const auto fromCsv = plainGrid(1);
    tools::LoadCsvFile(*fromCsv, csv);
    const std::string again = folder / "again.txt";
    tools::SaveAnyGridFile(*copied(*fromCsv, 1, 0), again, tools::TTextMarks::OfFile(csv));
    TQuillSpreadGrid back(nullptr);
    back.SetFixedCols(0);
    back.SetFixedRows(0);
    back.SetColCount(1);
    back.SetRowCount(1);
    tools::LoadAnyGridFile(back, again);
    for (std::size_t k = 0; k < stored.size(); ++k) EXPECT_EQ(back.Cells(0, static_cast<int>(k)), stored[k]) << k;
}

// A workbook holds a text that begins with "=" as a text and a formula as a formula, which a
// grid of plain texts shows by its value: every cell that begins with "=" the grid read from it
// is a text, and goes to a CSV file in quotes and to the grid's text file behind an apostrophe.
TEST(TextMarksTest, TextsOfAWorkbookStayTexts)
{
    testsupport::TempFolder folder("marks");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedCols(0);
    sheet.SetFixedRows(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(1);
    sheet.SetCells(0, 0, "'=1+2");
    sheet.SetCells(1, 0, "=3*4");
    const std::string book = folder / "book.xls";
    tools::SaveAnyGridFile(sheet, book);
    TQuillStringGrid grid(nullptr);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    tools::LoadAnyGridFile(grid, book);
    ASSERT_EQ(grid.Cells(0, 0), "=1+2");
    ASSERT_EQ(grid.Cells(1, 0), "12");
    grid.SetCells(1, 0, "=A1");
    const tools::TTextMarks marks = tools::TTextMarks::OfFile(book);
    const std::string csv = folder / "book.csv";
    tools::SaveAnyGridFile(grid, csv, marks);
    EXPECT_EQ(testsupport::ReadFile(csv), "\"=1+2\",\"=A1\"\r\n");
    const std::string txt = folder / "book.txt";
    tools::SaveAnyGridFile(grid, txt, marks);
    TQuillSpreadGrid back(nullptr);
    back.SetFixedCols(0);
    back.SetFixedRows(0);
    tools::LoadAnyGridFile(back, txt);
    EXPECT_EQ(back.Cells(0, 0), "'=1+2");
    EXPECT_EQ(back.Cells(1, 0), "'=A1");
}

} // namespace
