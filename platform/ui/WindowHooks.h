// Thread hooks that see every message sent to a window procedure of the
// thread (the call-window-procedure kind), chained newest first.
#pragma once

#include <cstdint>

#include "platform/ui/Messages.h"

inline constexpr int WH_CALLWNDPROC = 4;
// Sent before a window moves or sizes; hooks see it with WM_WINDOWPOSCHANGED.
inline constexpr unsigned WM_WINDOWPOSCHANGING = 0x0046;

// What a call-window-procedure hook receives in LParam.
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    unsigned message;
    HWND hwnd;
};

using HHOOK = std::uintptr_t;
using HOOKPROC = LRESULT (*)(int Code, WPARAM WParam, LPARAM LParam);

// Installs Proc for the thread (the only kind of hook there is); 0 for any
// other kind, a null procedure or another thread.
HHOOK SetWindowsHookEx(int IdHook, HOOKPROC Proc, std::uintptr_t Module, unsigned ThreadId);
bool UnhookWindowsHookEx(HHOOK Hook);
// Passes the message on to the hook installed before Hook; 0 at the end of the chain.
LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam);
unsigned GetCurrentThreadId();

namespace ui {

// Runs the thread's hooks for a message about to reach a window procedure.
void RunCallWndProcHooks(HWND Wnd, unsigned Msg, WPARAM WParam, LPARAM LParam);
bool HasCallWndProcHooks() noexcept;

} // namespace ui
