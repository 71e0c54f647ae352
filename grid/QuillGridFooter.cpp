// The string grid's side of its footer values: what a cell counts, how a
// value shows in the footer row, and merges that change which cells count.
#include "grid/QuillGrid.h"
#include "grid/model/FooterTotals.h"
#include "grid/model/FloatingFooter.h"


grid::TFooterCellValue TQuillStringGrid::FooterCellValue(int ACol, int AReal, TColumnCalcType Calc)
{
    // Cells covered by a merged area count once, at their base cell.
    if (!IsHiddenRow(AReal) && IsMergedNonBaseCell(ACol, DisplRowIndex(AReal))) return {false, false, 0, {}};
    return grid::TFooterTotals::ValueOf(AllCells(ACol, AReal), Calc);
}

void TQuillStringGrid::ShowFooterValue(int ACol, TColumnCalcType Calc, double Result)
{
    const int footer = RowCount() - 1;
    const int hidden = FloatingFooter().CalculateHiddenRows() ? NumHiddenRows() : 0;
    switch (Calc) {
    case acCOUNT: SetInts(ACol, footer, RowCount() + hidden - FixedRows() - 1); break;
    case acCUSTOM: {
        std::string value;
        if (OnFooterCalc) OnFooterCalc(this, ACol, footer + hidden, value);
        else if (FloatingFooter().OnCalcFooter) FloatingFooter().OnCalcFooter(this, ACol, footer + hidden, value);
        SetCells(ACol, footer, value);
        break;
    }
    case acNONE:
    case acSPREAD: break;
    default: SetFloats(ACol, footer, Result); break;
    }
}

void TQuillStringGrid::CellTextChanged(int ACol, int ARow)
{
    FooterCellEdited(ACol, ARow);
    // A cell scroll bar of automatic range follows its text's height.
    if (HasAutoRangeScrollBar(ACol, ARow))
        SetScrollProp(ACol, ARow, {RowHeights(ARow), GetCellTextSize(ACol, ARow, true, true).cy});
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
