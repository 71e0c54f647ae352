// The file object: new files, sheets, cells, formats, sizes, merges and
// typed-in text, saved and read back by us and by python3-xlrd.
#include "xlsAdapter/qorXLSAdapter.h"

#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

using namespace xlstest;

// A file made from the built-in template must be right both in memory and on disk, so its sheet
// names are read back by an independent reader rather than by our own code.
TEST(XLSAdapter, NewFileHasItsSheetsAndSavesAsAWorkbookPeersRead)
{
    REQUIRE_PEER("python3-xlrd");
    auto file = NewWorkbook(3);
    EXPECT_EQ(file->SheetCount(), 3);
    EXPECT_EQ(file->ActiveSheet(), 1);
    EXPECT_EQ(file->ActiveSheetName(), "Sheet1");
    EXPECT_TRUE(file->IsWorksheet(3));
    // The record counts characters while the method returns a finer unit, here 293 to a character,
    // so 8 characters come back as 2344.
    EXPECT_EQ(file->DefaultColWidth(), 8 * 293); // DEFCOLWIDTH 8 in the template
    EXPECT_EQ(file->DefaultRowHeight(), 255);
    TempFolder dir;
    file->Save(false, (dir / "new.xls"), nullptr, nullptr, nullptr);
    std::string out;
    // ASSERT stops the test when the command fails, so the comparison below never judges the
    // output of a failed run.
    ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"import xlrd; b=xlrd.open_workbook('" + (dir / "new.xls") +
                             "'); print([s.name for s in b.sheets()])\"",
                         &out),
              0);
    EXPECT_EQ(out, "['Sheet1', 'Sheet2', 'Sheet3']\n");
}

// The same workbook is checked three times: in the object that built it, in a second object that
// opens the saved file, and in xlrd. An error shared by our writer and our reader still shows in
// the third.
TEST(XLSAdapter, CellsFormatsSizesAndMergesSaveAndReadBack)
{
    REQUIRE_PEER("python3-xlrd");
    auto file = NewWorkbook(1);
    file->SetCellValue(1, 1, Variant(1.5));
    // Column 256 is the last one an .xls sheet can have. Rows and columns count from 1 here and
    // from 0 in xlrd, which therefore finds this cell at (0,255).
    file->SetCellValue(1, 256, Variant(std::string("last column")));
    file->SetCellValue(3, 2, Variant(true));
    // Changing a copy of an existing entry leaves its other attributes as they were, so the new
    // format differs from entry 15 in bold and number format alone.
    TVyxFormat bold = file->GetFormatList(15);
    bold.Font.Style.Include(flsBold);
    bold.Format = "0.00%";
    const int xf = file->AddFormat(bold);
    EXPECT_EQ(file->AddFormat(bold), xf); // an equal format is found, not added
    file->SetCellValueX(2, 1, TXlsCellValue{Variant(0.25), xf, false});
    file->SetColumnWidth(2, 5000);
    file->SetRowHeight(3, 600);
    file->SetColumnHidden(4, true);
    file->MergeCells(5, 1, 6, 3);
    // The first merge covers rows 5 to 6 and columns 1 to 3, this one rows 6 to 7 and columns 3 to
    // 4. They share the cell at row 6, column 3, so one merge remains over rows 5 to 7 and columns
    // 1 to 4.
    file->MergeCells(6, 3, 7, 4); // overlaps: grows the first merge
    EXPECT_EQ(file->CellMergedListCount(), 1);
    // Row 7, column 4 lay only in the second merge, so finding the joined bounds from there shows
    // that the whole union is one area.
    const TXlsCellRange merged = file->GetCellMergedBounds(7, 4);
    EXPECT_EQ((std::array{merged.Left, merged.Top, merged.Right, merged.Bottom}), (std::array{1, 5, 4, 7}));
    // Hiding a column doesn't erase its width: one getter reports 0 while it is hidden, the other
    // still gives the width it would have when shown.
    EXPECT_EQ(file->GetColumnWidthHiddenIsZero(4), 0);
    EXPECT_EQ(file->GetColumnWidth(4), file->DefaultColWidth());
    // The sheet's defaults, in a standard width that is no whole number of characters.
    file->SetDefaultColWidth(3001);
    file->SetDefaultRowHeight(400);
    // 0x10000 is one more than 16 bits can hold and would become 0 if cut. The refused call must
    // also leave the 400 set above, which is what the saved file is later checked for.
    EXPECT_THROW(file->SetDefaultRowHeight(0x10000), Exception);
    // Column 5 was never given a width of its own, so it follows the new default at once.
    EXPECT_EQ(file->GetColumnWidth(5), 3001);

    TempFolder dir;
    const std::string path = (dir / "cells.xls");
    file->Save(false, path, nullptr, nullptr, nullptr);

    // A fresh object has nothing in memory from the first one, so each value below must have come
    // through the file.
    TXLSFile again(nullptr);
    again.Connect();
    again.OpenFile(path);
    EXPECT_EQ(again.GetCellValue(1, 1).AsDouble(), 1.5);
    EXPECT_EQ(again.GetCellValue(1, 256).AsString(), "last column");
    EXPECT_EQ(again.GetCellValue(3, 2).AsBoolean(), true);
    EXPECT_EQ(again.GetFormatList(again.GetCellFormat(2, 1)).Format, "0.00%");
    EXPECT_TRUE(again.GetFormatList(again.GetCellFormat(2, 1)).Font.Style.Contains(flsBold));
    EXPECT_EQ(again.GetColumnWidth(2), 5000);
    EXPECT_EQ(again.GetRowHeight(3), 600);
    EXPECT_TRUE(again.GetColumnHidden(4));
    EXPECT_EQ(again.CellMergedListCount(), 1);
    EXPECT_EQ(again.MaxCol(), 256);
    EXPECT_EQ(again.DefaultColWidth(), 3001);
    EXPECT_EQ(again.DefaultRowHeight(), 400);

    std::string out;
    // formatting_info makes xlrd load formats, merges and the column and row details. Its indexes
    // are zero-based: colinfo_map[1] is our column 2, rowinfo_map[2] our row 3.
    ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"import xlrd; b=xlrd.open_workbook('" + path +
                             "', formatting_info=True); s=b.sheet_by_index(0); "
                             "print(s.cell_value(0,0), s.cell_value(0,255), s.cell_value(2,1), s.merged_cells, "
                             "s.colinfo_map[1].width, s.colinfo_map[3].hidden, s.rowinfo_map[2].height, "
                             "b.format_map[b.xf_list[s.cell_xf_index(1,0)].format_key].format_str, "
                             "s.standardwidth, s.default_row_height)\"",
                         &out),
              0);
    // xlrd prints a true cell as 1, and its merged ranges exclude their upper ends: (4, 7, 0, 4)
    // means our rows 5 to 7 and columns 1 to 4.
    EXPECT_EQ(out, "1.5 last column 1 [(4, 7, 0, 4)] 5000 1 600 0.00% 3001 400\n");
}

// The property streams are compared with the source file, but the Workbook stream only between our
// first and second save: the rule is that our own output is stable, not that it matches the bytes
// another program wrote.
TEST(XLSAdapter, OpeningAndSavingKeepsOtherStreamsAndUnmodelledRecords)
{
    TempFolder dir;
    const std::string source = std::string(VISTRA_TEST_DATA "/libreoffice.xls");
    TXLSFile file(nullptr);
    file.Connect();
    file.OpenFile(source);
    file.Save(false, (dir / "copy.xls"), nullptr, nullptr, nullptr);
    for (std::u16string_view stream : {u"\u0005SummaryInformation", u"\u0005DocumentSummaryInformation"})
        EXPECT_EQ(ReadStream((dir / "copy.xls"), stream), ReadStream(source, stream));
    // Saving what we saved gives the same bytes.
    TXLSFile copy(nullptr);
    copy.Connect();
    copy.OpenFile((dir / "copy.xls"));
    copy.Save(false, (dir / "copy2.xls"), nullptr, nullptr, nullptr);
    EXPECT_EQ(ReadStream((dir / "copy2.xls"), u"Workbook"), ReadStream((dir / "copy.xls"), u"Workbook"));
}

TEST(XLSAdapter, SheetOperationsAndTheirErrors)
{
    auto file = NewWorkbook(3);
    file->SetActiveSheet(3);
    file->DeleteSheet(1);
    EXPECT_EQ(file->SheetCount(), 2);
    EXPECT_EQ(file->ActiveSheet(), 2);
    // Two sheets are left, so removing two would leave the workbook with none.
    EXPECT_EQ(ErrorOf([&] { file->DeleteSheet(2); }), "There are not visible sheets on the file");
    file->SetActiveSheetCodeName("Data");
    // The name already belongs to this same sheet: the duplicate check makes no exception for the
    // sheet that holds it.
    EXPECT_EQ(ErrorOf([&] { file->SetActiveSheetCodeName("Data"); }), "Sheet name already exists: Data");
    // An active sheet outside the workbook holds nothing and takes nothing.
    file->SetActiveSheet(7);
    EXPECT_TRUE(file->GetCellValue(1, 1).IsEmpty());
    file->SetCellValue(1, 1, Variant(1.0));
    // With no sheet to ask, the answer is -1, which can't be mistaken for an index into the format
    // list.
    EXPECT_EQ(file->GetColumnFormat(1), -1);
    // Bad indexes are refused instead of replacing the default format or font.
    EXPECT_NE(ErrorOf([&] { file->SetFormatList(9999, TVyxFormat{}); }), "no exception");
    EXPECT_NE(ErrorOf([&] { file->SetFontList(-1, TVyxFont{}); }), "no exception");
    // The .xls format skips font number 4, so asking for it must still give a usable answer, here
    // the same name as font 0.
    EXPECT_EQ(file->GetFontList(4).Name, file->GetFontList(0).Name);
    EXPECT_EQ(file->FontListCount(), 5);
    // Counts are checked, not cut to 16 bits.
    file->SetActiveSheet(1);
    // Cut to 16 bits, 65537 would become 1 and pass as a request to delete a single row. The
    // active sheet was set back to an existing one first, so the errors come from the counts.
    EXPECT_EQ(ErrorOf([&] { file->DeleteRows(1, 65537); }), "Invalid Row (0)");
    EXPECT_EQ(ErrorOf([&] { file->DeleteCols(2, -1); }), "Invalid Column (1)");
}

TEST(XLSAdapter, ColumnWidthsStayWithTheirColumnsWhenColumnsGo)
{
    auto file = NewWorkbook(1);
    file->SetColumnWidth(2, 3000);
    file->SetColumnWidth(5, 5000);
    file->SetCellValue(1, 5, Variant(5.0));
    // Columns 2 and 3 go, and the old column 5 becomes column 3 with both its value and its width
    // of 5000. Column 2 is now the old column 4, which had no width of its own; the 3000 went with
    // the deleted column.
    file->DeleteCols(2, 2);
    EXPECT_EQ(file->GetCellValue(1, 3).AsDouble(), 5.0);
    EXPECT_EQ(file->GetColumnWidth(3), 5000);
    EXPECT_EQ(file->GetColumnWidth(2), file->DefaultColWidth());
    // Two copies of column 3 are inserted before column 1, pushing the original two places right
    // to column 5. Both the copy and the moved original must be 5000 wide.
    file->InsertAndCopyCols(3, 3, 1, 2, false);
    EXPECT_EQ(file->GetColumnWidth(1), 5000);
    EXPECT_EQ(file->GetColumnWidth(5), 5000);
}

// The match is case-sensitive, so rows 1 and 3 go and "X" stays.
TEST(XLSAdapter, MarkedRowsAreDeletedByExactText)
{
    auto file = NewWorkbook(1);
    const char* marks[] = {"x", "X", "x", "keep"};
    for (int row = 0; row < 4; ++row) {
        file->SetCellValue(row + 1, 1, Variant(std::string(marks[row])));
        // The second column records each row's starting position. After the deletion the "keep"
        // row is second but still holds 3.0, which shows that whole rows moved up and not just the
        // marked column.
        file->SetCellValue(row + 1, 2, Variant(double(row)));
    }
    file->DeleteMarkedRows("x");
    EXPECT_EQ(file->GetCellValue(1, 1).AsString(), "X");
    EXPECT_EQ(file->GetCellValue(2, 1).AsString(), "keep");
    EXPECT_EQ(file->GetCellValue(2, 2).AsDouble(), 3.0);
}

// Whatever is wrong inside a file, the message names the file; a workbook whose structure breaks
// off says it is damaged or cut short before the detail of where.
TEST(XLSAdapter, EveryInvalidFileMessageNamesTheFile)
{
    TempFolder dir;
    auto file = NewWorkbook(1);
    const std::string good = dir / "good.xls";
    file->Save(false, good, nullptr, nullptr, nullptr);
    const ByteArray workbook = ReadFileBytes(good);
    const std::string text = "a,b\n1,2\n";
    struct Case {
        std::string name;
        ByteArray bytes;
        std::string expected; // after the quoted path
    };
    // The text has no compound file header at all. The cut file keeps its first 1536 bytes, header
    // included, so it is recognised as a workbook and fails later, while its structure is being
    // followed.
    const Case cases[] = {
        {"text.xls", ByteArray(text.begin(), text.end()), "\" is invalid"},
        {"cut.xls", ByteArray(workbook.begin(), workbook.begin() + 1536), "\" is damaged or cut short: "},
    };
    // One object takes every bad file in turn, so a failed open must leave it able to try the
    // next.
    for (const auto& [name, bytes, expected] : cases) {
        const std::string path = dir / name;
        WriteFileBytes(path, bytes);
        const std::string error = ErrorOf([&] { file->OpenFile(path); });
        // rfind with position 0 matches only at the very start of the message, which leaves the
        // detail after the expected text free to vary.
        EXPECT_EQ(error.rfind("The file \"" + path + expected, 0), 0u) << error;
    }
}

TEST(XLSAdapter, AFailedLoadIsDiscardedAndAFailedSaveKeepsTheOldFile)
{
    TempFolder dir;
    auto file = NewWorkbook(1);
    file->SetCellValue(1, 1, Variant(42.0));
    const std::string path = (dir / "kept.xls");
    file->Save(false, path, nullptr, nullptr, nullptr);
    const ByteArray before = ReadFileBytes(path);

    WriteFileBytes((dir / "broken.xls"), ByteArray(before.begin(), before.begin() + 1536));
    EXPECT_NE(ErrorOf([&] { file->OpenFile((dir / "broken.xls")); }), "no exception");
    // The earlier content, with its 42, is gone after the failed load. Saving must fail rather
    // than write out a half-read workbook, even to a path that doesn't exist yet.
    EXPECT_NE(ErrorOf([&] { file->Save(false, (dir / "other.xls"), nullptr, nullptr, nullptr); }), "no exception");

    auto hidden = NewWorkbook(1);
    hidden->SetActiveSheetVisible(sv_Hidden);
    // With overwriting allowed, the existing file is no obstacle, so the hidden sheet alone stops
    // the save. That check has to come before the old file is touched, as the byte comparison
    // below requires.
    hidden->AllowOverwritingFiles = true;
    EXPECT_EQ(ErrorOf([&] { hidden->Save(false, path, nullptr, nullptr, nullptr); }),
              "To save this file, you must select a visible sheet");
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(ErrorOf([&] { file->Save(false, path, nullptr, nullptr, nullptr); }),
              "Can't write to file \"" + path + "\". Check it is not in use by another user");

    // Text formats have no writer: asking for one fails before any file is
    // made, instead of reporting a save that wrote nothing.
    TXLSAdapter adapter(nullptr);
    // One text format in the set is enough to refuse the whole save: the .xls that was also asked
    // for must not appear either.
    TSetOfExcelSaveFormatNative formats;
    formats.Include(snXLS);
    formats.Include(snCSVComma);
    adapter.SetSaveFormat(formats);
    std::unique_ptr<TExcelFile> withText = adapter.GetWorkbook();
    withText->Connect();
    withText->NewFile(1);
    EXPECT_EQ(ErrorOf([&] { withText->Save(false, dir / "text.xls", nullptr, nullptr, nullptr); }),
              "Workbooks can only be saved as .xls files, not as text");
    EXPECT_FALSE(std::filesystem::exists(dir / "text.xls"));
}

TEST(XLSAdapter, TypedTextBecomesNumbersBooleansDatesOrText)
{
    auto file = NewWorkbook(1);
    struct TCase {
        const char* Text;
        Variant Value;
        const char* Format;
    };
    // Commas count as thousands separators only when they split off groups of three, so "12,34"
    // and "1,5" stay text. A percent sign on either side divides by 100, and decimals in the typed
    // text select the format with decimals: "12.5%" gives 0.125 shown as 0.00%, "50%" gives 0.5
    // shown as 0%.
    const TCase cases[] = {
        {"1,234.5", Variant(1234.5), ""},
        {"-1,234", Variant(-1234.0), ""},
        {"12,34", Variant(std::string("12,34")), ""},
        {"1,5", Variant(std::string("1,5")), ""},
        {"50%", Variant(0.5), "0%"},
        {"%50", Variant(0.5), "0%"},
        {"12.5%", Variant(0.125), "0.00%"},
        {"1e3", Variant(1000.0), "0.00E+00"},
        {"e3", Variant(std::string("e3")), ""},
        {" True ", Variant(true), ""},
        {"$12.50", Variant(12.5), "$###,###.00_);[Red]\\($###,###.00\\)"},
        {"12$", Variant(12.0), "$###,###_);[Red]\\($###,###\\)"},
        // Only finite numbers are numbers.
        {"Nan", Variant(std::string("Nan")), ""},
        {"nan", Variant(std::string("nan")), ""},
        {"INF", Variant(std::string("INF")), ""},
        {"Inf", Variant(std::string("Inf")), ""},
        {"-inf", Variant(std::string("-inf")), ""},
    };
    // Each case gets a new row, because the number format one case leaves in its cell could
    // otherwise be taken for the result of the next.
    int row = 1;
    for (const TCase& c : cases) {
        file->SetCellString(row, 1, c.Text);
        const Variant v = file->GetCellValue(row, 1);
        // The type is compared as well as the text, since a string and a number can print alike.
        EXPECT_EQ(v.VarType(), c.Value.VarType()) << c.Text;
        EXPECT_EQ(VariantToText(v), VariantToText(c.Value)) << c.Text;
        EXPECT_EQ(file->GetFormatList(file->GetCellFormat(row, 1)).Format, c.Format) << c.Text;
        ++row;
    }
}

TEST(XLSAdapter, WindowOptionsAndFrozenPanesReachXlrd)
{
    REQUIRE_PEER("python3-xlrd");
    auto file = NewWorkbook(1);
    EXPECT_TRUE(file->ShowGridLines());
    EXPECT_FALSE(file->PrintGridLines()); // the template's PRINTGRIDLINES 0
    EXPECT_EQ(file->SheetZoom(), 100);
    int row = 0;
    int col = 0;
    file->GetFrozenPanes(row, col);
    // With nothing frozen the answer is row 1, column 1, the same pair that removes the panes when
    // passed to FreezePanes.
    EXPECT_EQ((std::array{row, col}), (std::array{1, 1}));

    file->SetShowGridLines(false);
    file->SetPrintGridLines(true);
    file->SetSheetZoom(150);
    file->SetPrintHCentered(true);
    // The arguments name the first cell that still scrolls: 3 and 2 freeze two rows and one
    // column, which xlrd reports as split positions 2 and 1.
    file->FreezePanes(3, 2);
    file->GetFrozenPanes(row, col);
    EXPECT_EQ((std::array{row, col}), (std::array{3, 2}));

    TempFolder dir;
    file->Save(false, dir / "view.xls", nullptr, nullptr, nullptr);
    TXLSFile again(nullptr);
    again.Connect();
    again.OpenFile(dir / "view.xls");
    EXPECT_FALSE(again.ShowGridLines());
    EXPECT_TRUE(again.PrintGridLines());
    EXPECT_EQ(again.SheetZoom(), 150);
    EXPECT_TRUE(again.PrintHCentered());
    std::string out;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s=xlrd.open_workbook('" + (dir / "view.xls") +
                                "', formatting_info=True).sheet_by_index(0); print(s.show_grid_lines, "
                                "s.scl_mag_factor, s.panes_are_frozen, s.horz_split_pos, s.vert_split_pos)\"",
                            &out));
    EXPECT_EQ(out, "0 150 1 2 1\n");

    // Unfreezing removes the pane again.
    again.FreezePanes(1, 1);
    again.GetFrozenPanes(row, col);
    EXPECT_EQ((std::array{row, col}), (std::array{1, 1}));
}

TEST(XLSAdapter, MarginsAndSplitWindowsSaveAndReadBack)
{
    auto file = NewWorkbook(1);
    const TXlsMargins defaults = file->Margins();
    EXPECT_DOUBLE_EQ(defaults.Left, 0.7480314960629921);
    EXPECT_DOUBLE_EQ(defaults.Top, 0.984251968503937);
    EXPECT_DOUBLE_EQ(defaults.Header, 0.5); // the template's page setup
    // The order is left, top, right, bottom, header, footer. All six values differ, so two swapped
    // fields can't go unnoticed.
    file->SetMargins({1.0, 1.25, 0.5, 0.75, 0.3, 0.2});
    file->SplitWindow(2000, 900);

    TempFolder dir;
    file->Save(false, dir / "margins.xls", nullptr, nullptr, nullptr);
    TXLSFile again(nullptr);
    again.Connect();
    again.OpenFile(dir / "margins.xls");
    const TXlsMargins m = again.Margins();
    EXPECT_EQ((std::array{m.Left, m.Top, m.Right, m.Bottom, m.Header, m.Footer}),
              (std::array{1.0, 1.25, 0.5, 0.75, 0.3, 0.2}));
    int x = 0;
    int y = 0;
    again.GetSplitWindow(x, y);
    EXPECT_EQ((std::array{x, y}), (std::array{2000, 900}));
    // A split window isn't a frozen one: the frozen position must still read as 1, 1 although the
    // split is set.
    again.GetFrozenPanes(x, y);
    EXPECT_EQ((std::array{x, y}), (std::array{1, 1}));
    again.SplitWindow(0, 0);
    again.GetSplitWindow(x, y);
    EXPECT_EQ((std::array{x, y}), (std::array{0, 0}));
}

// More merged areas than one MERGEDCELLS record holds are written as several
// records and read back whole.
// A sheet whose two visibility bits are both set reads as visible, as the
// programs that show such a file show it.
TEST(XLSAdapter, BothVisibilityBitsReadAsVisible)
{
    TempFolder dir;
    auto file = NewWorkbook(1);
    file->Save(false, dir / "one.xls", nullptr, nullptr, nullptr);
    ByteArray stream = ReadStream(dir / "one.xls", u"Workbook");
    std::size_t pos = 0;
    // Each record starts with a two-byte id and a two-byte length, so the next one lies 4 plus
    // that length further on. The size test keeps the header read inside the stream; 0x0085 is the
    // sheet's BOUNDSHEET record.
    while (pos + 4 <= stream.size() && GetWord(stream, static_cast<std::int64_t>(pos)) != 0x0085)
        pos += 4 + GetWord(stream, static_cast<std::int64_t>(pos + 2));
    // This also catches a search that found nothing, because the loop then ends with pos + 4 past
    // the end of the stream.
    ASSERT_LT(pos + 8, stream.size());
    // The first 4 skips the record header, the second the 32-bit position of the sheet's data. The
    // byte reached holds the visibility in its two lowest bits, where 1 is hidden and 2 very
    // hidden; 3 is neither.
    stream[pos + 4 + 4] |= 3;
    RewriteWorkbook(dir / "one.xls", dir / "flags.xls", stream);
    TXLSFile back(nullptr);
    back.Connect();
    back.OpenFile(dir / "flags.xls");
    back.SetActiveSheet(1);
    EXPECT_EQ(back.ActiveSheetVisible(), sv_Visible);
}

TEST(XLSAdapter, ManyMergesSaveAsSeveralRecords)
{
    auto file = NewWorkbook(1);
    // Each merge stays within its own row, so none overlap and grow together, and 600 separate
    // areas remain.
    for (int row = 1; row <= 600; ++row)
        file->MergeCells(row, 1, row, 2);
    TempFolder dir;
    file->Save(false, dir / "merges.xls", nullptr, nullptr, nullptr);
    TXLSFile back(nullptr);
    back.Connect();
    back.OpenFile(dir / "merges.xls");
    ASSERT_EQ(back.CellMergedListCount(), 600);
    // Merge i lies on row i + 1, so an area lost, repeated or out of order where one record ends
    // and the next begins shows up as a wrong row.
    for (int i : {0, 512, 513, 599}) {
        const TXlsCellRange r = back.GetCellMergedList(i);
        EXPECT_EQ((std::array{r.Left, r.Top, r.Right, r.Bottom}), (std::array{1, i + 1, 2, i + 1})) << i;
    }
}

TEST(XLSAdapter, MergesKeepTheRowsADeletionLeavesThem)
{
    auto file = NewWorkbook(1);
    file->MergeCells(3, 1, 6, 2);  // rows 3..6
    // One column wide on purpose: once row 8 is deleted only the cell of row 9 is left, and a
    // single cell is no merge. With two columns the area would have survived.
    file->MergeCells(8, 1, 9, 1);  // rows 8..9 of one column
    file->MergeCells(11, 1, 12, 2);
    file->DeleteRows(5, 4); // rows 5..8: the first merge keeps 3..4, the second one cell
    ASSERT_EQ(file->CellMergedListCount(), 2);
    const TXlsCellRange first = file->GetCellMergedList(0);
    const TXlsCellRange last = file->GetCellMergedList(1);
    // The third merge lies below the four deleted rows and moves up by four, from 11..12 to 7..8.
    EXPECT_EQ((std::array{first.Top, first.Bottom, last.Top, last.Bottom}), (std::array{3, 4, 7, 8}));
}
