// Row-by-row cells: adding, copying, shifting, deleting and saving.
#include "xlsAdapter/qorUXlsRowColList.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {

// Keeps a sheet's cells in a vector of rows, where the position in the vector stands for the row
// number. Each row also carries its own number, so an edit has two halves:
// ArrangeInsertRowsAndCols renumbers cells and adjusts formulas, while the row methods insert or
// erase the vector's items to match. Deletions remove cells first and renumber afterwards;
// insertions renumber first and then add copies. Saving and sizing walk the same rows, with ranges
// limited to the rows present.
bool IsCopied(const TCellRecordList& Cells, int Index, bool OnlyFormulas)
{
    return !OnlyFormulas || Cells.Formula(Index) != nullptr;
}

} // namespace

TCellRecordList* TBaseRowColList::RowList(int Row) const
{
    // A negative row gives null too. The pointer refers into FRows and is lost once rows are
    // added, inserted or erased.
    return Row >= 0 && Row < Count() ? &FRows[static_cast<std::size_t>(Row)] : nullptr;
}

TCellRecordList& TBaseRowColList::EnsureRow(int Row)
{
    // Each added row is numbered by the current count, which is the position it is about to take.
    while (Count() <= Row)
        FRows.emplace_back(Count(), FStrings);
    return FRows[static_cast<std::size_t>(Row)];
}

void TBaseRowColList::TruncateRows(int Row)
{
    if (Row < Count())
        FRows.resize(static_cast<std::size_t>(std::max(Row, 0)));
}

void TBaseRowColList::AddRecord(std::unique_ptr<TCellRecord> aRecord, int aRow)
{
    EnsureRow(aRow).Add(std::move(aRecord));
}

void TBaseRowColList::CopyFrom(const TBaseRowColList& aList)
{
    for (const TCellRecordList& source : aList.FRows) {
        // The copy uses this list's string table but keeps the source's row number, so numbers and
        // positions agree only when this list was empty before.
        TCellRecordList copy(source.Row(), FStrings);
        for (int i = 0; i < source.Count(); ++i)
            copy.AddCopy(source, i);
        copy.ShrinkToFit();
        FRows.push_back(std::move(copy));
    }
}

void TBaseRowColList::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                               const TSheetInfo& SheetInfo)
{
    // Only the contents of the rows are adjusted; the items of FRows stay where they are, and the
    // caller has to insert or erase them.
    for (TCellRecordList& row : FRows)
        row.ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

void TBaseRowColList::DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo)
{
    // Both ends are limited to the rows present: with 10 rows, deleting 5 from row 8 erases items
    // 8 and 9. The renumbering below still uses the full count, as formulas may refer beyond the
    // last row.
    const int first = std::clamp(aRow, 0, Count());
    const int last = std::clamp(aRow + aCount, first, Count());
    FRows.erase(FRows.begin() + first, FRows.begin() + last);
    ArrangeInsertRowsAndCols(aRow, -aCount, 0, 0, SheetInfo);
}

void TBaseRowColList::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo)
{
    for (TCellRecordList& row : FRows)
        for (int i = row.Count() - 1; i >= 0; --i)
            if (row.Column(i) >= aCol && row.Column(i) < aCol + aCount)
                row.Delete(i);
    ArrangeInsertRowsAndCols(0, 0, aCol, -aCount, SheetInfo);
}

void TBaseRowColList::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount,
                                        const TSheetInfo& SheetInfo, bool OnlyFormulas)
{
    const int rows = LastRow - FirstRow + 1;
    // Renumbers for all copies at once, while the items of FRows move down one at a time in the
    // loop below.
    ArrangeInsertRowsAndCols(DestRow, rows * aCount, 0, 0, SheetInfo);
    int dest = DestRow;
    int inserted = 0;
    for (int k = 0; k < aCount; ++k) {
        for (int row = FirstRow; row <= LastRow; ++row) {
            // Copies inserted above the source push it down.
            const TCellRecordList* source = RowList(FirstRow >= DestRow ? row + inserted : row);
            // A row inserted takes the sheet's string table, so that a text written into it later
            // has one to go to.
            TCellRecordList copy(source ? source->Row() : dest, FStrings);
            if (source)
                for (int i = 0; i < source->Count(); ++i)
                    if (IsCopied(*source, i, OnlyFormulas))
                        copy.AddCopy(*source, i);
            // The source already carries its shifted number, so the difference may be negative: a
            // source now numbered 6 and copied to 4 moves by -2. A missing source gives an empty
            // row that needs no move.
            copy.ArrangeCopyRowsAndCols(dest - copy.Row(), 0);
            // Rows are added up to dest, since the insert needs a position no further than the
            // end.
            if (dest > Count())
                EnsureRow(dest - 1);
            FRows.insert(FRows.begin() + dest, std::move(copy));
            ++dest;
            ++inserted;
        }
    }
}

void TBaseRowColList::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount,
                                        const TSheetInfo& SheetInfo, bool OnlyFormulas)
{
    const int cols = LastCol - FirstCol + 1;
    ArrangeInsertRowsAndCols(0, 0, DestCol, cols * aCount, SheetInfo);
    // The source columns moved right when they lay at or after DestCol.
    const int sourceShift = FirstCol >= DestCol ? cols * aCount : 0;
    int dest = DestCol;
    for (int k = 0; k < aCount; ++k) {
        for (int col = FirstCol; col <= LastCol; ++col, ++dest) {
            for (TCellRecordList& row : FRows) {
                int source = 0;
                // A row without a source cell gets no copy.
                if (!row.Find(col + sourceShift, source) || !IsCopied(row, source, OnlyFormulas))
                    continue;
                int index = 0;
                // The result is ignored: the call is made for index, the place in the row where
                // the copy goes.
                row.Find(dest, index);
                row.InsertCopy(index, row, source, dest - row.Column(source));
            }
        }
    }
}

void TBaseRowColList::SaveToStream(TOle2File& DataStream)
{
    for (TCellRecordList& row : FRows)
        row.SaveToStream(DataStream);
}

void TBaseRowColList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange)
{
    // Rows outside the list are skipped, so a range below the last row writes nothing.
    const int last = std::min(CellRange.Bottom, Count() - 1);
    for (int row = std::max(CellRange.Top, 0); row <= last; ++row)
        FRows[static_cast<std::size_t>(row)].SaveRangeToStream(DataStream, CellRange);
}

std::int64_t TBaseRowColList::TotalSize() const
{
    std::int64_t size = 0;
    for (const TCellRecordList& row : FRows)
        size += row.TotalSize();
    return size;
}

std::int64_t TBaseRowColList::TotalRangeSize(const TXlsCellRange& CellRange) const
{
    std::int64_t size = 0;
    // The same row limits as in SaveRangeToStream, so that the size covers the rows written there.
    const int last = std::min(CellRange.Bottom, Count() - 1);
    for (int row = std::max(CellRange.Top, 0); row <= last; ++row)
        size += FRows[static_cast<std::size_t>(row)].TotalRangeSize(CellRange, false);
    return size;
}
