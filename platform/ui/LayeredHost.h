// What a host window does for a layered window beyond a constant opacity: a
// picture with an alpha of its own in every pixel, and letting the mouse
// through to what lies under the window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/Types.h"
#include "platform/ui/Messages.h"

class TBitmap;

namespace ui {

// Host windows that can do more than a constant opacity offer this beside
// TNativeWindow; a host without it shows the picture opaque.
class TLayeredHost {
public:
    virtual ~TLayeredHost() = default;
    // Shows Picture (32-bit, premultiplied alpha, the window's size) as the
    // window's whole content: where its alpha is 0 the window shows nothing
    // and takes no mouse input. Null shows the form's painting again.
    virtual void ShowLayeredPicture(const TBitmap* Picture) = 0;
    // True: pointer input anywhere in the window goes to what lies under it.
    virtual void SetMouseTransparent(bool Value) = 0;
};

// The parts of a picture a layered window shows and takes the mouse in, as
// rectangles: every pixel except those of colour Key (a COLORREF, when given)
// and, when PerPixelAlpha, those whose alpha is 0. Pixels are 32 bits (blue,
// green, red, alpha), Stride bytes a row. Runs of equal extent on
// neighbouring rows make one rectangle.
std::vector<TRect> ShownParts(const std::uint8_t* Pixels, int Stride, int Width, int Height,
                              std::optional<std::uint32_t> Key, bool PerPixelAlpha);

// Where nothing composes windows on the desktop, a pixel cannot show half
// through: every pixel of a premultiplied picture that shows at all (alpha
// above 0) becomes opaque in its own colour. Pixels as for ShownParts.
void MakeShownPixelsOpaque(std::uint8_t* Pixels, int Stride, int Width, int Height);

// A form's window whose WS_EX_TRANSPARENT changed tells its host; nothing
// for other windows (controls inside a form are passed over by the hit test).
void ApplyMouseTransparency(HWND Wnd, bool Transparent);

} // namespace ui
