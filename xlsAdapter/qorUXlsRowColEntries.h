// The range records of a worksheet, merged cells and conditional formats,
// kept in one list in file order: each entry moves, copies and deletes its
// ranges with the rows and columns, and the list writes the entries back in
// the order they were read.
#pragma once

#include "xlsAdapter/qorUVyxMessages.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBaseRecord;
class TOle2File;
struct TSheetInfo;

// A range as the file stores it: rows and columns inclusive, 0-based.
struct TExcelRange {
    int R1 = 0;
    int R2 = 0;
    int C1 = 0;
    int C2 = 0;
    bool operator==(const TExcelRange&) const = default;
};

// Moves R for aCount rows (columns with UseCols) inserted at aPos, clamped
// to the sheet, or for -aCount rows deleted from aPos: a range reaching
// into the deleted band keeps its remaining rows. False when the deletion
// takes the whole range.
[[nodiscard]] bool ShiftRange(TExcelRange& R, int aPos, int aCount, bool UseCols);
bool RangeInside(const TExcelRange& R, const TXlsCellRange& CellRange);
// Writes the four words of R.
void SaveRange(TOle2File& DataStream, const TExcelRange& R);

// The ranges of one range record kind, in the order of the file, and their
// split into records of at most MaxRangesPerRecord ranges, each with
// FOtherDataLen bytes of its own before the range count.
class TRangeValuesList {
public:
    TRangeValuesList(int aMaxRangesPerRecord, int aOtherDataLen)
        : MaxRangesPerRecord(aMaxRangesPerRecord), FOtherDataLen(aOtherDataLen)
    {
    }

    const int MaxRangesPerRecord;

    int Count() const { return static_cast<int>(FItems.size()); }
    const TExcelRange& Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
    const std::vector<TExcelRange>& Ranges() const { return FItems; }
    void Clear() { FItems.clear(); }
    // Appends copies of RVL's ranges.
    void CopyFrom(const TRangeValuesList& RVL);
    // Appends the range count and the ranges read from Pos on across the
    // record's CONTINUE parts; columns must lie on the sheet.
    void Load(const TBaseRecord& First, int Pos);

    // Records needed for aCount ranges, and the data size of record Line.
    int RepeatCountR(int aCount) const;
    int RecordSizeR(int Line, int aCount) const;
    // The bytes of the records for aCount ranges, headers included.
    std::int64_t TotalSizeR(int aCount) const;
    // The range count of record Line and its ranges.
    void SaveToStreamR(TOle2File& DataStream, int Line) const;
    // The same over the aCount ranges wholly inside Range.
    void SaveRangeToStreamR(TOle2File& DataStream, int Line, int aCount, const TXlsCellRange& Range) const;
    // The number of ranges wholly inside Range.
    int CountRangeRecords(const TXlsCellRange& Range) const;

    // Row and column insertions (counts > 0) and deletions (< 0).
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount);
    // Deletes aCount rows (columns with UseCols) from aRow: ranges inside the
    // band go, and without Allow1Cell so do those it reduces to one cell;
    // the others shrink and move.
    void DeleteRows(int aRow, int aCount, bool Allow1Cell, bool UseCols);
    // After an insertion of aCount copies of FirstRow..LastRow at DestRow:
    // the ranges wholly inside the source band are copied into each copy.
    void CopyRowsExclusive(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols);
    // The same for ranges that take part in the source band: the part inside
    // it is copied, or a range adjoining the copies grows over them.
    void CopyRowsInclusive(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols);

    // Grows the rectangle over every range that shares a cell with it and
    // removes those ranges; invalid and single-cell rectangles change nothing.
    void PreAddNewRange(TExcelRange& Rect);
    // Appends the range unless it is invalid or a single cell.
    void AddNewRange(int FirstRow, int FirstCol, int LastRow, int LastCol);
    // Removes every range equal to R.
    void Remove(const TExcelRange& R) { std::erase(FItems, R); }

private:
    // The ranges wholly inside Range, in list order.
    std::vector<TExcelRange> RangesInside(const TXlsCellRange& Range) const;
    void SaveRanges(TOle2File& DataStream, const std::vector<TExcelRange>& Ranges, int Line) const;

    const int FOtherDataLen;
    std::vector<TExcelRange> FItems;
};

class TRangeEntry {
public:
    TRangeEntry(int aMaxRangesPerRecord, int aOtherDataLen) : FRangeValuesList(aMaxRangesPerRecord, aOtherDataLen) {}
    virtual ~TRangeEntry() = default;

    TRangeValuesList& RangeValuesList() { return FRangeValuesList; }
    const TRangeValuesList& RangeValuesList() const { return FRangeValuesList; }

    std::unique_ptr<TRangeEntry> CopyTo() const { return DoCopyTo(); }

    virtual void SaveToStream(TOle2File& DataStream) const = 0;
    // The ranges wholly inside CellRange.
    virtual void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const = 0;
    virtual std::int64_t TotalSize() const = 0;
    virtual std::int64_t TotalRangeSize(const TXlsCellRange& CellRange) const = 0;

    // aCount copies of rows (columns with UseCols) FirstRow..LastRow inserted at DestRow.
    virtual void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount,
                                         const TSheetInfo& SheetInfo, bool UseCols) = 0;
    // aCount rows (columns with UseCols) deleted from aRow.
    virtual void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols) = 0;
    // Rows and columns inserted (counts > 0) or deleted (< 0) on another sheet:
    // only formulas pointing into it follow them.
    virtual void ArrangeFormulas(int, int, int, int, const TSheetInfo&) {}
    // Raises before anything changes when a formula of the entry cannot follow rows and columns.
    virtual void CheckFormulasCanMove() const {}

protected:
    virtual std::unique_ptr<TRangeEntry> DoCopyTo() const = 0;

    TRangeValuesList FRangeValuesList;
};

// The unit-local range list (the typed edit has a TRangeList of its own).
namespace xlsAdapter {

class TRangeList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TRangeEntry* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
    TRangeEntry* Add(std::unique_ptr<TRangeEntry> Entry);
    void Clear() { FItems.clear(); }
    // Appends a copy of every entry of aRangeList.
    void CopyFrom(const TRangeList& aRangeList);

    // Each entry in list order.
    void SaveToStream(TOle2File& DataStream) const;
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const;
    std::int64_t TotalSize() const;
    std::int64_t TotalRangeSize(const TXlsCellRange& CellRange) const;
    void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                 bool UseCols);
    void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols);
    void ArrangeFormulas(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
    void CheckFormulasCanMove() const;

    // The entries of one kind, in list order.
    template <class TEntry>
    std::vector<TEntry*> EntriesOf() const
    {
        std::vector<TEntry*> entries;
        for (const auto& item : FItems)
            if (auto* entry = dynamic_cast<TEntry*>(item.get()))
                entries.push_back(entry);
        return entries;
    }

private:
    std::vector<std::unique_ptr<TRangeEntry>> FItems;
};

} // namespace xlsAdapter
