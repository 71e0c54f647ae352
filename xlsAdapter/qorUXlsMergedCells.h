// Merged cell areas of a worksheet and their MERGEDCELLS records.
#pragma once

#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUXlsRowColEntries.h"

#include <cstdint>
#include <vector>

class TOle2File;
class TBaseRecord;

// The ranges of one MERGEDCELLS entry, written in records of at most 513.
class TMergedCells : public TRangeEntry {
public:
    static constexpr int MaxRangesPerRecord = 513;

    TMergedCells() : TRangeEntry(MaxRangesPerRecord, 0) {}

    int MergedCount() const { return FRangeValuesList.Count(); }
    TXlsCellRange MergedCell(int i) const;
    const std::vector<TExcelRange>& Ranges() const { return FRangeValuesList.Ranges(); }

    // Reads the ranges of a MERGEDCELLS record and its CONTINUE parts.
    void LoadFromRecord(const TBaseRecord& First);
    void SaveToStream(TOle2File& DataStream) const override;
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const override;
    std::int64_t TotalSize() const override;
    std::int64_t TotalRangeSize(const TXlsCellRange& CellRange) const override;
    // The ranges move over the inserted rows (columns) and those inside the
    // source band are copied into each copy.
    void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                 bool UseCols) override;
    // Ranges inside the band, or reduced by it to one cell, go; the others
    // shrink and move.
    void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo&, bool UseCols) override
    {
        FRangeValuesList.DeleteRows(aRow, aCount, false, UseCols);
    }

    [[nodiscard]] bool CheckCell(int aRow, int aCol, TXlsCellRange& CellBounds) const;
    void PreMerge(TExcelRange& Rect) { FRangeValuesList.PreAddNewRange(Rect); }
    void MergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol)
    {
        FRangeValuesList.AddNewRange(FirstRow, FirstCol, LastRow, LastCol);
    }
    void UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol)
    {
        FRangeValuesList.Remove({FirstRow, LastRow, FirstCol, LastCol});
    }

protected:
    std::unique_ptr<TRangeEntry> DoCopyTo() const override { return std::make_unique<TMergedCells>(*this); }

private:
    // The MERGEDCELLS records of Count ranges, each with the ranges Save writes.
    template <class TSave>
    void SaveRecords(TOle2File& DataStream, int Count, TSave Save) const;
};
