// What the families of kinds share: where a graphic lies against its text,
// and drawing screen-sized things on a page.
#pragma once

#include <cmath>
#include <functional>

#include "grid/model/CellGraphic.h"
#include "grid/paint/kinds/CellKind.h"

class TBitmap;
class TCanvas;

namespace grid::kinds {

inline int Round(double Value) { return static_cast<int>(std::lround(Value)); }

// A graphic beside its text, or above or below it.
inline bool BesideText(const TCellGraphic& G)
{
    return G.CellHAlign() == haBeforeText || G.CellHAlign() == haAfterText;
}
inline bool OverText(const TCellGraphic& G) { return G.CellVAlign() == vaUnderText || G.CellVAlign() == vaAboveText; }

// The kind's box on a page in device pixels, and its size in screen pixels.
TRect DeviceBox(const TKindPaint& P);
TPoint ScreenPixels(const TKindPaint& P);

// A bitmap stretched into R on the canvas (device units).
void StretchBitmapToCanvas(TCanvas& Canvas, const TRect& R, TBitmap& Bitmap);
// Paints Width x Height pixels on a bitmap filled with Background and
// stretches it into R (device units).
void StretchPainted(TCanvas& Canvas, const TRect& R, int Width, int Height, TColor Background,
                    const std::function<void(TCanvas&)>& Paint);
// Draws Width x Height screen pixels of Paint into R (device units) as shapes scaled
// to fit: controls drawn at their screen size keep their look at the page's resolution.
void StretchDrawn(TCanvas& Canvas, const TRect& R, int Width, int Height,
                  const std::function<void(TCanvas&)>& Paint);

} // namespace grid::kinds
