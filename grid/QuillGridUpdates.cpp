// The update bracket and the cell border hook the workbook export reads.
#include "grid/QuillGrid.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/ui/Redraw.h"

void TQuillStringGrid::BeginUpdate()
{
    if (!Visible()) return;
    ++FUpdateCount;
    ui::SetRedraw(*this, false);
}

void TQuillStringGrid::EndUpdate()
{
    // A bracket opened on a shown grid closes even when the grid was hidden
    // meanwhile: the count never sticks.
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount > 0 || ui::RedrawOn(*this)) return;
    ui::SetRedraw(*this, true);
    if (!FDestroying) Invalidate();
}

void TQuillStringGrid::StartUpdate() noexcept
{
    FStartUpdateBase = FUpdateCount;
    ++FUpdateCount;
}

void TQuillStringGrid::ResetUpdate() noexcept
{
    // Back to what StartUpdate found: an outer BeginUpdate stays open.
    FUpdateCount = FStartUpdateBase;
    FStartUpdateBase = 0;
}

void TQuillStringGrid::SetLockUpdate(bool Value)
{
    if (Value) BeginUpdate();
    else EndUpdate();
}

void TQuillStringGrid::DoGetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    // Grouped rows: a line under each group's header and over each summary.
    const TGrouping& grouping = *FGrouping;
    if (grouping.HeaderUnderline() && ACol > 0 && IsNode(ARow)) {
        Borders = TCellBorders{cbBottom};
        APen->SetColor(grouping.HeaderLineColor());
        APen->SetWidth(grouping.HeaderLineWidth());
    }
    if (grouping.SummaryLine() && ACol > 0 && IsSummary(ARow)) {
        Borders = TCellBorders{cbTop};
        APen->SetColor(grouping.SummaryLineColor());
        APen->SetWidth(grouping.SummaryLineWidth());
    }
    if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}
