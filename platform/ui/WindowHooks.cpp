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

// Newest first, as the chain runs. Windows can outlive the chain: objects of
// static storage (a program's last window) are destroyed after the thread's
// own, so once the chain is gone it answers as an empty one.
thread_local bool ChainGone = false;
struct THookChain {
    std::vector<THook> Hooks;
    ~THookChain() { ChainGone = true; }
};
thread_local THookChain Chain;
thread_local HHOOK NextId = 0;

std::vector<THook>* Hooks() { return ChainGone ? nullptr : &Chain.Hooks; }

unsigned ThisThreadId() { return static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())); }

} // namespace

unsigned GetCurrentThreadId() { return ThisThreadId(); }

HHOOK SetWindowsHookEx(int IdHook, HOOKPROC Proc, std::uintptr_t, unsigned ThreadId)
{
    if (IdHook != WH_CALLWNDPROC || !Proc || ThreadId != ThisThreadId()) return 0;
    std::vector<THook>* hooks = Hooks();
    if (!hooks) return 0;
    const HHOOK id = ++NextId;
    hooks->insert(hooks->begin(), {id, Proc});
    return id;
}

bool UnhookWindowsHookEx(HHOOK Hook)
{
    std::vector<THook>* hooks = Hooks();
    if (!hooks) return false;
    const auto found = std::find_if(hooks->begin(), hooks->end(), [Hook](const THook& h) { return h.Id == Hook; });
    if (found == hooks->end()) return false;
    hooks->erase(found);
    return true;
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam)
{
    std::vector<THook>* hooks = Hooks();
    if (!hooks) return 0;
    auto found = std::find_if(hooks->begin(), hooks->end(), [Hook](const THook& h) { return h.Id == Hook; });
    if (found == hooks->end() || ++found == hooks->end()) return 0;
    return found->Proc(Code, WParam, LParam);
}

namespace ui {

bool HasCallWndProcHooks() noexcept
{
    const std::vector<THook>* hooks = Hooks();
    return hooks && !hooks->empty();
}

void RunCallWndProcHooks(HWND Wnd, unsigned Msg, WPARAM WParam, LPARAM LParam)
{
    if (!HasCallWndProcHooks()) return;
    CWPSTRUCT info{LParam, WParam, Msg, Wnd};
    // The newest hook runs first and passes the message on with CallNextHookEx.
    Hooks()->front().Proc(0, 0, reinterpret_cast<LPARAM>(&info));
}

} // namespace ui
