// Chart sheets: kept record by record, their sheet records linked outside
// the chart's BEGIN/END blocks, series links following the rows of the
// sheet they name, and the data after their EOF never written.
#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/qorUXlsChartSheet.h"
#include "xlsAdapter/qorUXlsClientData.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"
#include "platform/rtl/Exceptions.h"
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

// An escher record: version and instance, type, body.
ByteArray Esc(std::uint16_t VerInst, std::uint16_t Type, const ByteArray& Body)
{
    const auto size = static_cast<std::uint32_t>(Body.size());
    return Concat({Words({VerInst, Type, static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(size >> 16)}),
                   Body});
}

// A shape with an anchor and a client data record waiting for its OBJ.
ByteArray ObjectShape(std::uint16_t ShapeId, std::uint16_t Row)
{
    return Esc(0x000F, 0xF004,
               Concat({Esc(0x0C92, 0xF00A, Words({ShapeId, 0, 0x0A00, 0})),
                       Esc(0x0000, 0xF010, Words({2, 1, 0, Row, 0, 4, 0, std::uint16_t(Row + 6), 0})),
                       Esc(0x0000, 0xF011, {})}));
}

ByteArray ObjRecord(std::uint16_t Type, std::uint16_t Id)
{
    return Rec(0x005D, Words({0x15, 18, Type, Id, 0x6011, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A worksheet "Data" whose drawing holds a chart object (id 1) and, in the
// data that continues the chart's EOF, a second object (id 2).
ByteArray EmbeddedChartWorkbook(const ByteArray& ChartBody)
{
    const ByteArray second = ObjectShape(1026, 10);
    const ByteArray patriarch =
        Esc(0x000F, 0xF003,
            Concat({Esc(0x000F, 0xF004, Concat({Esc(0x0001, 0xF009, ByteArray(16)), Esc(0x0002, 0xF00A, Words({1024, 0, 5, 0}))})),
                    ObjectShape(1025, 1), second}));
    const ByteArray drawing = Esc(0x000F, 0xF002, Concat({Esc(0x0010, 0xF008, Words({3, 0, 1026, 0})), patriarch}));
    const ByteArray first(drawing.begin(), drawing.end() - static_cast<std::ptrdiff_t>(second.size()));
    const ByteArray localBook = Rec(0x01AE, Words({1, 0x0401}));
    const ByteArray externSheets = Rec(0x0017, Words({1, 0, 0, 0}));
    const ByteArray window2 = Rec(0x023E, Words({0x06B6, 0, 0, 64, 0, 0, 0, 0, 0}));
    return Concat({Bof(5), Window1(), BoundSheet("Data"), localBook, externSheets, Eof(), Bof(0x10),
                   Rec(0x00EC, first), ObjRecord(5, 1), Bof(0x20), ChartBody, Eof(), Rec(0x003C, second),
                   ObjRecord(8, 2), window2, Eof()});
}

TMsObj* Object(TWorkbook& Workbook, int Sheet, std::uint16_t Id)
{
    TEscherClientDataRecord* data = Workbook.GetWorkSheets(Sheet).Drawing().FindObjId(Id);
    return data ? dynamic_cast<TMsObj*>(data->ClientData.get()) : nullptr;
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

TEST(XlsChartSheet, EmbeddedChartsAreChartsAndHandBackTheDrawingAfterThem)
{
    const ByteArray begin = Rec(0x1033, {}), end = Rec(0x1034, {});
    const ByteArray dimensions = Rec(0x0200, Words({0, 0, 3, 0, 1, 0, 0}));
    TWorkbook workbook;
    LoadWorkbook(EmbeddedChartWorkbook(Concat({dimensions, begin, SeriesLink(), end})), workbook);
    TMsObj* chart = Object(workbook, 0, 1);
    ASSERT_TRUE(chart && chart->FChart);
    EXPECT_EQ(1, chart->FChart->ChartRecords().AICache().Count());
    EXPECT_EQ(3u, chart->FChart->OriginalDimensions().LastRow);
    EXPECT_EQ(nullptr, chart->FChart->RemainingData());
    // The drawing data after the chart's EOF went on to the next shape.
    EXPECT_NE(nullptr, Object(workbook, 0, 2));

    // Saved, the chart's EOF is followed by a drawing record of its own, and
    // the saved file saves to the same bytes again.
    const ByteArray saved = SaveWorkbook(workbook);
    const std::vector<TRawRecord> records = RawRecords(saved);
    int eofs = 0;
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        if (records[i].Id == 0x000A && ++eofs == 2) {
            EXPECT_EQ(0x00EC, records[i + 1].Id);
        }
    }
    TWorkbook again;
    LoadWorkbook(saved, again);
    EXPECT_EQ(saved, SaveWorkbook(again));

    // Rows inserted on its sheet move the series; a copied sheet's chart is
    // a chart of its own.
    workbook.InsertAndCopyRowsAndCols(0, 60000, 60000, 0, 2, 0, 0, 0, 0, false);
    EXPECT_EQ(std::make_pair(2, 4), LinkedRows(SaveWorkbook(workbook)));
    workbook.InsertSheets(0, 1, 1);
    TMsObj* copied = Object(workbook, 1, 1);
    ASSERT_TRUE(copied && copied->FChart);
    EXPECT_NE(chart->FChart.get(), copied->FChart.get());
    EXPECT_EQ(1, copied->FChart->ChartRecords().AICache().Count());

    // An embedded chart holds no chart of its own.
    TWorkbook nested;
    const std::string error = ErrorOf(
        [&] { LoadWorkbook(EmbeddedChartWorkbook(Concat({Bof(0x20), Eof()})), nested); });
    EXPECT_NE(std::string::npos, error.find("File invalid")) << error;
}

TEST(XlsChartSheet, ZoomRecordsGoWhereTheSheetKindHasRoomAndOnlyWorksheetsAreWorksheets)
{
    const ByteArray chart = Concat({Bof(0x20), Rec(0x1033, {}), Rec(0x1034, {}), Eof()});
    const ByteArray macroSheet = Concat({Bof(0x40), Eof()});
    const ByteArray stream = Concat({Bof(5), Window1(), BoundSheet("Data"), BoundSheet("Chart", 0x0200),
                                     BoundSheet("Macro", 0x0100), Eof(), SheetSection(true), chart, macroSheet});
    TWorkbook workbook;
    LoadWorkbook(stream, workbook);
    EXPECT_TRUE(workbook.IsWorksheet(0));
    EXPECT_FALSE(workbook.IsWorksheet(1));
    EXPECT_FALSE(workbook.IsWorksheet(3));
    EXPECT_EQ(workbook.Sheets().GetItems(0), &workbook.GetWorkSheets(0));
    EXPECT_THROW(workbook.GetWorkSheets(1), EInvalidCast);

    // A chart appends its SCL; a sheet kept as read gets none; a worksheet
    // puts it right after WINDOW2 only when records follow WINDOW2.
    TSheet& chartSheet = *workbook.Sheets().GetItems(1);
    chartSheet.SetSheetZoom(120);
    EXPECT_EQ(120, chartSheet.SheetZoom());
    const auto& records = static_cast<TVyxChart&>(chartSheet).ChartRecords();
    EXPECT_EQ(0x00A0, records.Items(records.Count() - 1)->Id);
    workbook.Sheets().GetItems(2)->SetSheetZoom(120);
    EXPECT_EQ(100, workbook.Sheets().GetItems(2)->SheetZoom());
    workbook.GetWorkSheets(0).SetSheetZoom(120);
    EXPECT_EQ(100, workbook.GetWorkSheets(0).SheetZoom());
}
