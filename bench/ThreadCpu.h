// The processor time the calling thread has used: a step's own cost, apart
// from the other processes the machine runs.
#pragma once

#include <ctime>

namespace bench {

inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace bench
