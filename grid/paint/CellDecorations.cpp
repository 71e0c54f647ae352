// What the string grid paints beside a cell's text and graphic: its own
// border lines, the editor buttons shown without an editor, and the
// background picture or gradient where no cell covers the client area.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <vector>

#include "grid/base/QuillUtilPaint.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/base/SearchFooter.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "platform/graphics/Canvas.h"
#include "grid/interact/HTMLHintWindow.h"

void TQuillStringGrid::DrawCellBorders(TCanvas& ACanvas, int RCol, int ARow, const TRect& ARect)
{
    TCellBorders borders;
    TPen saved;
    saved.Assign(ACanvas.Pen());
    DoGetCellBorder(RCol, ARow, ACanvas.Pen(), borders);
    if (!borders.Empty()) {
        TPen left, top, right, bottom;
        for (TPen* pen : {&left, &top, &right, &bottom}) pen->Assign(ACanvas.Pen());
        if (OnGetCellBorderProp) OnGetCellBorderProp(this, ARow, RCol, &left, &top, &right, &bottom);
        const TPen* const pens[4] = {&left, &top, &right, &bottom};
        grid::TGridPainter::DrawCellBorders(ACanvas, ARect, borders, pens, Options(), GridLineWidth());
    }
    ACanvas.Pen()->Assign(&saved);
}

bool TQuillStringGrid::DoHasComboBox(int ACol, int ARow)
{
    if (OnHasComboBox) {
        bool has = false;
        OnHasComboBox(this, ACol, ARow, has);
        return has;
    }
    if (!FControlLook->DropDownAlwaysVisible()) return false;
    TEditorType editor = DefaultEditor();
    GetEditorTypeForShow(ACol, ARow, editor);
    return editor == edComboEdit || editor == edComboList;
}

bool TQuillStringGrid::DoHasSpinEdit(int ACol, int ARow)
{
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    if (OnHasSpinEdit) {
        bool has = false;
        OnHasSpinEdit(this, ACol, ARow, has);
        return has;
    }
    if (!FControlLook->SpinButtonsAlwaysVisible()) return false;
    TEditorType editor = DefaultEditor();
    GetEditorTypeForStore(ACol, ARow, editor);
    return editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit || editor == edDateSpinEdit;
}

void TQuillStringGrid::ShowModifiedChanged(TObject*) { InvalidateCol(0); }

void TQuillStringGrid::BandsChanged(TObject*) { Invalidate(); }

void TQuillStringGrid::PaintGridBackground(TCanvas& ACanvas)
{
    TBackGround& background = *FBackGround;
    const bool gradient = background.Display() == bdGradientHorz || background.Display() == bdGradientVert;
    if (gradient && background.ColorTo() == clNone) return;
    const int lastCol = ColCount() - 1, lastRow = RowCount() - 1;
    const bool lastColShown = lastCol >= 0 && lastCol < LeftCol() + VisibleColCount() + 1;
    const bool lastRowShown = lastRow >= 0 && lastRow < TopRow() + VisibleRowCount() + 1;
    if (!lastColShown && !lastRowShown) return;

    TRect painting{0, 0, ClientWidth(), ClientHeight()};
    if (FSearchFooter->Visible()) painting.Bottom -= 32;
    // The strip after the last column (right of it, or left in a right-to-left
    // grid) and the one below the last row.
    std::vector<TRect> strips;
    if (lastColShown) {
        const TRect last = LayoutRect(CellRect(lastCol, std::min(TopRow(), lastRow)));
        const int right = last.Right + GridLineWidth();
        if (right > 0 && right < ClientWidth()) strips.push_back(LayoutRect({right, 0, ClientWidth(), ClientHeight()}));
    }
    if (lastRowShown) {
        const int bottom = CellRect(std::min(LeftCol(), lastCol), lastRow).Bottom + GridLineWidth();
        if (bottom > 0 && bottom < ClientHeight()) strips.push_back({0, bottom, ClientWidth(), ClientHeight()});
    }
    for (const TRect& strip : strips) {
        grid::TCanvasClip clip(ACanvas, strip);
        if (background.Bitmap()->Empty()) {
            DrawSteppedGradient(ACanvas, background.Color(), background.ColorTo(), 128, painting,
                                background.Display() == bdGradientHorz);
        } else if (background.Display() != bdTile) {
            DrawPlacedBackground(ACanvas, painting);
        } else if (background.Cells() != bcFixed) {
            TileBackground(ACanvas, painting);
        }
    }
}

void TQuillStringGrid::DrawPlacedBackground(TCanvas& ACanvas, const TRect& R)
{
    grid::TGridPainter::DrawPlacedPicture(ACanvas, *FBackGround->Bitmap(), {FBackGround->Left(), FBackGround->Top()},
                                          R);
}

void TQuillStringGrid::TileBackground(TCanvas& ACanvas, const TRect& R)
{
    // Tiles of normal cells start at the first normal cell, so that they
    // meet the tiles painted inside the cells.
    TPoint origin{R.Left, R.Top};
    if (FBackGround->Cells() == bcNormal) {
        const TRect first = CellRect(FixedCols(), FixedRows());
        origin = {first.Left, first.Top};
    }
    origin.X += XYOffset().X;
    origin.Y += XYOffset().Y;
    grid::TGridPainter::TilePicture(ACanvas, *FBackGround->Bitmap(), {origin.X - 1, origin.Y - 1}, R);
}
