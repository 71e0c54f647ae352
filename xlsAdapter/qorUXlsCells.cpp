// A worksheet's ROW records and cells together: loading, row and column
// operations on both, and writing the cell block.
#include "xlsAdapter/qorUXlsCellList.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsCellRecords.h"
#include "xlsAdapter/qorUXlsFormula.h"
#include "xlsAdapter/qorUXlsWindowRecords.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {

// SaveRangeToStream writes up to this many rows' ROW records, then the cells of the same rows,
// before it goes on.
constexpr int RowsPerBlock = 32;
// Two 32-bit row bounds and three 16-bit words: 2 * 4 + 3 * 2 = 14 bytes, matching the writes in
// SaveRangeToStream.
constexpr int DimensionsSize = 14;

// The first and last-plus-one column of a row's cells; 0 and 0 when none.
std::pair<std::uint16_t, std::uint16_t> CellSpan(TCellRecordList* Cells)
{
    if (!Cells || Cells->Count() == 0)
        return {0, 0};
    // The first and last entries hold the outer columns only in a sorted row. Cells in columns 2,
    // 5 and 9 give 2 and 10.
    if (!Cells->Sorted)
        Cells->Sort();
    return {static_cast<std::uint16_t>(Cells->Column(0)), static_cast<std::uint16_t>(Cells->Column(Cells->Count() - 1) + 1)};
}

} // namespace

TCells::TCells(TWorkbookGlobals& aGlobals, TColumnXFLookup aColumnXF)
    : FCellList(aGlobals, FRowList, std::move(aColumnXF))
{
}

void TCells::AddRow(TRowEntry aRow)
{
    FRowList.AddRecord(std::move(aRow));
}

void TCells::AddCell(std::unique_ptr<TCellRecord> aRecord, int aRow)
{
    // The record's column is 16 bits wide; the sheet has 256 columns.
    if (aRecord->Column() > 255)
        ExcelError(msg::InvalidCol, static_cast<int>(aRecord->Column()));
    // Comes before the add, so that the block is reserved before the row's first cell goes in.
    StartLoadingRow(aRow);
    FCellList.AddRecord(std::move(aRecord), aRow);
}

// Splits a joined record into single cells. Saving joins neighbouring blanks and RK cells again,
// so the runs may differ from those read.
void TCells::AddMultipleCells(TMultipleValueRecord& aRecord)
{
    while (!aRecord.Eof())
        AddPlainCell(aRecord.ExtractOneCell(), aRecord.Row());
}

void TCells::AddPlainCells(std::span<const TCellSlot> Slots, int aRow)
{
    StartLoadingRow(aRow);
    FCellList.AddPlainCells(Slots, aRow);
}

// Runs for each cell or batch loaded but acts only when the row changes: it trims the row just
// left and reserves space for the new one. A row that comes up again later simply grows again.
void TCells::StartLoadingRow(int Row)
{
    if (Row == FLoadingRow)
        return;
    if (TCellRecordList* complete = FCellList.CellRow(FLoadingRow))
        complete->ShrinkToFit();
    FLoadingRow = Row;
    // The row's ROW record, which comes before its cells, gives their span:
    // one block of the right size then serves the whole row.
    if (FRowList.HasRow(Row)) {
        const TRowEntry& rowRecord = *FRowList.GetItems(Row);
        // MaxCol is one past the last column, so a span of 2 to 10 reserves 8 entries. The clamp
        // turns a reversed span into 0 and limits a wide one to the sheet's 256 columns.
        const int span = std::clamp(rowRecord.MaxCol() - rowRecord.MinCol(), 0, 256);
        FCellList.ReserveRow(Row, span);
    }
}

// Belongs after the last cell is loaded: it makes sure that rows with cells have a ROW record
// whose span covers them.
void TCells::FixRows()
{
    // No row is numbered -1, so this trims the last row loaded and ends the loading state.
    StartLoadingRow(-1);
    const int lastCellRow = FCellList.Count() - 1;
    for (int row = 0; row <= lastCellRow; ++row) {
        TCellRecordList* cells = FCellList.CellRow(row);
        // Rows without cells need no ROW record made for them, except the last row of the list,
        // which goes on and gets one if it has none.
        if (cells->Count() == 0 && row < lastCellRow)
            continue;
        const auto [first, lastPlusOne] = CellSpan(cells);
        if (!FRowList.HasRow(row)) {
            FRowList.AddRow(row);
            FRowList.GetItems(row)->SetMinCol(first);
            FRowList.GetItems(row)->SetMaxCol(lastPlusOne);
            continue;
        }
        // The saved range follows the ROW records' spans, so a span that
        // misses some of its cells would drop them on saving.
        TRowEntry* rowRecord = FRowList.GetItems(row);
        // Spans are only widened here: a record saying 4 to 6 over cells in columns 2 to 8 becomes
        // 2 to 9. An empty row's first column is reported as 0, hence the test on the count.
        if (cells->Count() > 0 && rowRecord->MinCol() > first)
            rowRecord->SetMinCol(first);
        if (rowRecord->MaxCol() < lastPlusOne)
            rowRecord->SetMaxCol(lastPlusOne);
    }
}

void TCells::Clear()
{
    FRowList.Clear();
    FCellList.Clear();
    // Without the reset, a new load that starts with the same row number would skip reserving its
    // block.
    FLoadingRow = -1;
}

void TCells::CopyFrom(const TCells& aList)
{
    FRowList.CopyFrom(aList.FRowList);
    FCellList.CopyFrom(aList.FCellList);
}

void TCells::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                               bool OnlyFormulas)
{
    // ROW records and cells are matched by row number alone, so both lists must get the same
    // change.
    FRowList.InsertAndCopyRows(FirstRow, LastRow, DestRow, aCount, SheetInfo);
    FCellList.InsertAndCopyRows(FirstRow, LastRow, DestRow, aCount, SheetInfo, OnlyFormulas);
}

void TCells::DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo)
{
    FRowList.DeleteRows(aRow, aCount, SheetInfo);
    FCellList.DeleteRows(aRow, aCount, SheetInfo);
}

void TCells::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo,
                               bool OnlyFormulas)
{
    FCellList.InsertAndCopyCols(FirstCol, LastCol, DestCol, aCount, SheetInfo, OnlyFormulas);
    // Moving cells sideways changes no row numbers, but it leaves the spans in the ROW records out
    // of date.
    UpdateRowBounds();
}

void TCells::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo)
{
    FCellList.DeleteCols(aCol, aCount, SheetInfo);
    UpdateRowBounds();
}

void TCells::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                      const TSheetInfo& SheetInfo)
{
    FRowList.ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
    FCellList.ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

void TCells::ArrangeInsertSheet(const TSheetInfo& SheetInfo)
{
    // Only formulas are visited, as plain values and texts refer to no sheet.
    FCellList.ForEachFormula([&](TFormulaRecord& formula) { formula.ArrangeCopySheet(SheetInfo); });
}

// Sets each span to exactly what the cells cover, so it can also shrink one, unlike FixRows. Rows
// left without cells get 0 and 0.
void TCells::UpdateRowBounds()
{
    for (int row = 0; row < FRowList.Count(); ++row) {
        if (!FRowList.HasRow(row))
            continue;
        const auto [first, lastPlusOne] = CellSpan(FCellList.CellRow(row));
        FRowList.GetItems(row)->SetMinCol(first);
        FRowList.GetItems(row)->SetMaxCol(lastPlusOne);
    }
}

// Built from the ROW records alone, without looking at the cells, so their spans must be up to
// date.
TXlsCellRange TCells::GetUsedRange() const
{
    TXlsCellRange range;
    range.Top = FRowList.Count();
    int lastPlusOne = 0;
    for (int row = FRowList.Count() - 1; row >= 0; --row) {
        if (!FRowList.HasRow(row))
            continue;
        // The loop runs upwards from the last row, so the final assignment leaves the topmost row
        // that has a record.
        range.Top = row;
        lastPlusOne = std::max<int>(lastPlusOne, FRowList.GetItems(row)->MaxCol());
    }
    // With no rows at all, Top is 0 and Bottom is -1, and the saving loops do nothing.
    range.Bottom = FRowList.Count() - 1;
    range.Right = lastPlusOne > 0 ? lastPlusOne - 1 : 0;
    range.Left = 0; // no greater than the first used column, which is all readers need
    return range;
}

void TCells::SaveToStream(TOle2File& DataStream)
{
    SaveRangeToStream(DataStream, GetUsedRange());
}

void TCells::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange)
{
    DataStream.WriteHeader(xlr::DIMENSIONS, DimensionsSize);
    DataStream.Write32(static_cast<std::uint32_t>(CellRange.Top));
    // The record holds the bounds as one past the last: rows 0 to 9 are written as 0 and 10. The
    // columns below follow the same rule.
    DataStream.Write32(static_cast<std::uint32_t>(CellRange.Bottom + 1));
    DataStream.Write16(static_cast<std::uint16_t>(CellRange.Left));
    DataStream.Write16(static_cast<std::uint16_t>(CellRange.Right + 1));
    DataStream.Write16(0);
    for (int blockStart = CellRange.Top; blockStart <= CellRange.Bottom; blockStart += RowsPerBlock) {
        // Rows 5 to 50 go out as 5 to 36 and 37 to 50; the last block may be short.
        const int blockEnd = std::min(blockStart + RowsPerBlock - 1, CellRange.Bottom);
        // A block's ROW records go ahead of its cells, which lets StartLoadingRow size each row
        // when the data is read back.
        for (int row = blockStart; row <= blockEnd; ++row)
            if (FRowList.HasRow(row))
                FRowList.GetItems(row)->SaveRangeToStream(DataStream, CellRange.Left, CellRange.Right);
        for (int row = blockStart; row <= blockEnd; ++row)
            if (TCellRecordList* cells = FCellList.CellRow(row))
                cells->SaveRangeToStream(DataStream, CellRange);
    }
}

std::int64_t TCells::FixTotalSize(bool NeedsRecalc) const
{
    std::int64_t rows = 0;
    for (int row = 0; row < FRowList.Count(); ++row)
        if (FRowList.HasRow(row))
            rows += FRowList.GetItems(row)->TotalSize();
    // The 4 is the header of the DIMENSIONS record. Splitting the rows into blocks adds no bytes,
    // so a plain sum over rows and cells is enough.
    return rows + 4 + DimensionsSize + FCellList.FixTotalSize(NeedsRecalc);
}

std::int64_t TCells::TotalRangeSize(const TXlsCellRange& CellRange) const
{
    std::int64_t rows = 0;
    // Rows are counted from 0, so a range that starts above the sheet is cut to its first row.
    for (int row = std::max(CellRange.Top, 0); row <= CellRange.Bottom; ++row)
        if (FRowList.HasRow(row))
            rows += FRowList.GetItems(row)->TotalSize();
    return rows + 4 + DimensionsSize + FCellList.TotalRangeSize(CellRange);
}
