// What the string grid's painter draws beside a cell's text and graphic:
// the cell's own border lines (and those of grouped rows), and the background picture or gradient
// where no cell covers the client area.
#include "grid/paint/GridPainter.h"

#include <algorithm>
#include <vector>

#include "grid/CellLayout.h"
#include "grid/NodeRows.h"
#include "grid/base/BaseGrid.h"
#include "grid/util/QuillUtilPaint.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "platform/graphics/Canvas.h"
#include "render/StyledFills.h"

namespace grid {

void TGridPainter::DrawCellBorders(TCanvas& ACanvas, int RCol, int ARow, const TRect& ARect)
{
    const TStep taken(*this);
    TCellBorders borders;
    TPen saved;
    saved.Assign(ACanvas.Pen());
    FOwner.GetCellBorder(RCol, ARow, ACanvas.Pen(), borders);
    if (!borders.Empty()) {
        TPen left, top, right, bottom;
        for (TPen* pen : {&left, &top, &right, &bottom}) pen->Assign(ACanvas.Pen());
        FEvents.GetCellBorderPens(RCol, ARow, &left, &top, &right, &bottom);
        const TPen* const pens[4] = {&left, &top, &right, &bottom};
        DrawCellBorders(ACanvas, ARect, borders, pens, FState.Options, FState.GridLineWidth);
    }
    ACanvas.Pen()->Assign(&saved);
}

void TGridPainter::GroupLines(const TGrouping& Grouping, int ACol, int ARow, TPen& Pen, TCellBorders& Borders)
{
    if (ACol <= 0) return;
    if (Grouping.HeaderUnderline() && grid::IsNode(FOwner.Base, ARow)) {
        Borders = TCellBorders{cbBottom};
        Pen.SetColor(Grouping.HeaderLineColor());
        Pen.SetWidth(Grouping.HeaderLineWidth());
    }
    // A group's summary row is one whose first cell is of the summary kind.
    if (Grouping.SummaryLine() && ARow >= 0 && FOwner.GetCellType(0, ARow) == ctSummary) {
        Borders = TCellBorders{cbTop};
        Pen.SetColor(Grouping.SummaryLineColor());
        Pen.SetWidth(Grouping.SummaryLineWidth());
    }
}

void TGridPainter::PaintGridBackground(TCanvas& ACanvas)
{
    const TStep taken(*this);
    TBackGround& background = *FSettings.BackGround;
    const bool gradient = background.Display() == bdGradientHorz || background.Display() == bdGradientVert;
    if (gradient && background.ColorTo() == clNone) return;
    const int lastCol = FLayout.ColCount() - 1, lastRow = FLayout.RowCount() - 1;
    const bool lastColShown = lastCol >= 0 && lastCol < FLayout.LeftCol() + FLayout.VisibleColCount() + 1;
    const bool lastRowShown = lastRow >= 0 && lastRow < FLayout.TopRow() + FLayout.VisibleRowCount() + 1;
    if (!lastColShown && !lastRowShown) return;

    const int clientWidth = FLayout.ClientWidth(), clientHeight = FLayout.ClientHeight();
    TRect painting{0, 0, clientWidth, clientHeight};
    if (FState.SearchFooterVisible) painting.Bottom -= 32;
    // The strip after the last column (right of it, or left in a right-to-left
    // grid) and the one below the last row.
    std::vector<TRect> strips;
    if (lastColShown) {
        const TRect last = FLayout.LayoutRect(FLayout.CellRect(lastCol, std::min(FLayout.TopRow(), lastRow)));
        const int right = last.Right + FLayout.GridLineWidth();
        if (right > 0 && right < clientWidth)
            strips.push_back(FLayout.LayoutRect({right, 0, clientWidth, clientHeight}));
    }
    if (lastRowShown) {
        const int bottom = FLayout.CellRect(std::min(FLayout.LeftCol(), lastCol), lastRow).Bottom + FLayout.GridLineWidth();
        if (bottom > 0 && bottom < clientHeight) strips.push_back({0, bottom, clientWidth, clientHeight});
    }
    for (const TRect& strip : strips) {
        TCanvasClip clip(ACanvas, strip);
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

void TGridPainter::DrawPlacedBackground(TCanvas& ACanvas, const TRect& R)
{
    const TStep taken(*this);
    TBackGround& background = *FSettings.BackGround;
    DrawPlacedPicture(ACanvas, *background.Bitmap(), {background.Left(), background.Top()}, R);
}

void TGridPainter::TileBackground(TCanvas& ACanvas, const TRect& R)
{
    const TStep taken(*this);
    TBackGround& background = *FSettings.BackGround;
    // Tiles of normal cells start at the first normal cell, so that they
    // meet the tiles painted inside the cells.
    TPoint origin{R.Left, R.Top};
    if (background.Cells() == bcNormal) {
        const TRect first = FLayout.CellRect(FState.FixedCols, FState.FixedRows);
        origin = {first.Left, first.Top};
    }
    origin.X += FSettings.XYOffset.X;
    origin.Y += FSettings.XYOffset.Y;
    TilePicture(ACanvas, *background.Bitmap(), {origin.X - 1, origin.Y - 1}, R);
}

} // namespace grid
