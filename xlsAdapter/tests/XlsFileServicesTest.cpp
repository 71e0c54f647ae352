// Defined names through the file object (adding them, their areas and
// sheets, binding the block operations to a name's columns) and pasting a
// copied block.
#include "xlsAdapter/qorXLSAdapter.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/Streams.h"
#include "platform/ui/Clipboard.h"

#include "xlsAdapter/tests/XlsTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace xlstest;

namespace {

std::array<int, 5> Area(TXLSFile& file, int index)
{
    return {file.GetRangeR1(index), file.GetRangeC1(index), file.GetRangeR2(index), file.GetRangeC2(index),
            file.GetRangeSheet(index)};
}

} // namespace

TEST(XlsFileNames, NamesAreAddedReadAndChangedOneBased)
{
    auto file = NewWorkbook(2);
    file->SetActiveSheet(2);
    TXlsNamedRange prices{"Prices", "=Sheet2!$C$2:$E$9", 0, 0}; // for the whole workbook
    file->AddRange(prices);
    EXPECT_EQ(prices.NameSheetIndex, 0); // the caller's record is left as given
    TXlsNamedRange local{"Local", "=$B$3", 0, 2};
    file->AddRange(local);
    ASSERT_EQ(file->RangeCount(), 2);
    EXPECT_EQ(file->GetRangeName(1), "Prices");
    EXPECT_EQ(Area(*file, 1), (std::array{2, 3, 9, 5, 2}));
    EXPECT_EQ(Area(*file, 2), (std::array{3, 2, 3, 2, 2}));

    file->SetRangeR2(1, 20);
    file->SetRangeC1(1, 1);
    TempFolder dir;
    file->Save(false, dir / "names.xls", nullptr, nullptr, nullptr);
    TXLSFile again(nullptr);
    again.Connect();
    again.OpenFile(dir / "names.xls");
    EXPECT_EQ(Area(again, 1), (std::array{2, 1, 20, 5, 2}));

    for (int index : {0, 3})
        EXPECT_EQ(ErrorOf([&] { again.GetRangeName(index); }),
                  "The index \"" + std::to_string(index) + "\" of the property \"RangeIndex\" is not in the range 1-2");
}

TEST(XlsFileNames, BoundsAddressTheColumnsOfAName)
{
    auto file = NewWorkbook(1);
    file->SetCellValue(1, 3, Variant(std::string("C1")));
    file->SetCellValue(1, 4, Variant(std::string("D1")));
    TXlsNamedRange block{"Block", "=Sheet1!$C$1:$E$4", 0, 0};
    file->AddRange(block);
    TXlsNamedRange text{"Text", "=\"not an area\"", 0, 0};
    file->AddRange(text);

    file->SetBounds(1);
    EXPECT_EQ(file->GetFirstColumn(), 3);
    EXPECT_EQ(file->CellCount(1), 3);
    EXPECT_EQ(file->GetCellData(1, 1).AsString(), "D1");
    EXPECT_EQ(file->GetCellValue(1, 3).AsString(), "C1"); // plain cells ignore the bounds
    EXPECT_EQ(ErrorOf([&] { file->SetBounds(2); }), "The defined name \"Text\" is not a range of cells");
    EXPECT_EQ(file->GetFirstColumn(), 3);
}

TEST(XlsFilePaste, ACopiedBlockReplacesTheTargetBlockWithItsFormats)
{
    // The copy: A2:B3 (as its DIMENSIONS record gives it) with a formatted
    // number, a text, an empty cell and a Boolean.
    auto copied = NewWorkbook(1);
    TVyxFormat percent = copied->GetFormatList(15);
    percent.Font.Style.Include(flsBold);
    percent.Format = "0.0%";
    copied->SetCellValueX(2, 1, TXlsCellValue{Variant(0.125), copied->AddFormat(percent), false});
    copied->SetCellValue(2, 2, Variant(std::string("text")));
    copied->SetCellValue(3, 2, Variant(true));
    TMemoryStream clipboard;
    copied->Save(false, {}, nullptr, nullptr, &clipboard);
    clipboard.SetPosition(0);

    auto file = NewWorkbook(1);
    for (int row = 5; row <= 6; ++row)
        for (int col = 3; col <= 4; ++col)
            file->SetCellValue(row, col, Variant(std::string("old")));
    file->PasteFromXlsClipboardFormat(5, 3, clipboard);
    EXPECT_EQ(file->GetCellValue(5, 3).AsDouble(), 0.125);
    EXPECT_EQ(file->GetCellValue(5, 4).AsString(), "text");
    EXPECT_TRUE(file->GetCellValue(6, 3).IsEmpty());
    EXPECT_TRUE(file->GetCellValue(6, 4).AsBoolean());
    const TVyxFormat pasted = file->GetFormatList(file->GetCellFormat(5, 3));
    EXPECT_EQ(pasted.Format, "0.0%");
    EXPECT_TRUE(pasted.Font.Style.Contains(flsBold));
    EXPECT_EQ(file->MaxRow(), 6);
}

// A copy whose block spans the whole sheet with two cells in its corners (a
// fuzzed copy of 3 KB declared such a block): the paste places the two cells
// and clears what the sheet held under the block, at the cost of the cells
// stored, not of the 16 million the block declares.
TEST(XlsFilePaste, ACopiedBlockCostsTheCellsItHolds)
{
    auto copied = NewWorkbook(1);
    copied->SetCellValue(1, 1, Variant(std::string("first")));
    copied->SetCellValue(65536, 256, Variant(std::string("last")));
    TMemoryStream clipboard;
    copied->Save(false, {}, nullptr, nullptr, &clipboard);
    clipboard.SetPosition(0);

    auto file = NewWorkbook(1);
    file->SetCellValue(2, 2, Variant(std::string("old")));
    file->PasteFromXlsClipboardFormat(1, 1, clipboard);
    EXPECT_EQ(file->GetCellValue(1, 1).AsString(), "first");
    EXPECT_EQ(file->GetCellValue(65536, 256).AsString(), "last");
    EXPECT_TRUE(file->GetCellValue(2, 2).IsEmpty());
}

TEST(XlsFilePaste, TheClipboardGivesWorkbookDataAndNothingElse)
{
    backend::InstallHeadlessBackend();
    auto copied = NewWorkbook(1);
    copied->SetCellValue(1, 1, Variant(std::string("copied")));
    copied->SetCellValue(1, 2, Variant(2.5));
    TMemoryStream data;
    copied->Save(false, {}, nullptr, nullptr, &data);
    std::string bytes(static_cast<std::size_t>(data.Size()), '\0');
    data.SetPosition(0);
    data.ReadBuffer(bytes.data(), data.Size());

    auto file = NewWorkbook(1);
    file->SetCellValue(3, 3, Variant(std::string("old")));
    // Text alone is not pasted; copying leaves the clipboard as it was.
    Clipboard()->SetAsText("text");
    file->PasteFromClipboard(3, 2);
    file->CopyToClipboard();
    EXPECT_EQ("old", file->GetCellValue(3, 3).AsString());
    EXPECT_EQ("text", Clipboard()->AsText());
    std::string text = "stale";
    file->CopyToClipboardFormat(TXlsCellRange{1, 1, 2, 2}, text, nullptr);
    EXPECT_EQ("", text);

    Clipboard()->Open();
    Clipboard()->SetAsText("text");
    Clipboard()->SetAsBytes(RegisterClipboardFormat("biff8"), bytes);
    Clipboard()->Close();
    file->PasteFromClipboard(3, 2);
    EXPECT_EQ("copied", file->GetCellValue(3, 2).AsString());
    EXPECT_EQ(2.5, file->GetCellValue(3, 3).AsDouble());
    // A workbook that cannot be read is refused, and the clipboard is
    // closed again.
    Clipboard()->SetAsBytes(RegisterClipboardFormat("Biff8"), "not a workbook");
    EXPECT_NE("no exception", ErrorOf([&] { file->PasteFromClipboard(1, 1); }));
    Clipboard()->SetAsText("after");
    EXPECT_EQ("after", Clipboard()->AsText());
}
