// Painting: the cells in view, scrolling cells first and the fixed cells over
// them, each region clipped to its part of the client area.
#include "platform/ui/grids/Grids.h"

#include <algorithm>

#include "platform/graphics/DeviceContext.h"
#include "platform/ui/grids/InplaceEdit.h"

namespace {

// Paints the area past the last cell, then hands up to four regions to PaintCells: scrolling
// cells, fixed rows, fixed columns and their common corner. Positions are worked out left to right
// and mirrored through LayoutRect just before drawing. PaintCells draws a cell's lines, its
// background, whatever HandleDrawCell adds, and last the focus rectangle.
constexpr TColor GridLineColor = clSilver;
constexpr TColor FixedLineColor = clBlack;

} // namespace

void TCustomGrid::Paint()
{
    TCanvas& canvas = *Canvas();
    const int width = ClientWidth(), height = ClientHeight();
    // The offset of the first scrolling column is the width of the fixed ones with their lines:
    // two of 64 with a line of 1 give 130. Capping it at the client width leaves the scrolling
    // region empty when the fixed cells fill the window.
    const int fixedW = std::min<int>(static_cast<int>(FCols.Offset(FFixedCols)), width);
    const int fixedH = std::min<int>(static_cast<int>(FRows.Offset(FFixedRows)), height);
    const TGridDrawInfo info = CalcDrawInfo();

    // The area past the last cell takes the grid's colour.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    if (info.Horz.GridBoundary < width) canvas.FillRect(LayoutRect({info.Horz.GridBoundary, 0, width, height}));
    if (info.Vert.GridBoundary < height) canvas.FillRect({0, info.Vert.GridBoundary, width, height});

    const int lastCol = ColCount() - 1, lastRow = RowCount() - 1;
    PaintCells(canvas, LeftCol(), lastCol, TopRow(), lastRow, fixedW, fixedH, {fixedW, fixedH, width, height});
    // Fixed rows start at row 0 but at LeftCol across, so they scroll sideways with the cells
    // below them.
    if (FFixedRows > 0) PaintCells(canvas, LeftCol(), lastCol, 0, FFixedRows - 1, fixedW, 0, {fixedW, 0, width, fixedH});
    if (FFixedCols > 0) PaintCells(canvas, 0, FFixedCols - 1, TopRow(), lastRow, 0, fixedH, {0, fixedH, fixedW, height});
    if (FFixedCols > 0 && FFixedRows > 0)
        PaintCells(canvas, 0, FFixedCols - 1, 0, FFixedRows - 1, 0, 0, {0, 0, fixedW, fixedH});
}

// Paints the block of cells whose first cell's top-left corner is at
// (XStart, YStart), stopping at the clip's far edges; all in the left-to-right
// layout, each rectangle mirrored onto the client area of a right-to-left grid.
void TCustomGrid::PaintCells(TCanvas& ACanvas, int FirstCol, int LastCol, int FirstRow, int LastRow, int XStart,
                             int YStart, const TRect& Clip)
{
    if (Clip.IsEmpty()) return;
    HDC dc = ACanvas.Handle();
    // IntersectClipRect can only narrow the clip, so it must be undone by RestoreDC before the
    // next region is painted.
    int saved = SaveDC(dc);
    const TRect clip = LayoutRect(Clip);
    IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    auto fill = [&](const TRect& R) { ACanvas.FillRect(LayoutRect(R)); };

    const int line = GridLineWidth();
    const TGridRect sel = Selection();
    const bool focused = IsActiveControl();
    const bool editorShown = FInplaceEdit && FInplaceEdit->Visible();
    int y = YStart;
    for (int r = FirstRow; r <= LastRow && y < Clip.Bottom; ++r) {
        const int h = FRows.Size(r);
        // A negative size means hidden, so y does not advance, not even by the line. A size of 0
        // still takes the line's width.
        if (h < 0) continue;
        int x = XStart;
        for (int c = FirstCol; c <= LastCol && x < Clip.Right; ++c) {
            const int w = FCols.Size(c);
            if (w < 0) continue;
            const TRect cell = LayoutRect({x, y, x + w, y + h});
            const bool fixed = c < FFixedCols || r < FFixedRows;
            TGridDrawState state;
            if (fixed) {
                state.Include(gdFixed);
            } else {
                const bool current = c == FView.Current.X && r == FView.Current.Y;
                if (current && focused) state.Include(gdFocused);
                // The current cell is left out of the highlight so that it stands apart in a
                // range, unless goDrawFocusSelected or goRowSelect asks for it.
                if (sel.Contains(c, r) &&
                    (!current || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect)))
                    state.Include(gdSelected);
            }
            if (line > 0) {
                const bool vert = FOptions.Contains(fixed ? goFixedVertLine : goVertLine);
                const bool horz = FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine);
                ACanvas.Brush()->SetStyle(bsSolid);
                ACanvas.Brush()->SetColor(vert || horz ? (fixed ? FixedLineColor : GridLineColor) : Color());
                // The vertical strip and the horizontal one both take in the corner square where
                // the lines meet.
                fill({x + w, y, x + w + line, y + h + line});
                fill({x, y + h, x + w + line, y + h + line});
                if (!vert || !horz) {
                    ACanvas.Brush()->SetColor(Color());
                    // The unwanted line is painted over only as far as the corner, so the other
                    // line runs on unbroken. For a 64 by 20 cell at the origin with a line of 1,
                    // this clears x 64 from y 0 to 19 and leaves the pixel at (64, 20).
                    if (!vert) fill({x + w, y, x + w + line, y + h});
                    if (!horz) fill({x, y + h, x + w, y + h + line});
                }
            }
            if (FDefaultDrawing) {
                ACanvas.Brush()->SetStyle(bsSolid);
                // The font is set anew for each cell, because a selected cell before it changed
                // the colour.
                ACanvas.Font()->Assign(&Font());
                if (state.Contains(gdFixed)) {
                    ACanvas.Brush()->SetColor(FFixedColor);
                } else if (state.Contains(gdSelected)) {
                    ACanvas.Brush()->SetColor(clHighlight);
                    ACanvas.Font()->SetColor(clHighlightText);
                } else {
                    ACanvas.Brush()->SetColor(Color());
                }
                // This rectangle is already mirrored, so it bypasses the fill helper, which would
                // mirror it a second time.
                ACanvas.FillRect(cell);
            }
            HandleDrawCell(c, r, cell, state);
            if (FDefaultDrawing && state.Contains(gdFocused) && !editorShown && !FOptions.Contains(goRowSelect))
                ACanvas.DrawFocusRect(cell);
            x += w + line;
        }
        y += h + line;
    }
    RestoreDC(dc, saved);
}
