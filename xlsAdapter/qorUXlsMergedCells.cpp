// Merged cell areas: loading, splitting into records and copying with rows.
#include "xlsAdapter/qorUXlsMergedCells.h"

#include "xlsAdapter/qorUOle2Impl.h"

namespace {
// Loads a sheet's merged ranges, writes them back as records and keeps them in step with copied
// rows or columns. FRangeValuesList holds the ranges; both savers share SaveRecords, which writes
// each record header and leaves the ranges to a callback. The size methods use the same counts as
// the savers and give 0 where those write nothing.
constexpr std::uint16_t MergedCellsId = 0x00E5;
} // namespace

TXlsCellRange TMergedCells::MergedCell(int i) const
{
    const TExcelRange& r = FRangeValuesList.Items(i);
    // The result takes column before row, unlike the row-first order of TExcelRange.
    return {r.C1, r.R1, r.C2, r.R2};
}

void TMergedCells::LoadFromRecord(const TBaseRecord& First)
{
    FRangeValuesList.Clear();
    FRangeValuesList.Load(First, 0);
}

template <class TSave>
void TMergedCells::SaveRecords(TOle2File& DataStream, int Count, TSave Save) const
{
    if (Count == 0)
        return;
    // With at most 513 ranges to a record, 600 ranges take two, each with its own header and size.
    for (int line = 0; line < FRangeValuesList.RepeatCountR(Count); ++line) {
        DataStream.WriteHeader(MergedCellsId, static_cast<std::uint16_t>(FRangeValuesList.RecordSizeR(line, Count)));
        Save(line);
    }
}

void TMergedCells::SaveToStream(TOle2File& DataStream) const
{
    SaveRecords(DataStream, MergedCount(), [&](int line) { FRangeValuesList.SaveToStreamR(DataStream, line); });
}

void TMergedCells::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const
{
    const int count = FRangeValuesList.CountRangeRecords(CellRange);
    SaveRecords(DataStream, count,
                [&](int line) { FRangeValuesList.SaveRangeToStreamR(DataStream, line, count, CellRange); });
}

std::int64_t TMergedCells::TotalSize() const
{
    return MergedCount() == 0 ? 0 : FRangeValuesList.TotalSizeR(MergedCount());
}

std::int64_t TMergedCells::TotalRangeSize(const TXlsCellRange& CellRange) const
{
    const int count = FRangeValuesList.CountRangeRecords(CellRange);
    return count == 0 ? 0 : FRangeValuesList.TotalSizeR(count);
}

bool TMergedCells::CheckCell(int aRow, int aCol, TXlsCellRange& CellBounds) const
{
    // Bounds are inclusive and the first match wins; CellBounds stays untouched when none is
    // found.
    for (const TExcelRange& r : FRangeValuesList.Ranges())
        if (aRow >= r.R1 && aRow <= r.R2 && aCol >= r.C1 && aCol <= r.C2) {
            CellBounds = {r.C1, r.R1, r.C2, r.R2};
            return true;
        }
    return false;
}

void TMergedCells::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo&,
                                           bool UseCols)
{
    // Rows 3 to 5 copied twice insert 6. Existing ranges move first, so the copies added
    // afterwards are not shifted themselves.
    const int inserted = (LastRow - FirstRow + 1) * aCount;
    if (UseCols)
        FRangeValuesList.ArrangeInsertRowsAndCols(0, 0, DestRow, inserted);
    else
        FRangeValuesList.ArrangeInsertRowsAndCols(DestRow, inserted, 0, 0);
    FRangeValuesList.CopyRowsExclusive(FirstRow, LastRow, DestRow, aCount, UseCols);
}
