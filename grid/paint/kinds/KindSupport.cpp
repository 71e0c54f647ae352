// Drawing screen-sized things on a page: painted on a bitmap and stretched,
// or recorded as shapes and scaled into their box.
#include "grid/paint/kinds/KindSupport.h"

#include "grid/paint/PageCanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/ScopeExit.h"

namespace grid::kinds {

// Brings pixel-sized drawing onto a page whose boxes are in logical units. A caller gets its
// target from DeviceBox, and the two functions that take a Paint callback let it draw from (0, 0)
// in Width x Height pixels before fitting the result into that target.
TRect DeviceBox(const TKindPaint& P) { return P.Page.LPtoDP(P.Box); }

TPoint ScreenPixels(const TKindPaint& P)
{
    // Top minus Bottom, since a page box has the larger y at its top.
    return {Round((P.Box.Right - P.Box.Left) / P.ResFactor), Round((P.Box.Top - P.Box.Bottom) / P.ResFactor)};
}

void StretchBitmapToCanvas(TCanvas& Canvas, const TRect& R, TBitmap& Bitmap)
{
    if (Bitmap.Width() <= 0 || Bitmap.Height() <= 0) return;
    StretchBlt(Canvas.Handle(), R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, Bitmap.Canvas()->Handle(), 0, 0,
               Bitmap.Width(), Bitmap.Height(), SRCCOPY);
}

void StretchPainted(TCanvas& Canvas, const TRect& R, int Width, int Height, TColor Background,
                    const std::function<void(TCanvas&)>& Paint)
{
    if (Width <= 0 || Height <= 0) return;
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    TCanvas& c = *bitmap.Canvas();
    // SRCCOPY later copies every pixel, so the ground is filled first; whatever Paint leaves bare
    // shows Background on the page.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Background);
    c.FillRect({0, 0, Width, Height});
    Paint(c);
    StretchBitmapToCanvas(Canvas, R, bitmap);
}

void StretchDrawn(TCanvas& Canvas, const TRect& R, int Width, int Height, const std::function<void(TCanvas&)>& Paint)
{
    if (Width <= 0 || Height <= 0) return;
    HDC recording = CreateRecordingDC(Width, Height, ScreenPixelsPerInch);
    if (!recording) return;
    // Declared before the canvas, so the recording is deleted after the canvas is gone, also when
    // Paint throws.
    const auto free = rtl::ScopeExit([recording] { DeleteDC(recording); });
    TCanvas shapes;
    shapes.SetHandle(recording);
    Paint(shapes);
    shapes.SetHandle(nullptr);
    PaintRecording(Canvas.Handle(), R, recording);
}

} // namespace grid::kinds
