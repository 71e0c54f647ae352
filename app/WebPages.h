// Web pages the program shows in the user's browser.
#pragma once

#include <string>

namespace app {

// Opens Address in the desktop's browser; when none can be started, a
// message names What and the address, so the user can open it by hand.
// True when a browser was started.
bool ShowWebPage(const std::string& Address, const std::string& What);

} // namespace app
