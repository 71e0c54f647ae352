// Inside the graphics library: the one Pango context every text layout is made in.
#pragma once

struct _PangoContext;

namespace graphics {

constexpr double ScreenDpi = 96.0;

_PangoContext* SharedTextContext();
// The context of text on pages without pixels of their own (PDF and recorded pages):
// the same fonts, placed without hinting.
_PangoContext* PageTextContext();

} // namespace graphics
