// The frame of a popup window. The desktop frames no popup, so a popup that may
// be sized by the user gets a thin edge of our own: the host draws it around the
// area it shows and sizes the window when the edge is dragged.
#pragma once

namespace ui {

// Width of the sizing edge on every side, in pixels.
inline constexpr int PopupSizingEdge = 4;

} // namespace ui
