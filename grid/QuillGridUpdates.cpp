// The update bracket, the cell border hook the workbook export reads, and the
// components a grid tells of its changed cells and of moves of its current cell.
#include "grid/QuillGrid.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridChangeNotifier.h"
#include "grid/model/GridSelectionListener.h"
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

void TQuillStringGrid::RegisterNotifier(TGridChangeNotifier* ANotifier)
{
    if (!ANotifier) return;
    if (!FNotifierList) FNotifierList = std::make_unique<grid::TGridNotifierList>();
    FNotifierList->RegisterNotifier(ANotifier);
}

void TQuillStringGrid::UnRegisterNotifier(TGridChangeNotifier* ANotifier)
{
    if (FNotifierList) FNotifierList->UnRegisterNotifier(ANotifier);
}

void TQuillStringGrid::NotifyCellsChanged(const TRect& R)
{
    if (FNotifierList) FNotifierList->NotifyCellsChanged(R);
}

void TQuillStringGrid::RegisterSelListener(TGridSelectionListener* AListener)
{
    if (!FSelListener) FSelListener = std::make_unique<grid::TSelectionListenerLink>();
    FSelListener->SetListener(AListener);
}

void TQuillStringGrid::UnRegisterSelListener(TGridSelectionListener*)
{
    if (FSelListener) FSelListener->SetListener(nullptr);
}

void TQuillStringGrid::NotifySelectionChanged(int ACol, int ARow)
{
    if (FSelListener) FSelListener->SelectionChanged(ACol, ARow);
}
