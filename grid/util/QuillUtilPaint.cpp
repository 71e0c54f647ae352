// Transparent bitmaps, the drop arrow and the layered-window calls.
#include "grid/util/QuillUtilPaint.h"

#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "render/StyledFills.h"

#include <array>

// Recolours bitmaps, draws a small arrow and passes layered-window calls on to the platform. A
// named resource is loaded into a local bitmap and then takes the same path as a caller's bitmap:
// pixels are replaced in a copy, which is then drawn, so the source keeps its own colours. An
// empty bitmap draws nothing.
void DrawBitmapTransparent(TCanvas& Canvas, const TBitmap& Bitmap, TColor BackgroundColor, const TRect& R)
{
    if (Bitmap.Empty())
        return;
    TBitmap copy;
    copy.Assign(&Bitmap);
    copy.SetPixelFormat(pf24bit);
    // Held by value, because the loop overwrites this very pixel first; a reference would then
    // compare the rest with the background colour.
    const TRGBQuad key = copy.ScanLine(0)[0];
    const auto background = static_cast<TColorRef>(ColorToRGB(BackgroundColor));
    for (int y = 0; y < copy.Height(); ++y) {
        TRGBQuad* row = copy.ScanLine(y);
        for (int x = 0; x < copy.Width(); ++x) {
            TRGBQuad& p = row[x];
            if (p.rgbRed == key.rgbRed && p.rgbGreen == key.rgbGreen && p.rgbBlue == key.rgbBlue) {
                p.rgbRed = GetRValue(background);
                p.rgbGreen = GetGValue(background);
                p.rgbBlue = GetBValue(background);
            }
        }
    }
    copy.PixelsChanged();
    Canvas.Draw(R.Left, R.Top, &copy);
}

void DrawResourceBitmap(TCanvas& Canvas, TColor BackgroundColor, const TRect& R, std::string_view ResourceName)
{
    TBitmap bitmap;
    bitmap.LoadFromResourceName(HInstance, ResourceName);
    DrawBitmapTransparent(Canvas, bitmap, BackgroundColor, R);
}

void DrawDropArrow(TCanvas& Canvas, int X, int Y, TColor Color)
{
    SetSolidPenAndBrush(Canvas, Color);
    // With X = 10 and Y = 5 the corners are (7, 5), (13, 5) and (10, 8).
    const std::array<TPoint, 3> points{{{X - 3, Y}, {X + 3, Y}, {X, Y + 3}}};
    Canvas.Polygon(points);
}

bool TryUpdateLayeredWindow(HWND Wnd, HDC DestDC, const TPoint* DestPos, const TSize* Size, HDC SourceDC,
    const TPoint* SourcePos, TColorRef Key, const BLENDFUNCTION* Blend, unsigned Flags)
{
    return UpdateLayeredWindow(Wnd, DestDC, DestPos, Size, SourceDC, SourcePos, Key, Blend, Flags);
}

bool TrySetLayeredWindowAttributes(HWND Wnd, TColorRef Key, std::uint8_t Alpha, unsigned Flags)
{
    return SetLayeredWindowAttributes(Wnd, Key, Alpha, Flags);
}
