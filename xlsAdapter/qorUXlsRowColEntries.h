// The range records of a worksheet, merged cells and conditional formats,
// kept in one list in file order: each entry moves, copies and deletes its
// ranges with the rows and columns, and the list writes the entries back in
// the order they were read.
#pragma once

#include "xlsAdapter/qorUVyxMessages.h"

#include <cstdint>
#include <memory>
#include <vector>

class TOle2File;
struct TSheetInfo;

class TRangeEntry {
public:
    virtual ~TRangeEntry() = default;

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
};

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
