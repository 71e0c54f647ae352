// Conditional formats: loading with their CF records, splitting into
// records, and following row and column insertions, copies and deletions.
#include "xlsAdapter/qorUXlsCondFmt.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/qorUXlsTokenArray.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {
// CF count, flag and bounding range before the range list.
constexpr int OtherDataLen = TCondFmtRecord::OtherDataLen;
// A condition's type, operator and formula sizes.
constexpr int CFHeadLen = 6;
} // namespace

TCondFmt::TCondFmt(const TCondFmt& Other) : TRangeEntry(Other), FFlag(Other.FFlag), FAllRange(Other.FAllRange)
{
    FCFs.CopyFrom(&Other.FCFs);
}

TCondFmtRecord::TCondFmtRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    // The count, flag and bounding range are read at fixed offsets within these twelve bytes.
    RequireSize(OtherDataLen);
}

TCFRecord::TCFRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    // The head must be known to be present before the two formula sizes can be read from it.
    // ForEachFormula subtracts those sizes from the data size without checking, so their sum has
    // to fit: sizes 5 and 9 need at least 20 bytes.
    RequireSize(CFHeadLen);
    if (CFHeadLen + Cce1() + Cce2() > DataSize())
        ReadError(msg::InvalidCondFmt);
}

// Finds the formulas from the end of the data, so whatever lies between the head and the first
// formula need not be understood. With 30 bytes and sizes 7 and 3, the first formula is 20..27 and
// the second 27..30, ends excluded. An empty formula is not visited.
template <typename Visit>
void TCFRecord::ForEachFormula(Visit visit) const
{
    // Lets one walk serve both the const check and the move, which writes into the bytes.
    auto& data = const_cast<ByteArray&>(Data);
    const std::size_t size = data.size();
    const std::size_t cce1 = static_cast<std::size_t>(Cce1());
    const std::size_t cce2 = static_cast<std::size_t>(Cce2());
    if (cce1 > 0)
        visit(std::span<std::uint8_t>(data), size - cce2 - cce1, size - cce2);
    if (cce2 > 0)
        visit(std::span<std::uint8_t>(data), size - cce2, size);
}

void TCFRecord::CheckFormulasCanMove() const
{
    // Turns the token exception into the conditional format error, keeping the name of the token.
    try {
        ForEachFormula([](std::span<const std::uint8_t> data, std::size_t start, std::size_t end) {
            CheckTokens(data, start, end);
        });
    } catch (const ETokenException& e) {
        ExcelError(msg::UnsupportedCondFmtFormula, e.Token);
    }
}

void TCFRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                         const TSheetInfo& SheetInfo)
{
    // Both formulas are checked before the first is changed, so a bad token in the second does not
    // leave the condition half moved.
    CheckFormulasCanMove();
    ForEachFormula([&](std::span<std::uint8_t> data, std::size_t start, std::size_t end) {
        ArrangeTokensInsert(data, start, end, aRowPos, aRowCount, 0, aColPos, aColCount, 0, SheetInfo);
    });
}

void TCFRecordList::CheckFormulasCanMove() const
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->CheckFormulasCanMove();
}

void TCFRecordList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                             const TSheetInfo& SheetInfo)
{
    // Every condition is checked before any moves.
    CheckFormulasCanMove();
    for (int i = 0; i < Count(); ++i)
        Items(i)->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TCondFmt::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, const TCondFmtRecord& First)
{
    const int cfCount = First.CFCount();
    FFlag = First.Flag();
    FAllRange = First.AllRange();
    FRangeValuesList.Clear();
    // The range list starts right after the twelve fixed bytes.
    FRangeValuesList.Load(First, OtherDataLen);
    FCFs.Clear();
    for (int i = 0; i < cfCount; ++i) {
        // On entry RecordHeader must already describe the record after First. Each counted
        // condition has to be a CF record; another record or the end of the stream raises the
        // error.
        if (RecordHeader.EndOfStream || RecordHeader.Id != xlr::CF)
            First.ReadError(msg::InvalidCondFmt);
        FCFs.Add(LoadRecord(DataStream, RecordHeader));
    }
}

void TCondFmt::CheckFormulasCanMove() const
{
    FCFs.CheckFormulasCanMove();
}

void TCondFmt::ArrangeFormulas(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo)
{
    FCFs.ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

std::int64_t TCondFmt::TotalSizeR(int aCount) const
{
    if (aCount <= 0)
        return 0;
    // Mirrors SaveRecords, which writes the whole set of conditions after each CONDFMT record.
    // With 600 ranges there are two such records, so the conditions count twice.
    return FRangeValuesList.TotalSizeR(aCount) + FRangeValuesList.RepeatCountR(aCount) * FCFs.TotalSize();
}

// Shared by the full and the partial save; Save writes only the ranges of one line. Count must be
// the number of ranges those calls write in total, since the record sizes and the number of
// records are derived from it.
template <class TSave>
void TCondFmt::SaveRecords(TOle2File& DataStream, int Count, TSave Save) const
{
    if (Count == 0)
        return;
    for (int line = 0; line < FRangeValuesList.RepeatCountR(Count); ++line) {
        DataStream.WriteHeader(xlr::CONDFMT, static_cast<std::uint16_t>(FRangeValuesList.RecordSizeR(line, Count)));
        DataStream.Write16(static_cast<std::uint16_t>(FCFs.Count()));
        DataStream.Write16(FFlag);
        SaveRange(DataStream, FAllRange);
        Save(line);
        const_cast<TCFRecordList&>(FCFs).SaveToStream(DataStream);
    }
}

void TCondFmt::SaveToStream(TOle2File& DataStream) const
{
    SaveRecords(DataStream, FRangeValuesList.Count(), [&](int line) { FRangeValuesList.SaveToStreamR(DataStream, line); });
}

void TCondFmt::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const
{
    // The same count goes into the record headers and the range writer, and TotalRangeSize
    // measures with it too, so the three agree.
    const int count = FRangeValuesList.CountRangeRecords(CellRange);
    SaveRecords(DataStream, count,
                [&](int line) { FRangeValuesList.SaveRangeToStreamR(DataStream, line, count, CellRange); });
}

std::int64_t TCondFmt::TotalRangeSize(const TXlsCellRange& CellRange) const
{
    return TotalSizeR(FRangeValuesList.CountRangeRecords(CellRange));
}

void TCondFmt::FixAllRange()
{
    const std::vector<TExcelRange>& ranges = FRangeValuesList.Ranges();
    // Without ranges the old bounding range stays, so it says nothing about whether any range is
    // left.
    if (ranges.empty())
        return;
    // Starts from a real range, since a default one could pull the minimum down. Rows 2..5 and
    // 4..9 give 2..9. The braces follow the field order R1, R2, C1, C2.
    FAllRange = ranges.front();
    for (const TExcelRange& r : ranges)
        FAllRange = {std::min(FAllRange.R1, r.R1), std::max(FAllRange.R2, r.R2), std::min(FAllRange.C1, r.C1),
                     std::max(FAllRange.C2, r.C2)};
}

void TCondFmt::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount)
{
    FRangeValuesList.ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount);
    FixAllRange();
}

void TCondFmt::DeleteRanges(int aRow, int aCount, bool UseCols)
{
    FRangeValuesList.DeleteRows(aRow, aCount, true, UseCols);
    FixAllRange();
}

void TCondFmt::InsertAndCopyRanges(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols)
{
    // Must be worked out before the insertion below, which moves the ranges and the bounding
    // range. It is a coarse test: a source band lying in a gap between two ranges passes as well.
    // The range count is tested because an empty list keeps a stale bounding range.
    const int allFirst = UseCols ? FAllRange.C1 : FAllRange.R1;
    const int allLast = UseCols ? FAllRange.C2 : FAllRange.R2;
    const bool takesPart = FRangeValuesList.Count() > 0 && FirstRow <= allLast && LastRow >= allFirst;
    // Rows 3..5 copied twice insert six rows.
    const int inserted = (LastRow - FirstRow + 1) * aCount;
    if (UseCols)
        ArrangeInsertRowsAndCols(0, 0, DestRow, inserted);
    else
        ArrangeInsertRowsAndCols(DestRow, inserted, 0, 0);
    if (takesPart) {
        FRangeValuesList.CopyRowsInclusive(FirstRow, LastRow, DestRow, aCount, UseCols);
        FixAllRange();
    }
}

void TCondFmt::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount,
                                       const TSheetInfo& SheetInfo, bool UseCols)
{
    const int inserted = (LastRow - FirstRow + 1) * aCount;
    // Formulas go first because their check can raise; a refused token then leaves the ranges
    // where they were.
    if (UseCols)
        ArrangeFormulas(0, 0, DestRow, inserted, SheetInfo);
    else
        ArrangeFormulas(DestRow, inserted, 0, 0, SheetInfo);
    InsertAndCopyRanges(FirstRow, LastRow, DestRow, aCount, UseCols);
}

void TCondFmt::DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols)
{
    // For formulas a deletion is an insertion with a negative count, whereas the ranges take the
    // positive count in DeleteRanges.
    if (UseCols)
        ArrangeFormulas(0, 0, aRow, -aCount, SheetInfo);
    else
        ArrangeFormulas(aRow, -aCount, 0, 0, SheetInfo);
    DeleteRanges(aRow, aCount, UseCols);
}
