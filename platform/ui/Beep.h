// The system's short warning sound, as a refused key gets it.
#pragma once

#include <functional>

// Sounds the warning (Type 0: the default sound). Without a display nothing
// is heard; the count still grows, so callers can be checked headless.
void MessageBeep(unsigned Type);

namespace ui {

// How many beeps were asked for since the process started.
int BeepCount() noexcept;
// The backend that can sound one installs how.
void SetBeepSound(std::function<void()> Sound);

} // namespace ui
