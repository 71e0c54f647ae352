// The room a cell's graphic takes, as its kind measures it: on screen beside or
// over the cell's text, and for printing and export at a scale; and the width
// of the text beside it.
#include "grid/paint/GraphicMeasure.h"

#include "grid/CellLayout.h"
#include "grid/model/CellGraphic.h"
#include "grid/paint/PaintOwner.h"
#include "grid/paint/PaintSettings.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "render/HTMLRenderer.h"

namespace grid {

TKindMeasure TGraphicMeasure::Measured(const TCellGraphic& Graphic, int ACol, int ARow)
{
    return {FOwner, Graphic, ACol, ARow, FSettings.XYOffset};
}

// The kind answers its natural size first; a full alignment then replaces that side with the
// cell's.
TPoint TGraphicMeasure::GraphicSize(const TCellGraphic* g, int ACol, int ARow)
{
    if (!g || g->CellType() == ctEmpty) return {0, 0};
    bool keepsWidth = false;
    TPoint size = CellKind(g->CellType()).Size(Measured(*g, ACol, ARow), keepsWidth);
    // A 16 x 16 graphic with only vaFull, in a cell 64 wide and 20 high, comes out as 16 x 20.
    if (g->CellVAlign() == vaFull || (g->CellHAlign() == haFull && !keepsWidth)) {
        // ACol is a real column while CellRect takes a display column, hence the conversion.
        const TRect r = FOwner.Layout.CellRect(FOwner.Layout.DisplColIndex(ACol), ARow);
        if (g->CellVAlign() == vaFull) size.Y = r.Height();
        if (g->CellHAlign() == haFull) size.X = r.Width();
    }
    return size;
}

TPoint TGraphicMeasure::GraphicExtent(const TCellGraphic* g, int ACol, int ARow, int CellWidth, int CellHeight,
                                      double Scale)
{
    if (!g || g->CellType() == ctEmpty) return {0, 0};
    return CellKind(g->CellType()).Extent(Measured(*g, ACol, ARow), CellWidth, CellHeight, Scale);
}

// Unlike GraphicSize, this does not stretch to the cell for full alignments; CellGraphicPlace does
// that when it places the graphic. Callers set HAlign and VAlign beforehand, since a null graphic
// leaves them untouched.
TCellGraphic* TGraphicMeasure::GraphicLayout(TCellGraphic* g, int ACol, int ARow, int& Width, int& Height,
                                             bool& TextVisible, TCellHAlign& HAlign, TCellVAlign& VAlign)
{
    Width = Height = 0;
    TextVisible = true;
    if (!g) return nullptr;
    HAlign = g->CellHAlign();
    VAlign = g->CellVAlign();
    const TPoint size = CellKind(g->CellType()).Layout(Measured(*g, ACol, ARow));
    Width = size.X;
    Height = size.Y;
    TextVisible = KindTraits(g->CellType()).TextVisible;
    return g;
}

// Measures in whatever font the canvas holds, so the caller selects the cell's font first, as
// CellButtonRect does. WW matters only for HTML text.
int TGraphicMeasure::TextWidth(TCanvas& ACanvas, int ACol, int ARow, bool WW)
{
    const std::string text = FOwner.FormattedCell(ACol, ARow);
    if (text.empty()) return 0;
    if (ClassifyCellText(text, true) == grid::ctkHTML) {
        THTMLRenderParams params;
        params.MeasureOnly = true;
        params.WordWrap = WW;
        params.Images = FOwner.CellImageList(ACol, ARow);
        THTMLRenderResult result;
        // The cell's rectangle gives the renderer the bounds to lay the text out in.
        const TRect cell = FOwner.Layout.CellRect(FOwner.Layout.DisplColIndex(ACol), ARow);
        RenderHTMLText(&ACanvas, text, cell, params, result);
        return result.Width + 2;
    }
    // Only the first line counts: "Total\nNet amount" measures as "Total", and a text that starts
    // with a line break gives just the 2 pixels added.
    const std::size_t end = text.find_first_of("\r\n");
    return ACanvas.TextWidth(end == std::string::npos ? text : text.substr(0, end)) + 2;
}

} // namespace grid
