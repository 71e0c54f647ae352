#include "grid/util/CellMirror.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

namespace grid {

TCellMirror::TCellMirror(TCanvas& Canvas, const TRect& Cell, bool Active)
    : FCanvas(Canvas), FSaved(Active ? SaveDC(Canvas.Handle()) : 0)
{
    if (!FSaved) return;
    HDC dc = Canvas.Handle();
    TPoint viewport, window;
    (void)GetViewportOrgEx(dc, viewport);
    (void)GetWindowOrgEx(dc, window);
    const int offset = viewport.X - window.X;
    (void)SetLayout(dc, LAYOUT_RTL);
    // A mirrored context maps x to width - (offset' + x); the cell's mirror
    // maps it to offset + Left + Right - x.
    (void)OffsetViewportOrgEx(dc, GetDeviceCaps(dc, HORZRES) - 2 * offset - (Cell.Left + Cell.Right), 0);
}

TCellMirror::~TCellMirror()
{
    if (!FSaved) return;
    RestoreDC(FCanvas.Handle(), FSaved);
    FCanvas.Refresh();
}

} // namespace grid
