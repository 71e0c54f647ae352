// The grid's painting steps that its painter does: each hands on to it.
#include "grid/QuillGrid.h"

#include "grid/paint/GridPainter.h"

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
