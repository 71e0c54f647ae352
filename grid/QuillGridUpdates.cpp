// The update bracket and the cell border hook the workbook export reads.
#include "grid/QuillGrid.h"
#include "grid/model/BehaviourSettings.h"

void TQuillStringGrid::EndUpdate()
{
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && !FDestroying) Invalidate();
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
