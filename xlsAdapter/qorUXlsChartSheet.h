// A chart: its records kept as read in one chart record list, whose series
// links follow rows, columns and sheets of the workbook. A chart sheet of
// the workbook, or the chart embedded in a drawing object of a worksheet.
#pragma once

#include "xlsAdapter/qorUXlsChart.h"
#include "xlsAdapter/qorUXlsSheet.h"
#include "xlsAdapter/qorUXlsWindowRecords.h"

#include <memory>

class TVyxChart : public TSheet {
public:
    using TSheet::TSheet;
    // The chart of a drawing object: it belongs to no sheet list and holds
    // no chart of its own.
    static std::unique_ptr<TVyxChart> CreateEmbedded();

    void Clear() override;
    std::int64_t TotalSize() const override;
    std::int64_t TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) const override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                        TSST* SST) override;
    // BOF, the chart records, CODENAME and EOF, without the data that
    // followed the EOF.
    void SaveToStream(TOle2File& DataStream) override;
    void SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) override;
    std::unique_ptr<TSheet> DoCopyTo() const override;

    // A chart holds no cells: inserting, copying and deleting rows on its
    // own sheet changes nothing.
    void InsertAndCopyRowsAndCols(int, int, int, int, int, int, int, int, const TSheetInfo&, bool) override {}
    void DeleteRowsAndCols(int, int, int, int, const TSheetInfo&) override {}
    // Series links follow rows and columns of the sheets they name.
    void ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo) override;
    void ArrangeCopySheet(const TSheetInfo& SheetInfo) override;
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);

    const TChartRecordList& ChartRecords() const { return FChartRecords; }
    const TDimensionsRec& OriginalDimensions() const { return FOriginalDimensions; }
    // The CONTINUE records that followed the chart's EOF: the data of the
    // drawing the chart is embedded in. Never written by the chart.
    const TContinueRecord* RemainingData() const { return FRemainingData.get(); }
    std::unique_ptr<TContinueRecord> TakeRemainingData() { return std::move(FRemainingData); }

protected:
    TBaseRecordList& PrintRecords() override { return FChartRecords; }
    // Appended to the chart's records.
    void AddZoomRecord() override;

private:
    // Reads the records after the BOF First up to the chart's EOF, counting
    // BEGIN/END blocks instead of recursing into them.
    void LoadRecords(TOle2File& DataStream, TRecordHeader& RecordHeader, const TBaseRecord& First, TSST* SST);

    TChartRecordList FChartRecords;
    TDimensionsRec FOriginalDimensions;
    std::unique_ptr<TContinueRecord> FRemainingData;
    bool FEmbedded = false;
};
