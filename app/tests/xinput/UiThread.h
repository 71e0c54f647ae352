// Questions from the driver's thread answered on the program's own thread:
// where a control is on the screen, what a window shows. Input never goes this
// way; it comes from the X server.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "platform/ui/Backend.h"
#include "platform/ui/Timer.h"

namespace xinput {

class TUiThread {
public:
    // Made on the program's thread, before its message loop runs.
    TUiThread() : FTimer(nullptr)
    {
        FTimer.SetInterval(10);
        FTimer.OnTimer = [this](TObject*) { RunPending(); };
    }

    // Runs ask on the program's thread and returns its answer; throws when the
    // program does not get to it in time (it is stuck in a loop of its own) or
    // its loop has ended.
    template <class F>
    auto Ask(F ask) -> std::invoke_result_t<F>
    {
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(ask));
        std::future<R> answer = task->get_future();
        if (!Answered(answer, [task] { (*task)(); }))
            throw std::runtime_error(FLoopEnded ? "the program's loop has ended"
                                                : "the program did not answer for 15 seconds");
        return answer.get();
    }

    // Returns once the program's thread has handled the events that had reached
    // it: a question answered there twice over, for the first answer may come in
    // a pass of its loop that was under way when they came. A program whose loop
    // has ended, or that does not answer (the checks that follow say what is
    // wrong), lets it return too.
    void CatchUp()
    {
        for (int pass = 0; pass < 2; ++pass) {
            auto done = std::make_shared<std::promise<void>>();
            std::future<void> handled = done->get_future();
            if (!Answered(handled, [done] { done->set_value(); })) return;
        }
    }

    // Called on the program's thread once its loop has returned: no question
    // waits for it any longer.
    void LoopEnded() { FLoopEnded = true; }

private:
    void RunPending()
    {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(FMutex);
            now.swap(FPending);
        }
        for (auto& f : now) f();
    }

    // Queues run for the program's thread and waits up to 15 seconds for answer;
    // false when it does not come or the loop ends first.
    template <class R>
    bool Answered(std::future<R>& answer, std::function<void()> run)
    {
        {
            std::lock_guard lock(FMutex);
            FPending.push_back(std::move(run));
        }
        ui::Backend().Wake();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            if (FLoopEnded || std::chrono::steady_clock::now() > deadline) return false;
        return true;
    }

    TTimer FTimer;
    std::mutex FMutex;
    std::deque<std::function<void()>> FPending;
    std::atomic<bool> FLoopEnded = false;
};

} // namespace xinput
