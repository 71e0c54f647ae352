// What lies at a point of an HTML cell, or where one of its form controls
// lies: the cell's text laid out again as it is drawn, on a scratch canvas.
#include "grid/paint/GridPainter.h"
#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "render/HTMLRenderer.h"

namespace grid {

bool TGridPainter::HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Result)
{
    const TStep taken(*this);
    THTMLRenderParams params;
    params.XPos = X;
    params.YPos = Y;
    // The text as it is drawn.
    return HitTestHTMLText(ACol, ARow, FOwner.Base.GetCellEx(FLayout.RealColIndex(ACol), ARow), params, Result);
}

bool TGridPainter::HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                                   THTMLRenderResult& Result)
{
    const TStep taken(*this);
    TRect r = CellTextRect(ACol, ARow, FLayout.CellRect(ACol, ARow));
    // As the text is drawn: one pixel further left.
    --r.Left;
    TBitmap probe(1, 1);
    TCanvas& canvas = *probe.Canvas();
    canvas.Font()->Assign(FState.Font);
    Params.HitTest = true;
    Params.LinkColor = FSettings.URLColor;
    Params.WordWrap = FState.WordWrap;
    return RenderHTMLText(&canvas, Text, r, Params, Result);
}

} // namespace grid
