/*
 * Keeps extended window styles in one map keyed by handle, which reading, writing and forgetting
 * share. A handle that FindControl does not know reads 0 and stores nothing.
 */
#include "platform/ui/WindowLongs.h"

#include <unordered_map>

#include "platform/ui/LayeredHost.h"
#include "platform/ui/WinControl.h"

namespace {

std::unordered_map<HWND, std::int32_t>& ExStyles()
{
    static std::unordered_map<HWND, std::int32_t> styles;
    return styles;
}

} // namespace

std::int32_t GetWindowLong(HWND Wnd, int Index)
{
    if (Index != GWL_EXSTYLE || !FindControl(Wnd)) return 0;
    const auto found = ExStyles().find(Wnd);
    return found == ExStyles().end() ? 0 : found->second;
}

std::int32_t SetWindowLong(HWND Wnd, int Index, std::int32_t Value)
{
    if (Index != GWL_EXSTYLE || !FindControl(Wnd)) return 0;
    const std::int32_t previous = GetWindowLong(Wnd, Index);
    ExStyles()[Wnd] = Value;
    // The XOR leaves the bits that changed: 0 to 0x20 updates the mouse handling, 0x20 to 0x21
    // does not.
    if ((previous ^ Value) & WS_EX_TRANSPARENT) ui::ApplyMouseTransparency(Wnd, Value & WS_EX_TRANSPARENT);
    return previous;
}

namespace ui {

void ForgetWindowLongs(HWND Wnd) { ExStyles().erase(Wnd); }

} // namespace ui
