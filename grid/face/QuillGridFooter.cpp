// The string grid's side of its footer values: what a cell counts, a
// changed cell's footer and scroll bar, and merges that change which cells
// count. The model shows the values (see GridModelFooterMembers.cpp).
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/FooterTotals.h"

grid::TFooterCellValue TQuillStringGrid::FooterCellValue(int ACol, int AReal, TColumnCalcType Calc)
{
    // Cells covered by a merged area count once, at their base cell.
    if (!IsHiddenRow(AReal) && IsMergedNonBaseCell(ACol, DisplRowIndex(AReal))) return {false, false, 0, {}};
    return grid::TFooterTotals::ValueOf(AllCells(ACol, AReal), Calc);
}

void TQuillStringGrid::CellTextChanged(int ACol, int ARow)
{
    FooterCellEdited(ACol, ARow);
    if (HasAutoRangeScrollBar(ACol, ARow)) CellGraphicObjects().FitScrollRange(ACol, ARow);
}

// Merging or splitting changes which cells of the area count.
void TQuillStringGrid::MergeCells(int ACol, int ARow, int SpanX, int SpanY)
{
    ChangeFooterArea({ACol, ARow, ACol + SpanX - 1, ARow + SpanY - 1},
                     [&] { TBaseGrid::MergeCells(ACol, ARow, SpanX, SpanY); });
}

void TQuillStringGrid::SplitCells(int ACol, int ARow)
{
    ChangeFooterArea(FullCell(ACol, ARow), [&] { TBaseGrid::SplitCells(ACol, ARow); });
}
