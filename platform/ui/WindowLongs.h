// A window's extended style, read and written by handle. WS_EX_TRANSPARENT
// makes a window (a control or a form's own window) let the mouse through to
// what lies under it.
#pragma once

#include <cstdint>

#include "platform/ui/Messages.h"

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr std::uint32_t WS_EX_TRANSPARENT = 0x20;

// Only GWL_EXSTYLE is kept; other indexes read 0 and write nothing. Both
// return the previous (or current) value; 0 for a handle no window has.
std::int32_t GetWindowLong(HWND Wnd, int Index);
std::int32_t SetWindowLong(HWND Wnd, int Index, std::int32_t Value);

namespace ui {

// A window that went away forgets its style.
void ForgetWindowLongs(HWND Wnd);

} // namespace ui
