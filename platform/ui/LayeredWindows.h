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
// LWA_COLORKEY: Key is recorded; the host shows no colour as clear, so
// pixels of that colour stay visible. False when Wnd is not a form's window
// (a control inside a form cannot be layered) or when the form has no host window.
bool SetLayeredWindowAttributes(HWND Wnd, TColorRef Key, std::uint8_t Alpha, unsigned Flags);
// What SetLayeredWindowAttributes last gave the window; False when it never
// did or Wnd is not a form's window. Each pointer may be null.
bool GetLayeredWindowAttributes(HWND Wnd, TColorRef* Key, std::uint8_t* Alpha, unsigned* Flags);
// Moves the form's window to DestPos (screen), sizes it to Size, copies its
// picture from SourceDC at SourcePos (Size wide and high) and, with
// ULW_ALPHA, gives it Blend's constant opacity. Null arguments leave their
// part as it is. A per-pixel alpha in the source is not shown: the window's
// picture is opaque. DestDC is not used. False when Wnd is not a form's window.
bool UpdateLayeredWindow(HWND Wnd, HDC DestDC, const TPoint* DestPos, const TSize* Size, HDC SourceDC,
                         const TPoint* SourcePos, TColorRef Key, const BLENDFUNCTION* Blend, unsigned Flags);
