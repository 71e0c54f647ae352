// A thread of its own that runs one object's Execute.
#pragma once

#include <atomic>
#include <thread>

// Made idle; Start runs Execute on a new thread. Terminate only asks:
// Execute looks at Terminated and ends by itself. With FreeOnTerminate the
// object deletes itself when Execute ends, and nobody may touch it after
// Start. Otherwise the owner deletes it; a derived class whose Execute reads
// its own fields ends the thread in its own destructor (Terminate, whatever
// wakes it, WaitFor), since the base destructor runs after they are gone.
class TThread {
public:
    TThread() = default;
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Runs Execute on a thread of its own; a second call does nothing.
    void Start();
    void Terminate() noexcept { FTerminated = true; }
    bool Terminated() const noexcept { return FTerminated; }
    // True once Execute has returned (or ended by an exception).
    bool Finished() const noexcept { return FFinished; }
    // Waits until Execute has ended; at once when it never started.
    void WaitFor();
    bool FreeOnTerminate() const noexcept { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool Value) noexcept { FFreeOnTerminate = Value; }

protected:
    virtual void Execute() = 0;

private:
    void Run();

    std::thread FThread;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    bool FFreeOnTerminate = false;
    bool FStarted = false;
};
