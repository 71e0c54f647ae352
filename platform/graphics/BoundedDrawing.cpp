#include "platform/graphics/BoundedDrawing.h"

#include "platform/graphics/Graphic.h"
#include "platform/rtl/ScopeExit.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <string>

namespace graphics {

namespace {

// What the child leaves in the shared mapping, followed by the pixels.
struct TChildResult {
    std::int32_t Drawn;
    std::int32_t OutOfMemory;
    std::int32_t Width;
    std::int32_t Height;
    std::int32_t HasAlpha;
    char Error[512];
};

// The child's result, for the allocation-failure hook below.
TChildResult* gChildResult = nullptr;

// GLib ends the process when an allocation fails; the child notes first that
// it ran out of memory, so the parent tells that from a crash.
void NoteFailedAllocation(const gchar*, GLogLevelFlags, const gchar* Message, gpointer)
{
    if (gChildResult && Message && std::strstr(Message, "failed to allocate")) gChildResult->OutOfMemory = 1;
}

// The address space the process holds, in bytes (0 when unknown).
std::size_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

// Limits the child: its processor time, its address space (what the parent's
// copy holds, and the budget on top), no core file.
void LimitChild(const TDrawingBudget& Budget)
{
    const rlimit cpu{rlim_t(Budget.CpuSeconds), rlim_t(Budget.CpuSeconds) + 1};
    const rlim_t space = AddressSpaceInUse() + Budget.MemoryBytes;
    const rlimit memory{space, space};
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_AS, &memory);
    setrlimit(RLIMIT_CORE, &noCore);
}

// The child's side: draws, leaves the pixels or the error in the mapping, tells
// the parent through the pipe and ends without running the parent's exit work.
[[noreturn]] void RunChild(int Done, const TDrawingBudget& Budget, TChildResult* Result,
                           const std::function<TPixelBuffer()>& Draw)
{
    gChildResult = Result;
    g_log_set_handler("GLib", GLogLevelFlags(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL), NoteFailedAllocation, nullptr);
    LimitChild(Budget);
    try {
        const TPixelBuffer pixels = Draw();
        if (pixels.Width < 0 || pixels.Height < 0 ||
            std::size_t(pixels.Width) * std::size_t(pixels.Height) > Budget.MaxPixels)
            throw EInvalidGraphic("the drawing came back larger than a picture may be");
        Result->Width = pixels.Width;
        Result->Height = pixels.Height;
        Result->HasAlpha = pixels.HasAlpha;
        std::memcpy(Result + 1, pixels.Pixels.data(), pixels.Pixels.size() * sizeof(std::uint32_t));
        Result->Drawn = 1;
    } catch (const std::bad_alloc&) {
        Result->OutOfMemory = 1;
    } catch (const std::exception& e) {
        std::strncpy(Result->Error, e.what(), sizeof Result->Error - 1);
    } catch (...) {
        std::strncpy(Result->Error, "the drawing failed", sizeof Result->Error - 1);
    }
    const char done = 1;
    [[maybe_unused]] const ssize_t written = write(Done, &done, 1);
    _exit(0);
}

enum class TWait { Reported, Ended, TimeUp };

// Waits until the child reports, ends without reporting, or the time is up.
TWait WaitForChild(int Done, std::chrono::milliseconds Limit)
{
    const auto until = std::chrono::steady_clock::now() + Limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return TWait::TimeUp;
        pollfd watch{Done, POLLIN, 0};
        const int ready = poll(&watch, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return TWait::TimeUp;
        char done = 0;
        ssize_t got;
        do got = read(Done, &done, 1);
        while (got < 0 && errno == EINTR);
        return got == 1 ? TWait::Reported : TWait::Ended;
    }
}

} // namespace

TPixelBuffer DrawWithinBudget(const std::string& What, const TDrawingBudget& Budget,
                              const std::function<TPixelBuffer()>& Draw)
{
    // The mapping is shared with the child; pages are only taken as the child writes them.
    const std::size_t mapped = sizeof(TChildResult) + Budget.MaxPixels * sizeof(std::uint32_t);
    void* shared = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw EInvalidGraphic(What + ": no memory to draw the picture in");
    const rtl::ScopeExit unmap([shared, mapped] { munmap(shared, mapped); });
    auto* result = static_cast<TChildResult*>(shared);

    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) throw EInvalidGraphic(What + ": cannot start the drawing");
    const rtl::ScopeExit closeRead([&pipe] { close(pipe[0]); });
    const pid_t child = fork();
    if (child == 0) {
        close(pipe[0]);
        RunChild(pipe[1], Budget, result, Draw);
    }
    close(pipe[1]);
    if (child < 0) throw EInvalidGraphic(What + ": cannot start the drawing");

    // The processor-time limit ends a busy child; the wall-clock limit, a
    // generous multiple, ends one that waits on something that never comes.
    const TWait wait = WaitForChild(pipe[0], std::chrono::seconds(3 * Budget.CpuSeconds + 2));
    if (wait == TWait::TimeUp) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (wait == TWait::TimeUp || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU))
        throw EInvalidGraphic(What + ": drawing the picture took more than its " + std::to_string(Budget.CpuSeconds) +
                              " s and was stopped");
    if (result->OutOfMemory)
        throw EDrawingOutOfMemory(What + ": drawing the picture needed more than its " +
                                  std::to_string(Budget.MemoryBytes >> 20) + " MB of memory and was stopped");
    if (wait == TWait::Ended)
        throw EInvalidGraphic(What + ": the system's converter stopped" +
                              (WIFSIGNALED(status) ? " on signal " + std::to_string(WTERMSIG(status)) : std::string()) +
                              " without drawing the picture");
    if (!result->Drawn) throw EInvalidGraphic(result->Error);
    TPixelBuffer pixels(result->Width, result->Height, result->HasAlpha != 0);
    std::memcpy(pixels.Pixels.data(), result + 1, pixels.Pixels.size() * sizeof(std::uint32_t));
    return pixels;
}

} // namespace graphics
