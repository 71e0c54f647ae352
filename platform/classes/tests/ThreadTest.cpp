// The thread class: Execute runs once on another thread, Terminate is seen,
// exceptions stay inside, and a self-freeing thread frees itself.
#include "platform/classes/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace {

class TCountingThread : public TThread {
public:
    explicit TCountingThread(std::atomic<int>& Runs, bool Throw = false) : FRuns(Runs), FThrow(Throw) {}
    ~TCountingThread() override { WaitFor(); }
    std::thread::id RanOn;

protected:
    void Execute() override
    {
        RanOn = std::this_thread::get_id();
        ++FRuns;
        if (FThrow) throw std::runtime_error("ends the thread only");
    }

private:
    std::atomic<int>& FRuns;
    bool FThrow;
};

// Spins until told to end.
class TLoopingThread : public TThread {
public:
    ~TLoopingThread() override
    {
        Terminate();
        WaitFor();
    }
    std::atomic<int> Laps{0};

protected:
    void Execute() override
    {
        while (!Terminated()) {
            ++Laps;
            std::this_thread::yield();
        }
    }
};

// Tells its test when it is being freed.
class TSelfFreeingThread : public TThread {
public:
    TSelfFreeingThread(std::mutex& M, std::condition_variable& C, bool& Freed) : FM(M), FC(C), FFreed(Freed) {}
    ~TSelfFreeingThread() override
    {
        std::lock_guard lock(FM);
        FFreed = true;
        FC.notify_all();
    }

protected:
    void Execute() override {}

private:
    std::mutex& FM;
    std::condition_variable& FC;
    bool& FFreed;
};

} // namespace

TEST(ThreadTest, ExecuteRunsOnceOnAThreadOfItsOwnAndAnExceptionEndsOnlyTheThread)
{
    for (const bool raise : {false, true}) {
        std::atomic<int> runs{0};
        TCountingThread thread(runs, raise);
        EXPECT_FALSE(thread.Finished());
        thread.WaitFor(); // never started: returns at once
        thread.Start();
        thread.Start();
        thread.WaitFor();
        EXPECT_TRUE(thread.Finished());
        EXPECT_EQ(runs, 1);
        EXPECT_NE(thread.RanOn, std::this_thread::get_id());
    }
}

TEST(ThreadTest, TerminateEndsALoopThatWatchesIt)
{
    TLoopingThread thread;
    thread.Start();
    while (thread.Laps == 0) std::this_thread::yield();
    thread.Terminate();
    thread.WaitFor();
    EXPECT_TRUE(thread.Terminated());
    EXPECT_TRUE(thread.Finished());
}

TEST(ThreadTest, AThreadThatFreesItselfIsGoneAfterExecute)
{
    // Outlive the test: the thread may still be leaving its destructor.
    static std::mutex m;
    static std::condition_variable c;
    static bool freed = false;
    auto* thread = new TSelfFreeingThread(m, c, freed);
    thread->SetFreeOnTerminate(true);
    thread->Start();
    std::unique_lock lock(m);
    c.wait(lock, [&] { return freed; });
    EXPECT_TRUE(freed);
}
