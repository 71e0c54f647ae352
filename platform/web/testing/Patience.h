// How long a test of the browser waits for what it expects.
#pragma once

#include <chrono>

namespace web::testing {

// Generous: beside other work on a loaded machine the browser's own processes start and answer
// slowly, and a page that loads in a second alone can take many. Every wait returns as soon as
// it sees what it waits for, so the patience costs nothing when all is well.
inline constexpr std::chrono::milliseconds Patience{60000};

} // namespace web::testing
