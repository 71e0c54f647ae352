// Plain drawing routines of the grids: buttons in four looks, cell shapes,
// transparent bitmaps and the layered-window calls. The gradients and the
// styled selection box the drop-down controls share are in render/StyledFills.h.
//
// Every routine draws on the caller's canvas, keeps no state, and leaves the
// canvas's pen, brush and font as its last drawing step set them. A
// rectangle's right and bottom edges are exclusive unless a routine says
// otherwise; clNone marks the absence of a colour.
#pragma once

#include "platform/ui/LayeredWindows.h"

#include "grid/util/GridEnums.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <string_view>

class TBitmap;
class TCanvas;
struct TColorTones;

namespace grid {

// Button states and looks taken by the button routines.
constexpr int kButtonNormal = 0;
constexpr int kButtonHot = 1;
constexpr int kButtonDown = 2;
constexpr int kButtonDisabled = 3;

constexpr int kButtonLookThemed = 0;
constexpr int kButtonLookClassic = 1;
constexpr int kButtonLookFlat = 2;
constexpr int kButtonLookTones = 3;

} // namespace grid

// A drop-down button 17 pixels wide at the right of R.
void DrawComboButton(TCanvas& Canvas, HWND Window, const TRect& R, int Look, int State, const TColorTones& Tones);
// A push button filling R.
void DrawPushButton(TCanvas& Canvas, HWND Window, const TRect& R, int Look, int State, const TColorTones& Tones);
// Up and down buttons 15 pixels wide at the right of R.
void DrawSpinButtons(TCanvas& Canvas, HWND Window, const TRect& R, int Look, int State, const TColorTones& Tones);

// One shape in the box X, Y, Width, Height with PenColor outline and BrushColor fill.
void DrawCellShape(TCanvas& Canvas, int X, int Y, int Width, int Height, TCellShape Shape, TColor BrushColor,
    TColor PenColor);

// Draws the named bitmap resource like DrawBitmapTransparent; raises
// EResNotFound when there is no such resource.
void DrawResourceBitmap(TCanvas& Canvas, TColor BackgroundColor, const TRect& R, std::string_view ResourceName);
// Copies Bitmap in its own size to R's top-left corner, every pixel of the
// colour of its top-left pixel replaced by BackgroundColor.
void DrawBitmapTransparent(TCanvas& Canvas, const TBitmap& Bitmap, TColor BackgroundColor, const TRect& R);

// A small filled triangle pointing down, its top edge from X - 3 to X + 3 at Y.
void DrawDropArrow(TCanvas& Canvas, int X, int Y, TColor Color);

// The window system's layered-window calls, made when the platform has them:
// their own answer, or True when a call is missing (nothing to refuse).
bool TryUpdateLayeredWindow(HWND Wnd, HDC DestDC, const TPoint* DestPos, const TSize* Size, HDC SourceDC,
    const TPoint* SourcePos, TColorRef Key, const BLENDFUNCTION* Blend, unsigned Flags);
bool TrySetLayeredWindowAttributes(HWND Wnd, TColorRef Key, std::uint8_t Alpha, unsigned Flags);
