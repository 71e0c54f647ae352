// The string grid's footer values, kept in step with edits and with rows
// inserted and removed, and the stretching of a column to the client width.
#include "grid/QuillGrid.h"
#include "grid/model/FooterTotals.h"
#include "grid/model/FloatingFooter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "grid/base/CellProperties.h"
#include "grid/interact/PointerController.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellNumbers.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/ScopeExit.h"

struct TQuillStringGrid::TFooterAccess final : grid::TFooterOwner {
    explicit TFooterAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}
    grid::TFooterFrame FooterFrame() const override
    {
        return {Grid.FooterCalculates(), Grid.FixedRows(), Grid.RowCount(), Grid.FFloatingFooter->CalculateHiddenRows(),
                Grid.AllColCount()};
    }
    grid::TFooterCell FooterCell(int ACol) const override
    {
        const TCellProperties* props = Grid.FooterProps(ACol);
        return props ? grid::TFooterCell{props, props->CalcType()} : grid::TFooterCell{};
    }
    grid::TFooterCellValue FooterCellValue(int ACol, int AReal, TColumnCalcType Calc) override
    {
        return Grid.FooterCellValue(ACol, AReal, Calc);
    }
    void ShowFooterValue(int ACol, TColumnCalcType Calc) override { Grid.ShowFooterValue(ACol, Calc); }
    TQuillStringGrid& Grid;
};

// The footer calculates while the floating footer shows the last row.
bool TQuillStringGrid::FooterCalculates() const
{
    const TFloatingFooter& footer = *FFloatingFooter;
    return footer.Visible() && footer.FooterStyle() == fsFixedLastRow && footer.EnableCalculation() &&
           FixedFooters() > 0 && RowCount() > FixedRows();
}

int TQuillStringGrid::FooterHiddenRows() const
{
    return FFloatingFooter->CalculateHiddenRows() ? NumHiddenRows() : 0;
}

const TCellProperties* TQuillStringGrid::FooterProps(int ACol) const
{
    return FooterCalculates() ? FindProps(ACol, RowCount() - 1) : nullptr;
}

grid::TFooterCellValue TQuillStringGrid::FooterCellValue(int ACol, int AReal, TColumnCalcType Calc)
{
    grid::TFooterCellValue value;
    // Cells covered by a merged area count once, at their base cell.
    if (!IsHiddenRow(AReal) && IsMergedNonBaseCell(ACol, DisplRowIndex(AReal))) {
        value.Counted = false;
        return value;
    }
    const std::string text = AllCells(ACol, AReal);
    if (grid::TFooterTotals::WantsTexts(Calc)) value.Folded = AnsiUpperCase(text);
    if (grid::TFooterTotals::WantsNumbers(Calc)) value.HasNumber = grid::TryStatisticValue(text, value.Number);
    return value;
}

void TQuillStringGrid::UpdateFooterValues(int ACol)
{
    TFooterAccess access(*this);
    FModel->UpdateFooter(ACol, access);
}

void TQuillStringGrid::ShowFooterValue(int ACol, TColumnCalcType Calc)
{
    const int footer = RowCount() - 1;
    const int hidden = FooterHiddenRows();
    switch (Calc) {
    case acCOUNT: SetInts(ACol, footer, RowCount() + hidden - FixedRows() - 1); break;
    case acCUSTOM: {
        std::string value;
        if (OnFooterCalc) OnFooterCalc(this, ACol, footer + hidden, value);
        else if (FFloatingFooter->OnCalcFooter) FFloatingFooter->OnCalcFooter(this, ACol, footer + hidden, value);
        SetCells(ACol, footer, value);
        break;
    }
    case acNONE:
    case acSPREAD: break;
    default: SetFloats(ACol, footer, FModel->FooterResult(ACol)); break;
    }
}

void TQuillStringGrid::FooterCellsChanged()
{
    TFooterAccess access(*this);
    FModel->FooterCellsChanged(access);
}

void TQuillStringGrid::StoreCellText(int ACol, int AReal, const std::string& Value)
{
    TFooterAccess access(*this);
    FModel->StoreCellText(ACol, AReal, Value, access);
}

void TQuillStringGrid::FooterCellEdited(int ACol, int ARow)
{
    TFooterAccess access(*this);
    FModel->FooterCellEdited(ACol, ARow, access);
}

void TQuillStringGrid::CellTextChanged(int ACol, int ARow)
{
    FooterCellEdited(ACol, ARow);
    // A cell scroll bar of automatic range follows its text's height.
    if (HasAutoRangeScrollBar(ACol, ARow))
        SetScrollProp(ACol, ARow, {RowHeights(ARow), GetCellTextSize(ACol, ARow, true, true).cy});
}

void TQuillStringGrid::NotifyCellEdited(int ACol, int ARow)
{
    FModel->SetFooterInStep(true);
    // A handler that skips the footer leaves no claim behind for the next change.
    const rtl::ScopeExit done([this] { FModel->SetFooterInStep(false); });
    DoCellsChanged(Rect(ACol, ARow, ACol, ARow));
}

void TQuillStringGrid::FooterRowMoved(int FromIndex, int ToIndex)
{
    TFooterAccess access(*this);
    FModel->FooterRowMoved(FromIndex, ToIndex, access);
}

void TQuillStringGrid::FooterRowsChanging(int ARow, int ACount, grid::TRowChange Change)
{
    TFooterAccess access(*this);
    FModel->FooterRowsChanging(ARow, ACount, Change, access);
}

void TQuillStringGrid::FooterAreaChanging(const TRect& Area, bool Leaving)
{
    TFooterAccess access(*this);
    FModel->FooterAreaChanging(Area.Left, Area.Top, Area.Right, Area.Bottom, Leaving, access);
}

// Merging or splitting changes which cells of the area count.
void TQuillStringGrid::MergeCells(int ACol, int ARow, int SpanX, int SpanY)
{
    const TRect area{ACol, ARow, ACol + SpanX - 1, ARow + SpanY - 1};
    FooterAreaChanging(area, true);
    {
        // The area's cells are out of the totals while the merge writes them.
        FModel->SetFooterAreaOut(true);
        const rtl::ScopeExit areaBack([this] { FModel->SetFooterAreaOut(false); });
        TBaseGrid::MergeCells(ACol, ARow, SpanX, SpanY);
    }
    FooterAreaChanging(area, false);
}

void TQuillStringGrid::SplitCells(int ACol, int ARow)
{
    const TRect area = FullCell(ACol, ARow);
    FooterAreaChanging(area, true);
    {
        // The area's cells are out of the totals while the merge writes them.
        FModel->SetFooterAreaOut(true);
        const rtl::ScopeExit areaBack([this] { FModel->SetFooterAreaOut(false); });
        TBaseGrid::SplitCells(ACol, ARow);
    }
    FooterAreaChanging(area, false);
}

void TQuillStringGrid::StretchColumn(int ACol)
{
    if (FDestroying) return;
    if (ACol == -1) ACol = ColCount() - 1;
    if (ACol < 0 || ACol >= ColCount()) throw EQuillGridError("Stretch column index out of range");
    if (ColCount() == 0 || !FColumnSize->Stretch() || FIsColChanging) return;
    FIsColChanging = true;
    rtl::ScopeExit done([this] { FIsColChanging = false; });
    const int client = ClientWidth();
    if (ColCount() == 1) {
        SetColWidths(ACol, client);
    } else {
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != ACol) others += ColWidths(c);
        if (others < client) SetColWidths(ACol, client - others - 1);
        else if (LeftCol() == FixedCols()) SetColWidths(ACol, DefaultColWidth());
    }
    ColchgFlg = true;
}

// After a stretch every width change stretches the column again.
void TQuillStringGrid::HandleColWidthsChanged()
{
    if (ColchgFlg && FColumnSize->Stretch()) StretchColumn(FColumnSize->StretchColumn());
    TBaseGrid::HandleColWidthsChanged();
    PointerController().ColSizeFlg = true;
    PlaceFocusWindow();
    UpdateProportionalScroll();
    FollowSizes();
}
