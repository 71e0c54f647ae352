// Painting a control, with its frame and its children, into any device
// context: a picture of the control as its form would show it.
#pragma once

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Types.h"

class TControl;

namespace ui {

// Paints Control's whole window (frame, client area and children) with its
// top-left corner at Origin of DC.
void PaintControlTo(TControl& Control, HDC DC, TPoint Origin);

} // namespace ui
