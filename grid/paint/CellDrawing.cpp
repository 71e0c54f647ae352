// Everything inside one cell of the string grid after the grid base has
// filled its background: the fixed cells' look (hovered, pressed, active,
// sorted), the cell graphic, the text, the edges of the older looks and the
// focus rectangle.
#include "grid/QuillGrid.h"
#include "grid/paint/GridLooks.h"
#include "grid/model/ControlLook.h"

#include "grid/model/SortSettings.h"
#include "grid/paint/CellGraphicPainter.h"
#include "grid/paint/GridPainter.h"
#include "grid/interact/PointerState.h"
#include "platform/graphics/Canvas.h"
#include "render/ThemeBinders.h"

void TQuillStringGrid::DrawCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                                       TGridDrawState AState)
{
    const int realCol = RealColIndex(ACol);
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = FDefaultAlignment;
    TVAlignment va = FVAlignment;
    bool ww = WordWrap();
    TCellGradientDirection gd = GradientVertical;
    GetVisualProperties(ACol, ARow, AState, false, false, true, *ACanvas.Brush(), colorTo, mirror, mirrorTo,
                        *ACanvas.Font(), ha, va, ww, gd);
    const bool fixed = AState.Contains(gdFixed) || ACol < FixedCols() || ARow < FixedRows();
    if (fixed && grid::TGridPainter::LookHasGradientHeaders(FLook) && !FFlat) DrawFixedCellLook(ACanvas, ACol, ARow, ARect);

    TRect rect = ARect;
    const TCellGraphic* graphic = GetCellGraphic(realCol, ARow);
    if (graphic && graphic->CellType() != ctRotated) {
        grid::TGraphicCell cell{rect, GetCellEx(realCol, ARow), FCheckTrue, FControlLook->CheckSize(),
                                FControlLook->RadioSize()};
        if (fixed) cell.Rect.Top += 1;
        cell.Hot = HoverButton() == TGridCoord{ACol, ARow};
        cell.Themed = FControlLook->ControlStyle() == grid::csTheme && render::ControlsThemeBinder().ThemeActive() &&
                      CommonControlsThemed();
        cell.Window = Handle();
        rect = grid::PaintCellGraphic(ACanvas, *graphic, cell);
        // Restore the cell's font and brush that the graphic's drawing used.
        GetVisualProperties(ACol, ARow, AState, false, false, true, *ACanvas.Brush(), colorTo, mirror, mirrorTo,
                            *ACanvas.Font(), ha, va, ww, gd);
    }
    // The text keeps clear of a header's filter button.
    const bool filterButton = fixed && HasFilterButton(ACol, ARow);
    if (filterButton) rect.Right -= 18;
    if (rect.Right > rect.Left) DrawCellText(ACanvas, ACol, ARow, rect, AState, ha, va, ww, graphic);
    if (filterButton) DrawFilterButton(ACanvas, realCol, ARect);
    if (fixed && !FFlat) grid::TGridPainter::DrawFixedCellEdges(ACanvas, FLook, FixedColor(), Options(), ARect);
    if (FPointer->PushedFixedCell == TGridCoord{ACol, ARow}) grid::TGridPainter::DrawPushedFixedCell(ACanvas, ARect);

    if (ARow == 0 && FShowColNrs && DesignMode()) DrawColumnNumber(ACanvas, ACol, ARect);

    // The focus rectangle around the current cell (its merged area's base).
    const TPoint base = BaseCell(ACol, ARow);
    if (!FHideFocusRect && !fixed && base.X == Col() && base.Y == Row() && Focused() &&
        !Options().Contains(goRowSelect))
        grid::TGridPainter::DrawCellFocus(ACanvas, ARect, GridLineWidth());
}

void TQuillStringGrid::DrawFixedCellLook(TCanvas& ACanvas, int ACol, int ARow, TRect ARect)
{
    const bool covered = IsHoverFixedCell(ACol, ARow) || FLook == glListView;
    if (covered && FHotFixedCell == TPoint{ACol, ARow} && !ComponentState().Contains(csDesigning)) {
        FPainter->DrawHotFixedCell(ACanvas, ARect, FHotFixedCellPressed);
        return;
    }
    const bool lastFixedCol = ACol == FixedCols() - 1, lastFixedRow = ARow == FixedRows() - 1;
    if (FActiveCellShow && ((lastFixedCol && ARow == Row()) || (lastFixedRow && ACol == Col()))) {
        FPainter->DrawActiveFixedCell(ACanvas, ARect);
        return;
    }
    const TSortSettings& sort = *FSortSettings;
    if (sort.Column() >= 0 && sort.HeaderColor() != clNone && RealColIndex(ACol) == sort.Column() && lastFixedRow &&
        (ACol >= FixedCols() || sort.FixedCols())) {
        grid::TGridPainter::DrawCellGradient(
            ACanvas, ARect,
            {sort.HeaderColor(), sort.HeaderColorTo(), sort.HeaderMirrorColor(), sort.HeaderMirrorColorTo()});
        return;
    }
    if (FLook == glVista) grid::TGridPainter::DrawVistaHeaderEdge(ACanvas, ARect);
}

void TQuillStringGrid::SetHoverFixedCells(THoverFixedCells Value)
{
    FHoverFixedCells = Value;
    Invalidate();
}

void TQuillStringGrid::SetHotFixedCell(TPoint Cell, bool Pressed)
{
    if (Cell == FHotFixedCell && Pressed == FHotFixedCellPressed) return;
    const TPoint old = FHotFixedCell;
    FHotFixedCell = Cell;
    FHotFixedCellPressed = Pressed;
    if (old.X >= 0) RepaintCell(old.X, old.Y);
    if (Cell.X >= 0) RepaintCell(Cell.X, Cell.Y);
}

void TQuillStringGrid::SetActiveCellShow(bool Value)
{
    FActiveCellShow = Value;
    Invalidate();
}

void TQuillStringGrid::SetHideFocusRect(bool Value)
{
    FHideFocusRect = Value;
    Invalidate();
}

void TQuillStringGrid::SetFlat(bool Value)
{
    FFlat = Value;
    Invalidate();
}

void TQuillStringGrid::SetSelectionColorMixer(bool Value)
{
    FSelectionColorMixer = Value;
    Invalidate();
}

void TQuillStringGrid::SetURLColor(TColor Value)
{
    FURLColor = Value;
    Invalidate();
}
