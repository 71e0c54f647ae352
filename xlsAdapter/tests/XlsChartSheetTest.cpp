// Chart sheets: kept record by record, their sheet records linked outside
// the chart's BEGIN/END blocks, series links following the rows of the
// sheet they name, and the data after their EOF never written.
#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/qorUXlsChartSheet.h"
#include "xlsAdapter/tests/XlsGlobalsTestSupport.h"
#include "xlsAdapter/tests/XlsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace xlstest;

namespace {

// A series link whose values are Data!A1:A3 through external sheet 0.
ByteArray SeriesLink()
{
    return Rec(0x1051, Concat({ByteArray{1, 2}, Words({0, 0, 11}), ByteArray{0x3B}, Words({0, 0, 2, 0, 0})}));
}

ByteArray ChartWorkbook(const ByteArray& Chart)
{
    const ByteArray localBook = Rec(0x01AE, Words({2, 0x0401}));
    const ByteArray externSheets = Rec(0x0017, Words({1, 0, 0, 0}));
    return Concat({Bof(5), Window1(), BoundSheet("Data"), BoundSheet("Chart", 0x0200), localBook, externSheets, Eof(),
                   SheetSection(true), Chart});
}

// The rows of the first series link's area in a saved stream.
std::pair<int, int> LinkedRows(const ByteArray& Stream)
{
    for (const TRawRecord& record : RawRecords(Stream))
        if (record.Id == 0x1051)
            return {GetWord(record.Data, 11), GetWord(record.Data, 13)};
    return {-1, -1};
}

} // namespace

TEST(XlsChartSheet, RecordsAreKeptLinkedOutsideBlocksAndFollowRows)
{
    const ByteArray zoom = Rec(0x00A0, Words({3, 2}));
    const ByteArray innerZoom = Rec(0x00A0, Words({1, 4}));
    const ByteArray fontIndex = Rec(0x1060, Words({5}));
    const ByteArray dimensions = Rec(0x0200, Words({0, 0, 3, 0, 1, 0, 0}));
    const ByteArray begin = Rec(0x1033, {}), end = Rec(0x1034, {});
    const ByteArray drawingData = Rec(0x003C, {1, 2, 3});
    const ByteArray chart = Concat({Bof(0x20), zoom, dimensions, begin, SeriesLink(), begin, innerZoom, fontIndex, end,
                                    end, Eof(), drawingData});
    TWorkbook workbook;
    LoadWorkbook(ChartWorkbook(chart), workbook);
    auto* sheet = dynamic_cast<TVyxChart*>(workbook.Sheets().GetItems(1));
    ASSERT_NE(nullptr, sheet);
    // The zoom inside a block is the chart's own, not the sheet's.
    EXPECT_EQ(150, sheet->SheetZoom());
    EXPECT_EQ(3u, sheet->OriginalDimensions().LastRow);
    EXPECT_EQ(1, sheet->ChartRecords().AICache().Count());
    ASSERT_NE(nullptr, sheet->RemainingData());
    EXPECT_EQ((ByteArray{1, 2, 3}), sheet->RemainingData()->Data);

    // Saved as read, less the font index (rebuilt by readers), the
    // dimensions and the data after the EOF.
    const ByteArray kept = Concat({Bof(0x20), zoom, begin, SeriesLink(), begin, innerZoom, end, end, Eof()});
    ByteArray saved = SaveWorkbook(workbook);
    EXPECT_NE(saved.end(), std::search(saved.begin(), saved.end(), kept.begin(), kept.end()));
    EXPECT_EQ(saved.end(), std::search(saved.begin(), saved.end(), drawingData.begin(), drawingData.end()));
    EXPECT_EQ(static_cast<std::int64_t>(kept.size()), sheet->TotalSize());

    // Two rows inserted above the data move the series to A3:A5; deleting
    // rows on the chart's own sheet changes nothing.
    workbook.InsertAndCopyRowsAndCols(0, 60000, 60000, 0, 2, 0, 0, 0, 0, false);
    workbook.DeleteRowsAndCols(1, 0, 1, 0, 0);
    saved = SaveWorkbook(workbook);
    EXPECT_EQ(std::make_pair(2, 4), LinkedRows(saved));

    // A copy is a chart with its links, its own series index and no data
    // after its EOF.
    const std::unique_ptr<TSheet> copy = TSheet::CopyTo(sheet);
    auto* chartCopy = dynamic_cast<TVyxChart*>(copy.get());
    ASSERT_NE(nullptr, chartCopy);
    EXPECT_EQ(150, chartCopy->SheetZoom());
    EXPECT_EQ(1, chartCopy->ChartRecords().AICache().Count());
    EXPECT_EQ(nullptr, chartCopy->RemainingData());
    EXPECT_EQ(sheet->TotalSize(), chartCopy->TotalSize());
}

TEST(XlsChartSheet, HostileChartSectionsAreRefusedOrKept)
{
    const ByteArray begin = Rec(0x1033, {}), end = Rec(0x1034, {});
    // Deep nesting costs no stack; an END without its BEGIN stays as read.
    ByteArray deep = Bof(0x20);
    for (int i = 0; i < 100000; ++i)
        deep.insert(deep.end(), begin.begin(), begin.end());
    deep = Concat({deep, end, end, Eof()});
    TWorkbook nested;
    LoadWorkbook(ChartWorkbook(deep), nested);
    EXPECT_EQ(100000 * 4 + 2 * 4, static_cast<const TVyxChart*>(nested.Sheets().GetItems(1))->ChartRecords().TotalSize());

    const struct {
        const char* name;
        ByteArray chart;
        const char* error;
    } cases[] = {
        {"a chart inside an embedded chart", Concat({Bof(0x20), Bof(0x20), Bof(0x20), Eof(), Eof(), Eof()}),
         "File invalid"},
        {"a chart without EOF", Concat({Bof(0x20), begin, end}), "A section has no EOF"},
        {"a series link longer than its record", Concat({Bof(0x20), Rec(0x1051, Words({0, 0, 0, 40})), Eof()}),
         "record 0x1051"},
    };
    for (const auto& c : cases) {
        TWorkbook workbook;
        const std::string error = ErrorOf([&] { LoadWorkbook(ChartWorkbook(c.chart), workbook); });
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.name << ": " << error;
    }
}
