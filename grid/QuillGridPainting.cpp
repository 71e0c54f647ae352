// The grid's painting steps that its painter does: each hands on to it.
#include "grid/QuillGrid.h"

#include "grid/base/MouseActions.h"
#include "grid/paint/GridPainter.h"

// Passes the drawing of sort indicators, filter buttons, check boxes, radio groups and cell
// graphics to FPainter with the arguments unchanged, so the grid keeps its methods while the
// painter does the work. CellShownSelected is the exception and decides here, from the draw state
// or the row flags, whether a cell counts as selected.
void TQuillStringGrid::DrawSortIndicator(TCanvas& ACanvas, int ACol, int X, int Y)
{
    FPainter->DrawSortIndicator(ACanvas, ACol, X, Y);
}

void TQuillStringGrid::DrawFilterButton(TCanvas& ACanvas, int ACol, const TRect& ARect)
{
    FPainter->DrawFilterButton(ACanvas, ACol, ARect);
}

void TQuillStringGrid::DrawCheckBox(TCanvas& ACanvas, TRect R, bool Checked, TCheckBoxState State, bool TriState,
                                    grid::TControlStyle Style, bool Grayed, bool Enabled)
{
    FPainter->DrawCheckBox(ACanvas, R, Checked, State, TriState, Style, Grayed, Enabled);
}

void TQuillStringGrid::DrawRadioGroup(TCanvas& ACanvas, TRect R, bool Upward, double Scale,
                                      grid::TControlStyle Style, int ARow, int ACol, bool Selected,
                                      const TStrings* Items, bool Disabled, bool Horizontal, int Index, int Count)
{
    FPainter->DrawRadioGroup(ACanvas, R, Upward, Scale, Style, ARow, ACol, Selected, Items, Disabled, Horizontal, Index,
                             Count);
}

void TQuillStringGrid::DrawCellGraphic(TCanvas& ACanvas, int ACol, int ARow, TRect R, TCellGraphic& Graphic,
                                       TGridDrawState AState, TAlignment HA, TVAlignment VA, int TextWidth)
{
    FPainter->DrawCellGraphic(ACanvas, ACol, ARow, R, Graphic, AState, HA, VA, TextWidth);
}

bool TQuillStringGrid::CellShownSelected(int ACol, int ARow, TGridDrawState AState)
{
    if (!ShowSelection()) return false;
    // With disjunct row selection the gdSelected state is ignored, and the row's own flag decides
    // instead.
    const bool disjunct = MouseActions().DisjunctRowSelect();
    if (AState.Contains(gdSelected) && !disjunct) return true;
    // The flags count only with goRowSelect on, and only right of the fixed columns. The ARow <
    // RowCount() test comes first, so RowSelect is not asked about a row past the end.
    return disjunct && Options().Contains(goRowSelect) && ACol >= FixedCols() && ARow < RowCount() &&
           RowSelect(ARow);
}
