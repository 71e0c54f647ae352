// The thread class: runs Execute on its own thread and frees itself when asked.
#include "platform/classes/Thread.h"

TThread::~TThread()
{
    Terminate();
    WaitFor();
}

void TThread::Start()
{
    if (FStarted) return;
    FStarted = true;
    if (FFreeOnTerminate) {
        std::thread([this] { Run(); }).detach();
        return;
    }
    FThread = std::thread([this] { Run(); });
}

void TThread::Run()
{
    // An exception ends the thread, never the program.
    try {
        Execute();
    } catch (...) {
    }
    FFinished = true;
    if (FFreeOnTerminate) delete this;
}

void TThread::WaitFor()
{
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
}
