// A workbook saved over the file it was read from: sheets added, deleted and renamed around the
// ones read, cells emptied and typed, rows inserted and deleted, and what no grid holds (a
// defined name, a print header, a hidden row) kept and moved with them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/model/PrintSettings.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Printers.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/WorkbookAsRead.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "testsupport/TempFolder.h"
#include "TestPaths.h"
#include "xlsAdapter/qorXLSAdapter.h"

using testsupport::TempFolder;

namespace {

// Sheets One, Two and Three, each with its name in A1 and a number in A2..A4; One also has a
// name Prices for A2:A4, a print header and row 6 hidden; Two prints landscape.
void WriteWorkbook(const std::string& FileName)
{
    TXLSFile file(nullptr);
    file.Connect();
    file.NewFile(3);
    const std::vector<std::string> names{"One", "Two", "Three"};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        file.SetActiveSheet(sheet);
        file.SetActiveSheetName(names[static_cast<size_t>(sheet - 1)]);
        file.SetCellValue(1, 1, Variant(names[static_cast<size_t>(sheet - 1)]));
        for (int row = 2; row <= 4; ++row) file.SetCellValue(row, 1, Variant(sheet * 10.0 + row));
    }
    file.SetActiveSheet(2);
    file.SetPrintOptions(file.PrintOptions() & ~(spreadsheet::PrintOptionPortrait | spreadsheet::PrintOptionNoPrinterSettings));
    file.SetActiveSheet(1);
    file.SetPageHeader("&CKept header");
    TXlsMargins margins = file.Margins();
    margins.Left = 1.1;
    margins.Right = 1.2;
    margins.Top = 1.3;
    margins.Bottom = 1.4;
    file.SetMargins(margins);
    file.SetRowHidden(6, true);
    TXlsNamedRange prices;
    InitNamedRange(prices);
    prices.Name = "Prices";
    prices.RangeFormula = "=One!$A$2:$A$4";
    file.AddRange(prices);
    classes::SaveFileThrough(FileName, [&](TStream& Out) { file.Save(true, FileName, {}, {}, &Out); });
}

struct TReadBack {
    std::vector<std::string> Sheets;
    std::string FirstA2, FirstA3, FirstA4, FirstA5, Header;
    bool Row7Hidden = false;
    int PricesTop = 0, PricesBottom = 0;
};

TReadBack ReadBack(const std::string& FileName)
{
    TXLSFile file(nullptr);
    file.Connect();
    file.OpenFile(FileName);
    TReadBack back;
    for (int sheet = 1; sheet <= file.SheetCount(); ++sheet) {
        file.SetActiveSheet(sheet);
        back.Sheets.push_back(file.ActiveSheetName());
    }
    file.SetActiveSheet(1);
    const auto text = [&](int Row) {
        const Variant v = file.GetCellValue(Row, 1);
        return v.IsEmpty() ? std::string() : v.AsString();
    };
    back.FirstA2 = text(2);
    back.FirstA3 = text(3);
    back.FirstA4 = text(4);
    back.FirstA5 = text(5);
    back.Header = file.PageHeader();
    back.Row7Hidden = file.GetRowHidden(7);
    for (int k = 1; k <= file.RangeCount(); ++k)
        if (file.GetRangeName(k) == "Prices") {
            back.PricesTop = file.GetRangeR1(k);
            back.PricesBottom = file.GetRangeR2(k);
        }
    return back;
}

} // namespace

// A sheet deleted, one renamed and one added between them, a cell emptied and one typed, a row
// inserted above the named range: the file's name, header and hidden row stay and move with it.
TEST(GridExcelAsRead, SheetsAndRowsFollowTheGridsOverTheFileAsRead)
{
    TempFolder dir;
    const std::string read = dir.Path() + "read.xls", saved = dir.Path() + "saved.xls";
    WriteWorkbook(read);
    TQuillStringGrid one(nullptr), two(nullptr), three(nullptr), added(nullptr);
    std::vector<TQuillStringGrid*> grids{&one, &two, &three};
    TQuillGridExcelIO io(nullptr);
    io.XLSImportSheets(read, [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });
    ASSERT_TRUE(io.WorkbookAsRead());
    ASSERT_EQ("12", one.Cells(1, 2));
    ASSERT_EQ("14", one.Cells(1, 4));

    // Row 2 of the grid is sheet row 2: a row inserted there moves 12..14 down one.
    one.InsertRows(2, 1);
    io.WorkbookAsRead()->Find(TQuillGridExcelIO::GridKey(one))->MoveLines(true, 2, 1);
    one.SetCells(1, 2, "typed");
    one.SetCells(1, 4, "");
    added.SetColCount(3);
    added.SetRowCount(3);
    added.SetCells(1, 1, "new sheet");

    const std::vector<std::string> names{"One", "New", "Renamed"};
    const std::vector<TQuillStringGrid*> written{&one, &added, &two};
    io.Options().SetExportOverwrite(omAlways);
    io.XLSExportSheets(saved, names, [&](int Sheet, const std::string&) { return written[static_cast<size_t>(Sheet)]; });
    EXPECT_TRUE(io.ExportWarnings().empty());

    const TReadBack back = ReadBack(saved);
    EXPECT_EQ(names, back.Sheets);
    EXPECT_EQ("typed", back.FirstA2);
    EXPECT_EQ("12", back.FirstA3);
    EXPECT_EQ("", back.FirstA4) << "the cell emptied in the grid keeps no value";
    EXPECT_EQ("14", back.FirstA5);
    EXPECT_EQ("&CKept header", back.Header);
    EXPECT_TRUE(back.Row7Hidden) << "the hidden row moves down with the inserted one";
    EXPECT_EQ(3, back.PricesTop);
    EXPECT_EQ(5, back.PricesBottom);
}

// Sheets that no longer stand in the order they were read in cannot be written over the file:
// the workbook is written anew from the grids, and the save says what that loses.
TEST(GridExcelAsRead, SheetsInAnotherOrderAreWrittenAnewWithAWarning)
{
    TempFolder dir;
    const std::string read = dir.Path() + "read.xls", saved = dir.Path() + "saved.xls";
    WriteWorkbook(read);
    TQuillStringGrid one(nullptr), two(nullptr), three(nullptr);
    std::vector<TQuillStringGrid*> grids{&one, &two, &three};
    TQuillGridExcelIO io(nullptr);
    io.XLSImportSheets(read, [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });
    const std::vector<TQuillStringGrid*> written{&two, &one};
    // Known before anything is written.
    EXPECT_EQ((std::vector<std::string>{std::string(TQuillGridExcelIO::SheetsMovedWritten)}),
              io.NotKeptOverRead({"Two", "One"}, {TQuillGridExcelIO::GridKey(two), TQuillGridExcelIO::GridKey(one)}));
    EXPECT_TRUE(io.NotKeptOverRead({"One", "Two"}, {TQuillGridExcelIO::GridKey(one), TQuillGridExcelIO::GridKey(two)}).empty());
    io.Options().SetExportOverwrite(omAlways);
    io.XLSExportSheets(saved, {"Two", "One"},
                       [&](int Sheet, const std::string&) { return written[static_cast<size_t>(Sheet)]; });
    ASSERT_EQ(1u, io.ExportWarnings().size());
    EXPECT_EQ(TQuillGridExcelIO::SheetsMovedWritten, io.ExportWarnings().front());
    const TReadBack back = ReadBack(saved);
    EXPECT_EQ((std::vector<std::string>{"Two", "One"}), back.Sheets);
    EXPECT_EQ("", back.Header);
}

// Pages turned in the print dialog since the workbook was read are turned in the file; a sheet
// whose pages the person left prints as the file had it, its page setup not taken from the grid.
TEST(GridExcelAsRead, PagesTurnedSinceReadAreWrittenOthersStayAsRead)
{
    TempFolder dir;
    const std::string read = dir.Path() + "read.xls", saved = dir.Path() + "saved.xls";
    WriteWorkbook(read);
    const auto printOptions = [](const std::string& FileName) {
        TXLSFile file(nullptr);
        file.Connect();
        file.OpenFile(FileName);
        std::vector<int> options;
        for (int sheet = 1; sheet <= file.SheetCount(); ++sheet) {
            file.SetActiveSheet(sheet);
            options.push_back(file.PrintOptions());
        }
        return options;
    };
    const std::vector<int> asRead = printOptions(read);
    TQuillStringGrid one(nullptr), two(nullptr), three(nullptr);
    std::vector<TQuillStringGrid*> grids{&one, &two, &three};
    TQuillGridExcelIO io(nullptr);
    io.XLSImportSheets(read, [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });
    ASSERT_EQ(poLandscape, two.PrintSettings().Orientation());
    one.PrintSettings().SetOrientation(poLandscape);
    two.PrintSettings().SetOrientation(poPortrait);
    io.Options().SetExportOverwrite(omAlways);
    io.XLSExportSheets(saved, {"One", "Two", "Three"},
                       [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });
    const std::vector<int> options = printOptions(saved);
    ASSERT_EQ(3u, options.size());
    for (const size_t turned : {0u, 1u})
        EXPECT_EQ(0, options[turned] & spreadsheet::PrintOptionNoPrinterSettings) << "sheet " << turned + 1;
    EXPECT_EQ(0, options[0] & spreadsheet::PrintOptionPortrait) << "One turned to landscape";
    EXPECT_NE(0, options[1] & spreadsheet::PrintOptionPortrait) << "Two turned to portrait";
    EXPECT_EQ(asRead[2], options[2]) << "Three as read";
    EXPECT_EQ("&CKept header", ReadBack(saved).Header);
}

// A Page Setup given to a grid after its sheet was read: the margins, texts, fitting and paper
// changed are written over the sheet's page setup, what was left alone stays as the sheet had it, and a
// sheet whose grid kept its page setup keeps its own whole.
TEST(GridExcelAsRead, PageSetupChangedSinceReadIsWrittenTheRestStaysAsRead)
{
    TempFolder dir;
    const std::string read = dir.Path() + "read.xls", saved = dir.Path() + "saved.xls";
    WriteWorkbook(read);
    TQuillStringGrid one(nullptr), two(nullptr), three(nullptr);
    std::vector<TQuillStringGrid*> grids{&one, &two, &three};
    for (TQuillStringGrid* grid : grids) {
        // A viewer's own page numbers, given before the file is read, are no change of the person's.
        grid->PrintSettings().SetPageNr(ppBottomCenter);
        grid->PrintSettings().SetPagePrefix("Page");
    }
    TQuillGridExcelIO io(nullptr);
    io.XLSImportSheets(read, [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });
    TPrintSettings& print = one.PrintSettings();
    print.SetLeftSize(200);
    print.SetHeaderSize(254);
    print.SetTitleText("Costs & prices");
    print.SetTitle(ppTopCenter);
    print.SetPagePrefix("Sheet");
    print.SetFitToPage(fpAlways);
    // The paper the print dialog chose, which every grid prints on.
    const TPaper paper = Printer()->Paper();
    Printer()->SetPaper({"na_letter", {2550, 3300}});
    const rtl::ScopeExit paperBack([&paper] { Printer()->SetPaper(paper); });
    io.Options().SetExportOverwrite(omAlways);
    io.XLSExportSheets(saved, {"One", "Two", "Three"},
                       [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });

    TXLSFile file(nullptr);
    file.Connect();
    file.OpenFile(saved);
    file.SetActiveSheet(1);
    const TXlsMargins margins = file.Margins();
    EXPECT_NEAR(200 / 254.0, margins.Left, 1e-9);
    EXPECT_NEAR(1.0, margins.Top, 1e-9);
    EXPECT_NEAR(1.2, margins.Right, 1e-9) << "the right margin as read";
    EXPECT_NEAR(1.4, margins.Bottom, 1e-9) << "the bottom margin as read";
    EXPECT_EQ("&CCosts && prices", file.PageHeader());
    EXPECT_EQ("&CSheet &P", file.PageFooter());
    EXPECT_TRUE(file.PrintToFit());
    EXPECT_EQ(1, file.PrintNumberOfHorizontalPages());
    EXPECT_EQ(0, file.PrintNumberOfVerticalPages());
    EXPECT_EQ(1, file.PrintPaperSize()) << "Letter";
    file.SetActiveSheet(2);
    EXPECT_EQ(1, file.PrintPaperSize()) << "Two prints on Letter too";
    EXPECT_EQ("", file.PageFooter()) << "Two's grid kept the page setup it was read with";
    EXPECT_FALSE(file.PrintToFit());
}

// The cells as read move with rows and columns inserted and deleted, as the file's records will.
TEST(GridExcelAsRead, CellsAsReadMoveWithTheLines)
{
    struct TCase {
        const char* Name;
        bool Rows;
        int At, Count;
        std::vector<std::pair<int, int>> Expected; // (row, col) of cells (2,1), (3,2), (5,1) after
    };
    const TCase cases[] = {
        {"rows inserted above", true, 2, 2, {{4, 1}, {5, 2}, {7, 1}}},
        {"rows inserted below", true, 6, 1, {{2, 1}, {3, 2}, {5, 1}}},
        {"a row deleted", true, 3, -1, {{2, 1}, {4, 1}}},
        {"columns inserted", false, 2, 1, {{2, 1}, {3, 3}, {5, 1}}},
        {"a column deleted", false, 1, -1, {{3, 1}}},
    };
    for (const TCase& c : cases) {
        spreadsheet::TSheetAsRead sheet;
        sheet.Cells = {{2, 1, 7}, {3, 2, 8}, {5, 1, 9}};
        sheet.RowHeights = {10, 11, 12, 13, 14, 15};
        sheet.MoveLines(c.Rows, c.At, c.Count);
        std::vector<std::pair<int, int>> at;
        for (const spreadsheet::TCellAsRead& cell : sheet.Cells) at.emplace_back(cell.Row, cell.Col);
        EXPECT_EQ(c.Expected, at) << c.Name;
        ASSERT_EQ(1u, sheet.Moves.size()) << c.Name;
        const size_t heights = c.Rows ? static_cast<size_t>(6 + c.Count) : 6u;
        EXPECT_EQ(heights, sheet.RowHeights.size()) << c.Name;
    }
}

// The moves a save replays on the file: a deletion goes before the insertions it does not touch
// and takes back the insertion of the same lines, so that no line passes the sheet's last.
TEST(GridExcelAsRead, DeletionsGoBeforeTheInsertionsTheyDoNotTouch)
{
    spreadsheet::TSheetAsRead sheet;
    sheet.MoveLines(true, 2, 1);
    sheet.MoveLines(false, 3, 1);
    sheet.MoveLines(true, 2, -1); // Undo of the row inserted
    sheet.MoveLines(true, 2, 1);
    sheet.MoveLines(true, 60000, -1); // below the row inserted: row 59999 as read
    sheet.MoveLines(true, 1, -1);     // above it: the insertion moves up
    std::vector<std::tuple<bool, int, int>> moves;
    for (const spreadsheet::TLinesMoved& move : sheet.Moves) moves.emplace_back(move.Rows, move.At, move.Count);
    EXPECT_EQ((std::vector<std::tuple<bool, int, int>>{{true, 59999, -1}, {true, 1, -1}, {false, 3, 1}, {true, 1, 1}}),
              moves);
}

// A row deleted from part of an array formula (one that fills E10:E11 with =B2:B3*2) leaves no
// block a spreadsheet reads as one formula: the cell it keeps is saved as the value it showed, and
// the save says so, before anything is written and after.
TEST(GridExcelAsRead, AnArrayCutByADeletedRowIsSavedAsItsValues)
{
    TempFolder dir;
    const std::string saved = dir.Path() + "saved.xls";
    TQuillStringGrid prices(nullptr), notes(nullptr), hidden(nullptr);
    std::vector<TQuillStringGrid*> grids{&prices, &notes, &hidden};
    TQuillGridExcelIO io(nullptr);
    io.XLSImportSheets(VISTRA_SOURCE_DIR "/tools/tests/data/kept-libreoffice.xls",
                       [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });
    ASSERT_TRUE(io.WorkbookAsRead());
    prices.RemoveRows(10, 1);
    io.WorkbookAsRead()->Find(TQuillGridExcelIO::GridKey(prices))->MoveLines(true, 10, -1);
    const std::vector<std::string> cut{
        "Prices!E10:E11: the array formula {=B2:B3*2} is saved as its values: rows were deleted from part of it"};
    const std::vector<std::string> names{"Prices", "Notes", "Hidden"};
    // Known before anything is written, as the save then says it.
    EXPECT_EQ(cut, io.NotKeptOverRead(names, {TQuillGridExcelIO::GridKey(prices), TQuillGridExcelIO::GridKey(notes),
                                              TQuillGridExcelIO::GridKey(hidden)}));
    io.Options().SetExportOverwrite(omAlways);
    io.XLSExportSheets(saved, names, [&](int Sheet, const std::string&) { return grids[static_cast<size_t>(Sheet)]; });
    EXPECT_EQ(cut, io.ExportWarnings());

    TXLSFile file(nullptr);
    file.Connect();
    file.OpenFile(saved);
    file.SetActiveSheet(1);
    EXPECT_TRUE(file.ArrayFormulaBlocks().empty());
    const TXlsCellValue kept = file.GetCellValueX(10, 5);
    EXPECT_FALSE(kept.IsFormula);
    EXPECT_EQ(40.0, kept.Value.AsDouble()) << "the array's second cell, B3*2, moved up into row 10";
}

// A grid that names its rows lastingly tells a save which row read each of its rows is: the rows
// inserted and deleted since, in any order and undone or not, are found from the names alone.
TEST(GridExcelAsRead, RowsNamedTellTheRowsInsertedAndDeleted)
{
    struct TCase {
        const char* Name;
        std::vector<int> Now;
        std::vector<std::tuple<bool, int, int>> Moves;
        int CellRow; // where the cell read in row 3 is, -1 when deleted
        bool Reordered = false;
    };
    // Rows 0 to 5 read, named 1 to 6; new rows are named from 9.
    const TCase cases[] = {
        {"unchanged", {1, 2, 3, 4, 5, 6}, {}, 3},
        {"a row inserted", {1, 2, 9, 3, 4, 5, 6}, {{true, 2, 1}}, 4},
        {"a row deleted", {1, 2, 4, 5, 6}, {{true, 2, -1}}, 2},
        {"the row itself deleted", {1, 2, 3, 5, 6}, {{true, 3, -1}}, -1},
        {"inserted above, deleted below", {1, 2, 9, 3, 4, 6}, {{true, 4, -1}, {true, 2, 1}}, 4},
        {"a row put in place of another", {1, 2, 9, 4, 5, 6}, {{true, 2, -1}, {true, 2, 1}}, 3},
        {"the last rows deleted, new ones after", {1, 2, 3, 4, 9, 10}, {{true, 4, -2}}, 3},
        {"new rows after the last", {1, 2, 3, 4, 5, 6, 9, 10}, {}, 3},
        {"rows sorted", {1, 3, 2, 4, 6, 5}, {}, 3, true},
        {"rows sorted among new ones", {9, 1, 2, 4, 10, 3}, {}, 3, true},
        {"rows made anew", {11, 12, 13, 14, 15, 16}, {}, 3},
    };
    for (const TCase& c : cases) {
        spreadsheet::TSheetAsRead read;
        read.RowKeys = {1, 2, 3, 4, 5, 6};
        read.Cells = {{3, 1, 7}};
        read.RowHeights = {10, 11, 12, 13, 14, 15};
        const spreadsheet::TSheetAsRead sheet = read.FollowingRows(c.Now);
        std::vector<std::tuple<bool, int, int>> moves;
        for (const spreadsheet::TLinesMoved& move : sheet.Moves) moves.emplace_back(move.Rows, move.At, move.Count);
        EXPECT_EQ(c.Moves, moves) << c.Name;
        EXPECT_EQ(c.CellRow, sheet.Cells.empty() ? -1 : sheet.Cells.front().Row) << c.Name;
        EXPECT_TRUE(read.Moves.empty()) << c.Name;
        EXPECT_EQ(c.Reordered, read.RowsReordered(c.Now)) << c.Name;
    }
}

// A workbook whose formulas store no result (as programs that compute nothing write them) shows
// nothing for them once read; the values a program then fills in count as read, so the save over
// the file keeps the formula (its result computed again elsewhere) while A1 typed over is written,
// and so is a filled cell a person types over after.
TEST(GridExcelAsRead, ACellFilledAfterReadingCountsAsReadUntilTypedOver)
{
    TempFolder dir;
    const std::string read = dir.Path() + "read.xls", saved = dir.Path() + "saved.xls";
    {
        TXLSFile file(nullptr);
        file.Connect();
        file.NewFile(1);
        file.SetCellValue(1, 1, Variant(7.0));
        file.SetCellFormulaX(1, 2, "=A1*2", Variant());
        file.SetCellFormulaX(1, 3, "=A1+1", Variant());
        classes::SaveFileThrough(read, [&](TStream& Out) { file.Save(true, read, {}, {}, &Out); });
    }
    TQuillStringGrid grid(nullptr);
    TQuillGridExcelIO io(nullptr);
    io.XLSImportSheets(read, [&](int, const std::string&) { return &grid; });
    ASSERT_TRUE(io.WorkbookAsRead());
    ASSERT_EQ("", grid.Cells(2, 1)) << "the file stores no result for B1";
    for (const int col : {2, 3}) {
        grid.SetCells(col, 1, col == 2 ? "14" : "8");
        TQuillGridExcelIO::KeepCellAsRead(*io.WorkbookAsRead(), grid, col, 1);
    }
    grid.SetCells(1, 1, "8");
    grid.SetCells(3, 1, "99");
    io.Options().SetExportOverwrite(omAlways);
    io.XLSExportSheets(saved, {"Sheet1"}, [&](int, const std::string&) { return &grid; });

    TXLSFile file(nullptr);
    file.Connect();
    file.OpenFile(saved);
    file.SetActiveSheet(1);
    EXPECT_EQ(8.0, file.GetCellValue(1, 1).AsDouble());
    const TXlsCellValue formula = file.GetCellValueX(1, 2);
    EXPECT_TRUE(formula.IsFormula) << "the value filled in for B1 was saved over its formula";
    EXPECT_EQ("=A1*2", file.GetCellFormula(1, 2));
    const TXlsCellValue typed = file.GetCellValueX(1, 3);
    EXPECT_FALSE(typed.IsFormula);
    EXPECT_EQ(99.0, typed.Value.AsDouble());
}
