// The thread's call-window-procedure hooks: a window that outlives the
// thread's own objects (one of static storage, destroyed at exit) finds the
// chain gone and empty instead of reading it after it was freed.
#include "platform/ui/WindowHooks.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

thread_local int HookCalls = 0;
LRESULT CountingHook(int Code, WPARAM WParam, LPARAM LParam)
{
    ++HookCalls;
    return CallNextHookEx(0, Code, WParam, LParam);
}

// Made before the chain, so destroyed after it when the thread ends: it sends
// what a window destroyed late would send.
struct TLateWindow {
    bool* SawHooks = nullptr;
    int* Calls = nullptr;
    ~TLateWindow()
    {
        *SawHooks = ui::HasCallWndProcHooks();
        ui::RunCallWndProcHooks(0, 0x0002, 0, 0);
        *Calls = HookCalls;
        EXPECT_EQ(SetWindowsHookEx(WH_CALLWNDPROC, CountingHook, 0, GetCurrentThreadId()), 0u);
    }
};

} // namespace

TEST(WindowHooks, AWindowDestroyedAfterTheThreadsChainSeesNoHooks)
{
    bool sawHooks = true;
    int calls = -1;
    std::thread([&] {
        thread_local TLateWindow late;
        late.SawHooks = &sawHooks;
        late.Calls = &calls;
        ASSERT_NE(SetWindowsHookEx(WH_CALLWNDPROC, CountingHook, 0, GetCurrentThreadId()), 0u);
        ui::RunCallWndProcHooks(0, 0x0002, 0, 0);
        EXPECT_EQ(HookCalls, 1);
    }).join();
    EXPECT_FALSE(sawHooks);
    EXPECT_EQ(calls, 1) << "no hook ran after the chain was gone";
}
