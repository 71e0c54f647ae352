#include "xlsAdapter/qorUXlsRowColEntries.h"

TRangeEntry* TRangeList::Add(std::unique_ptr<TRangeEntry> Entry)
{
    FItems.push_back(std::move(Entry));
    return FItems.back().get();
}

void TRangeList::CopyFrom(const TRangeList& aRangeList)
{
    for (const auto& item : aRangeList.FItems)
        FItems.push_back(item->CopyTo());
}

void TRangeList::SaveToStream(TOle2File& DataStream) const
{
    for (const auto& item : FItems)
        item->SaveToStream(DataStream);
}

void TRangeList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const
{
    for (const auto& item : FItems)
        item->SaveRangeToStream(DataStream, CellRange);
}

std::int64_t TRangeList::TotalSize() const
{
    std::int64_t size = 0;
    for (const auto& item : FItems)
        size += item->TotalSize();
    return size;
}

std::int64_t TRangeList::TotalRangeSize(const TXlsCellRange& CellRange) const
{
    std::int64_t size = 0;
    for (const auto& item : FItems)
        size += item->TotalRangeSize(CellRange);
    return size;
}

void TRangeList::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount,
                                         const TSheetInfo& SheetInfo, bool UseCols)
{
    for (const auto& item : FItems)
        item->InsertAndCopyRowsOrCols(FirstRow, LastRow, DestRow, aCount, SheetInfo, UseCols);
}

void TRangeList::DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols)
{
    for (const auto& item : FItems)
        item->DeleteRowsOrCols(aRow, aCount, SheetInfo, UseCols);
}

void TRangeList::ArrangeFormulas(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo)
{
    for (const auto& item : FItems)
        item->ArrangeFormulas(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TRangeList::CheckFormulasCanMove() const
{
    for (const auto& item : FItems)
        item->CheckFormulasCanMove();
}
