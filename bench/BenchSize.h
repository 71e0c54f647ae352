// The size of a benchmark's inputs. A developer's run builds them at full size
// for the figures; the smoke runs under CTest only prove that every benchmark
// still works, so they set VISTRA_BENCH_SMALL=1 and get small inputs that take
// seconds to build and measure.
#pragma once

#include <cstdlib>

namespace bench {

inline bool SmallInputs() { return std::getenv("VISTRA_BENCH_SMALL") != nullptr; }

// Full in a developer's run, Small in a smoke run.
template <typename T>
T Sized(T Full, T Small)
{
    return SmallInputs() ? Small : Full;
}

} // namespace bench
