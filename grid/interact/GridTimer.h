// The string grid's own timer: it ticks every half second from the first
// need (search as you type, hover, blinking text) until none is left.
#pragma once

#include <cstdint>

namespace grid {

constexpr std::uintptr_t GridTimerId = 111;
constexpr unsigned GridTimerInterval = 500;

} // namespace grid
