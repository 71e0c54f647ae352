// A desktop program's first step: its display, or a plain word why there is none.
#pragma once

#include <string_view>

namespace ui {

// Opens the display the program's windows go to. Without one (DISPLAY unset,
// or a display that cannot be opened) it says so on standard error, naming
// Program, and answers false: the program should end rather than run unseen.
// VISTRA_BACKEND, when set, chooses the backend as always.
bool OpenDisplayOrSay(std::string_view Program);

} // namespace ui
