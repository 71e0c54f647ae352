// The rows a client program fills a grid with before it filters them: a
// number column with two decimals (few equal values) among columns of
// words. The grid client and the bare loop each make the same number texts
// from the same seed, so both filter the same values.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ThreadCpu.h"

namespace bench {

constexpr int ClientColumns = 10;
constexpr int ClientNumberColumn = 2;
// The client's filter.
constexpr const char* ClientCondition = ">500&<1000";
constexpr double ClientLow = 500;
constexpr double ClientHigh = 1000;

// The numbers filtered: 0 to 99,999.99, of which the filter keeps one row in 200, or 0 to
// 1,499.99, of which it keeps a third, each kept row among hidden ones.
enum class TClientMix { FewKept, ThirdKept };

inline std::vector<std::string> ClientNumberTexts(int Rows, TClientMix Mix)
{
    std::mt19937 random(23);
    const unsigned range = Mix == TClientMix::FewKept ? 100000 : 1500;
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(Rows));
    for (int r = 0; r < Rows; ++r) texts.push_back(std::to_string(random() % range) + "." + std::to_string(random() % 100));
    return texts;
}

inline std::string ClientWordText(std::mt19937& Random) { return "w" + std::to_string(Random() % 1000000); }

// A client program's arguments: the row count, then "third" for the mix that keeps a third
// of the rows. False when the count is no positive number or another argument is given.
inline bool ClientArguments(int argc, char** argv, int& Rows, TClientMix& Mix)
{
    if (argc != 2 && argc != 3) return false;
    char* end = nullptr;
    const long rows = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || rows <= 0 || rows >= 100'000'000) return false;
    if (argc == 3 && std::string(argv[2]) != "third") return false;
    Rows = static_cast<int>(rows);
    Mix = argc == 3 ? TClientMix::ThirdKept : TClientMix::FewKept;
    return true;
}

// Times a client program's step: the time passed and the processor time its
// thread used, which a loaded machine disturbs less; Report writes both, in
// seconds, and the rows the step left, as the benchmark reads them.
class TStepTimer {
public:
    TStepTimer() : FStart(std::chrono::steady_clock::now()), FCpuStart(ThreadCpuSeconds()) {}
    void Report(long RowsLeft) const
    {
        const double cpu = ThreadCpuSeconds() - FCpuStart;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
        std::printf("%.9f %.9f %ld\n", seconds, cpu, RowsLeft);
    }

private:
    std::chrono::steady_clock::time_point FStart;
    double FCpuStart;
};

} // namespace bench
