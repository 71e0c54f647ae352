// Range records: the ranges of one record kind with their split into
// records, and the worksheet's list of range entries.
#include "xlsAdapter/qorUXlsRowColEntries.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsBaseRecords.h"
#include "xlsAdapter/qorUXlsRecordReader.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {

// Moves, copies, merges and saves cell ranges as rows and columns change. ShiftRange does the
// arithmetic for insertions and deletions, and Extent lets one body serve rows or columns by
// handing out references to the chosen pair of fields. The two copy methods expect ranges already
// shifted for the insertion, so ArrangeInsertRowsAndCols has to run before them. For saving,
// RepeatCountR gives the number of records, and the size and save methods then work on one record
// at a time by its Line. The list at the end passes its calls on to the entries it owns.
bool IsValidNewRange(const TExcelRange& r)
{
    if (r.R1 < 0 || r.R2 < r.R1 || r.R2 > xlr::MaxRow || r.C1 < 0 || r.C2 < r.C1 || r.C2 > xlr::MaxCol)
        return false;
    // A single cell is refused as well, so neither PreAddNewRange nor AddNewRange acts on one.
    return r.R1 != r.R2 || r.C1 != r.C2;
}

// The first and last row of R, or its first and last column with UseCols.
std::pair<int&, int&> Extent(TExcelRange& R, bool UseCols)
{
    return UseCols ? std::pair<int&, int&>(R.C1, R.C2) : std::pair<int&, int&>(R.R1, R.R2);
}
} // namespace

bool ShiftRange(TExcelRange& R, int aPos, int aCount, bool UseCols)
{
    // Both names are references into R, so assigning to them changes the range itself.
    auto [first, last] = Extent(R, UseCols);
    const int limit = UseCols ? xlr::MaxCol : xlr::MaxRow;
    if (aCount >= 0) {
        // Only the ends at or after aPos move: with 3 rows inserted at 6, rows 5..7 become 5..10
        // and rows 6..7 become 9..10. Ends pushed past the sheet stop at its last row or column.
        if (first >= aPos)
            first = std::clamp(first + aCount, aPos, limit);
        if (last >= aPos)
            last = std::clamp(last + aCount, first, limit);
        return true;
    }
    // aCount is negative here, so this adds. Deleting 3 rows from 4 gives end 7: rows 5..9 lose 5
    // and 6, the first end falls back to 4 and the last moves from 9 to 6, leaving 4..6.
    const int end = aPos - aCount; // first position after the deleted band
    const int newFirst = first < aPos ? first : (first >= end ? first + aCount : aPos);
    const int newLast = last < aPos ? last : (last >= end ? last + aCount : aPos - 1);
    // A range wholly inside the band ends up with its last row at aPos - 1, before its first. R is
    // still untouched at this point.
    if (newLast < newFirst)
        return false;
    first = newFirst;
    last = newLast;
    return true;
}

bool RangeInside(const TExcelRange& R, const TXlsCellRange& CellRange)
{
    return R.R1 >= CellRange.Top && R.R2 <= CellRange.Bottom && R.C1 >= CellRange.Left && R.C2 <= CellRange.Right;
}

void SaveRange(TOle2File& DataStream, const TExcelRange& R)
{
    DataStream.Write16(static_cast<std::uint16_t>(R.R1));
    DataStream.Write16(static_cast<std::uint16_t>(R.R2));
    DataStream.Write16(static_cast<std::uint16_t>(R.C1));
    DataStream.Write16(static_cast<std::uint16_t>(R.C2));
}

// ---- TRangeValuesList

void TRangeValuesList::CopyFrom(const TRangeValuesList& RVL)
{
    // RVL must be another list, since a vector cannot insert a range of its own elements.
    FItems.insert(FItems.end(), RVL.FItems.begin(), RVL.FItems.end());
}

void TRangeValuesList::Load(const TBaseRecord& First, int Pos)
{
    const TBaseRecord* record = &First;
    std::uint8_t count[2];
    // record and Pos are advanced by the reads, so a range may begin in one part and end in the
    // next. The count is stored low byte first.
    ReadMemAcrossContinue(record, Pos, 2, count);
    const int n = count[0] | (count[1] << 8);
    for (int i = 0; i < n; ++i) {
        std::uint8_t bytes[8];
        ReadMemAcrossContinue(record, Pos, 8, bytes);
        const TExcelRange r{GetWord(bytes, 0), GetWord(bytes, 2), GetWord(bytes, 4), GetWord(bytes, 6)};
        // Columns are 16 bits in the record; the sheet has 256.
        if (r.C1 > xlr::MaxCol || r.C2 > xlr::MaxCol || r.R2 < r.R1 || r.C2 < r.C1)
            First.ReadError("a cell range lies outside the sheet");
        FItems.push_back(r);
    }
}

int TRangeValuesList::RepeatCountR(int aCount) const
{
    // An empty list still takes one record. With a maximum of 10, 10 ranges need one record and 11
    // need two.
    return aCount <= 0 ? 1 : (aCount - 1) / MaxRangesPerRecord + 1;
}

int TRangeValuesList::RecordSizeR(int Line, int aCount) const
{
    const int inRecord = std::min(MaxRangesPerRecord, aCount - Line * MaxRangesPerRecord);
    return FOtherDataLen + 2 + 8 * inRecord;
}

std::int64_t TRangeValuesList::TotalSizeR(int aCount) const
{
    // The 6 is the 4-byte record header plus the 2-byte range count. 25 ranges at 10 per record
    // give 3 * 6 + 200 = 218 bytes, plus three times FOtherDataLen.
    return RepeatCountR(aCount) * static_cast<std::int64_t>(FOtherDataLen + 6) + 8 * static_cast<std::int64_t>(aCount);
}

void TRangeValuesList::SaveRanges(TOle2File& DataStream, const std::vector<TExcelRange>& Ranges, int Line) const
{
    const std::size_t first = static_cast<std::size_t>(Line) * static_cast<std::size_t>(MaxRangesPerRecord);
    // A line past the end writes a count of 0; testing first beforehand keeps the unsigned
    // subtraction from wrapping.
    const std::size_t n = first < Ranges.size() ? std::min<std::size_t>(MaxRangesPerRecord, Ranges.size() - first) : 0;
    DataStream.Write16(static_cast<std::uint16_t>(n));
    for (std::size_t i = first; i < first + n; ++i)
        SaveRange(DataStream, Ranges[i]);
}

void TRangeValuesList::SaveToStreamR(TOle2File& DataStream, int Line) const
{
    SaveRanges(DataStream, FItems, Line);
}

void TRangeValuesList::SaveRangeToStreamR(TOle2File& DataStream, int Line, int, const TXlsCellRange& Range) const
{
    // Line counts through the filtered ranges, not through FItems, so the caller's sizes must be
    // based on CountRangeRecords, which applies the same test.
    SaveRanges(DataStream, RangesInside(Range), Line);
}

std::vector<TExcelRange> TRangeValuesList::RangesInside(const TXlsCellRange& Range) const
{
    std::vector<TExcelRange> inside;
    std::copy_if(FItems.begin(), FItems.end(), std::back_inserter(inside),
                 [&](const TExcelRange& r) { return RangeInside(r, Range); });
    return inside;
}

int TRangeValuesList::CountRangeRecords(const TXlsCellRange& Range) const
{
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [&](const TExcelRange& r) { return RangeInside(r, Range); }));
}

void TRangeValuesList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount)
{
    for (TExcelRange& r : FItems) {
        (void)ShiftRange(r, aRowPos, aRowCount, false);
        (void)ShiftRange(r, aColPos, aColCount, true);
    }
}

void TRangeValuesList::DeleteRows(int aRow, int aCount, bool Allow1Cell, bool UseCols)
{
    // The one-cell test sees the range after the shift: rows 5..6 of one column become a single
    // cell when row 6 is deleted, and are dropped unless Allow1Cell is set.
    std::erase_if(FItems, [&](TExcelRange& r) {
        return !ShiftRange(r, aRow, -aCount, UseCols) || (!Allow1Cell && r.R1 == r.R2 && r.C1 == r.C2);
    });
}

void TRangeValuesList::CopyRowsExclusive(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols)
{
    const int n = LastRow - FirstRow + 1;
    // The ranges have already been shifted, so the source band is looked for where it lies now.
    // Copying rows 2..3 twice to row 2 puts it at 6..7, and the copies then land on 2..3 and 4..5.
    const int bandStart = FirstRow < DestRow ? FirstRow : FirstRow + n * aCount;
    const int bandEnd = LastRow < DestRow ? LastRow : LastRow + n * aCount;
    const int limit = UseCols ? xlr::MaxCol : xlr::MaxRow;
    // Fixed before the loop so that the appended copies are not copied again.
    const std::size_t present = FItems.size();
    for (std::size_t i = 0; i < present; ++i) {
        TExcelRange source = FItems[i];
        const auto [start, end] = Extent(source, UseCols);
        if (start < bandStart || end > bandEnd)
            continue;
        for (int j = 0; j < aCount; ++j) {
            const int shift = DestRow + n * j - bandStart;
            TExcelRange copy = source;
            auto [first, last] = Extent(copy, UseCols);
            first += shift;
            last += shift;
            // A copy that would leave the sheet is reported as an error, whereas CopyRowsInclusive
            // cuts it at the edge.
            if (first < 0 || last > limit)
                ExcelError(msg::TooManyEntries, last, limit);
            FItems.push_back(copy);
        }
    }
}

void TRangeValuesList::CopyRowsInclusive(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols)
{
    const int n = LastRow - FirstRow + 1;
    const int c = n * aCount;
    const int limit = UseCols ? xlr::MaxCol : xlr::MaxRow;
    // The source band where it lies after the insertion.
    const int bandStart = FirstRow < DestRow ? FirstRow : FirstRow + c;
    const int bandEnd = LastRow >= DestRow ? LastRow + c : LastRow;
    // A piece starting beyond the sheet is dropped and one that only ends beyond it is cut. The
    // other axis is kept from r.
    const auto append = [&](TExcelRange r, int first, int last) {
        if (first > limit)
            return;
        auto [s, e] = Extent(r, UseCols);
        s = first;
        e = std::min(last, limit);
        FItems.push_back(r);
    };
    const std::size_t present = FItems.size();
    for (std::size_t i = 0; i < present; ++i) {
        // References into the list, so the growing below changes the stored range in place.
        auto [s, e] = Extent(FItems[i], UseCols);
        if (e < bandStart || s > bandEnd)
            continue;
        if (FirstRow < DestRow) {
            // The insertion has already stretched a range that reaches across DestRow, so it
            // covers the copies and needs none of its own.
            if (e >= DestRow)
                continue;
            // With rows 2..3 copied twice to row 4, a range on rows 1..3 becomes 1..7 instead of
            // gaining a separate neighbour.
            if (e == DestRow - 1 && s <= bandStart) {
                e = std::min(e + c, limit); // the copies follow right below: grow into them
                continue;
            }
        } else {
            // After the shift, a start before DestRow + c means the range began above the
            // insertion and was stretched over the copies.
            if (s < DestRow + c)
                continue;
            // With rows 4..5 copied once to row 4, a range on 4..6 has been moved to 6..8 and now
            // grows back to 4..8.
            if (s == DestRow + c && e >= bandEnd) {
                s -= c; // the copies lie right above: grow into them
                continue;
            }
        }
        // Appending moves the list: work on copies from here on.
        const TExcelRange source = FItems[i];
        const int first = s;
        const int last = e;
        // A range covering the whole band gets one range over all copies, not one for each.
        if (first <= bandStart && last >= bandEnd) {
            append(source, DestRow, DestRow + c - 1);
            continue;
        }
        // Each copy gets the part inside the band, at the same offset. For band 2..5 copied twice
        // to row 10, a range on 3..8 yields 11..13 and 15..17.
        for (int k = 0; k < aCount; ++k)
            append(source, DestRow + n * k + std::max(0, first - bandStart),
                   DestRow + n * (k + 1) - 1 - std::max(0, bandEnd - last));
    }
}

void TRangeValuesList::PreAddNewRange(TExcelRange& Rect)
{
    if (!IsValidNewRange(Rect))
        return;
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = FItems.size(); i-- > 0;) {
        const TExcelRange& r = FItems[i];
        // Two ranges share a cell when the later start does not pass the earlier end on both axes;
        // rows 1..3 and 3..5 meet in row 3.
        if (std::max(r.R1, Rect.R1) <= std::min(r.R2, Rect.R2) && std::max(r.C1, Rect.C1) <= std::min(r.C2, Rect.C2)) {
            // The union is taken before the erase, because r refers into the list.
            Rect = {std::min(r.R1, Rect.R1), std::max(r.R2, Rect.R2), std::min(r.C1, Rect.C1), std::max(r.C2, Rect.C2)};
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void TRangeValuesList::AddNewRange(int FirstRow, int FirstCol, int LastRow, int LastCol)
{
    // The parameters come as corner pairs, while TExcelRange stores both rows first and then both
    // columns.
    const TExcelRange r{FirstRow, LastRow, FirstCol, LastCol};
    if (IsValidNewRange(r))
        FItems.push_back(r);
}

// ---- TRangeList

TRangeEntry* xlsAdapter::TRangeList::Add(std::unique_ptr<TRangeEntry> Entry)
{
    // The list owns the entry. The returned pointer stays good while the list grows, since only
    // the owning pointers move.
    FItems.push_back(std::move(Entry));
    return FItems.back().get();
}

void xlsAdapter::TRangeList::CopyFrom(const xlsAdapter::TRangeList& aRangeList)
{
    // CopyTo clones through the virtual DoCopyTo, so each copy keeps its own kind. aRangeList must
    // not be this list, as appending would upset the loop.
    for (const auto& item : aRangeList.FItems)
        FItems.push_back(item->CopyTo());
}

void xlsAdapter::TRangeList::SaveToStream(TOle2File& DataStream) const
{
    for (const auto& item : FItems)
        item->SaveToStream(DataStream);
}

void xlsAdapter::TRangeList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const
{
    for (const auto& item : FItems)
        item->SaveRangeToStream(DataStream, CellRange);
}

std::int64_t xlsAdapter::TRangeList::TotalSize() const
{
    std::int64_t size = 0;
    for (const auto& item : FItems)
        size += item->TotalSize();
    return size;
}

std::int64_t xlsAdapter::TRangeList::TotalRangeSize(const TXlsCellRange& CellRange) const
{
    std::int64_t size = 0;
    for (const auto& item : FItems)
        size += item->TotalRangeSize(CellRange);
    return size;
}

void xlsAdapter::TRangeList::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount,
                                         const TSheetInfo& SheetInfo, bool UseCols)
{
    for (const auto& item : FItems)
        item->InsertAndCopyRowsOrCols(FirstRow, LastRow, DestRow, aCount, SheetInfo, UseCols);
}

void xlsAdapter::TRangeList::DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols)
{
    for (const auto& item : FItems)
        item->DeleteRowsOrCols(aRow, aCount, SheetInfo, UseCols);
}

void xlsAdapter::TRangeList::ArrangeFormulas(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo)
{
    for (const auto& item : FItems)
        item->ArrangeFormulas(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void xlsAdapter::TRangeList::CheckFormulasCanMove() const
{
    // This pass changes nothing, so it belongs before an insertion or deletion: an entry that
    // raises then leaves the others unmoved.
    for (const auto& item : FItems)
        item->CheckFormulasCanMove();
}
