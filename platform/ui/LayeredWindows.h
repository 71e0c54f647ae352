// Layered windows: a form's window shown with a constant opacity, and a window
// given its position, size, picture and opacity in one call.
#pragma once

#include <cstdint>

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Messages.h"

constexpr unsigned LWA_COLORKEY = 0x1;
constexpr unsigned LWA_ALPHA = 0x2;
constexpr unsigned ULW_COLORKEY = 0x1;
constexpr unsigned ULW_ALPHA = 0x2;
constexpr unsigned ULW_OPAQUE = 0x4;

struct BLENDFUNCTION {
    std::uint8_t BlendOp;
    std::uint8_t BlendFlags;
    std::uint8_t SourceConstantAlpha;
    std::uint8_t AlphaFormat;
};

// LWA_ALPHA: the window shows with opacity Alpha (0 clear, 255 opaque).
// LWA_COLORKEY: pixels of colour Key are neither shown nor hit: the mouse
// goes through them to what lies under the window. Shows the form's own
// painting again after a picture of UpdateLayeredWindow. False when Wnd is not a form's window
// (a control inside a form cannot be layered) or when the form has no host window.
bool SetLayeredWindowAttributes(HWND Wnd, TColorRef Key, std::uint8_t Alpha, unsigned Flags);
// What SetLayeredWindowAttributes last gave the window; False when it never
// did or Wnd is not a form's window. Each pointer may be null.
bool GetLayeredWindowAttributes(HWND Wnd, TColorRef* Key, std::uint8_t* Alpha, unsigned* Flags);
// Moves the form's window to DestPos (screen), sizes it to Size, copies its
// picture from SourceDC at SourcePos (Size wide and high) and, with
// ULW_ALPHA, gives it Blend's constant opacity; with AlphaFormat
// AC_SRC_ALPHA (1) the source's own alpha shows too (pixels of alpha 0 are
// neither shown nor hit) where the host can show it, and the picture is
// opaque elsewhere. ULW_COLORKEY leaves out the pixels of colour Key. Null
// arguments leave their part as it is. DestDC is not used. False when Wnd is
// not a form's window.
bool UpdateLayeredWindow(HWND Wnd, HDC DestDC, const TPoint* DestPos, const TSize* Size, HDC SourceDC,
                         const TPoint* SourcePos, TColorRef Key, const BLENDFUNCTION* Blend, unsigned Flags);
