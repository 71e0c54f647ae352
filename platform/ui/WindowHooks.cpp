// The thread's call-window-procedure hooks: a chain run for every message a
// window procedure is about to receive.
#include "platform/ui/WindowHooks.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace {

struct THook {
    HHOOK Id;
    HOOKPROC Proc;
};

// Newest first, as the chain runs.
thread_local std::vector<THook> Hooks;
thread_local HHOOK NextId = 0;

unsigned ThisThreadId() { return static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())); }

} // namespace

unsigned GetCurrentThreadId() { return ThisThreadId(); }

HHOOK SetWindowsHookEx(int IdHook, HOOKPROC Proc, std::uintptr_t, unsigned ThreadId)
{
    if (IdHook != WH_CALLWNDPROC || !Proc || ThreadId != ThisThreadId()) return 0;
    const HHOOK id = ++NextId;
    Hooks.insert(Hooks.begin(), {id, Proc});
    return id;
}

bool UnhookWindowsHookEx(HHOOK Hook)
{
    const auto found = std::find_if(Hooks.begin(), Hooks.end(), [Hook](const THook& h) { return h.Id == Hook; });
    if (found == Hooks.end()) return false;
    Hooks.erase(found);
    return true;
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam)
{
    auto found = std::find_if(Hooks.begin(), Hooks.end(), [Hook](const THook& h) { return h.Id == Hook; });
    if (found == Hooks.end() || ++found == Hooks.end()) return 0;
    return found->Proc(Code, WParam, LParam);
}

namespace ui {

bool HasCallWndProcHooks() noexcept { return !Hooks.empty(); }

void RunCallWndProcHooks(HWND Wnd, unsigned Msg, WPARAM WParam, LPARAM LParam)
{
    if (Hooks.empty()) return;
    CWPSTRUCT info{LParam, WParam, Msg, Wnd};
    // The newest hook runs first and passes the message on with CallNextHookEx.
    Hooks.front().Proc(0, 0, reinterpret_cast<LPARAM>(&info));
}

} // namespace ui
