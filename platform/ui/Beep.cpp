/*
 * Counts each warning beep and calls the installed sound, if there is one; all functions here
 * share one counter.
 */
#include "platform/ui/Beep.h"

#include <utility>

namespace {

int Beeps = 0;
std::function<void()>& Sound()
{
    static std::function<void()> sound;
    return sound;
}

} // namespace

void MessageBeep(unsigned)
{
    ++Beeps;
    if (Sound()) Sound()();
}

namespace ui {

int BeepCount() noexcept { return Beeps; }

void SetBeepSound(std::function<void()> Value) { Sound() = std::move(Value); }

} // namespace ui
