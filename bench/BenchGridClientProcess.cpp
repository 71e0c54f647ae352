// A client program's first filter after a fill, as a whole process: GridFilterClient fills a grid
// of 100,000 and 1,000,000 rows and then filters a number column with ">500&<1000" (numbers up to
// 99,999.99, of which it keeps one row in 200, and up to 1,499.99, of which it keeps a third), beside
// FilterLoop, a bare parse-and-compare loop over the same texts in a process of its own, in the
// same run. Each round runs both programs, one after the other: the time is the filter's (the
// loop's) as the program measured it in a fresh process, with the fill's memory in place and
// nothing warmed by an earlier pass, and "cpuMs" the processor time of that step (its growth
// "cpuGrowth10x"). "loopRatio" is the median of the rounds' client-over-loop ratios of the
// time, "loopCpuRatio" of the processor time, which a loaded machine disturbs less. The whole
// process's time (processMs) and peak memory (peakMiB) come with it.
// What each side times, so that the ratio compares like with like: neither counts making its
// data (the client's fill of the grid, the loop's making of the texts); both turn every text
// once into the same correctly rounded double (from_chars in the loop, the grid's reader of
// plain decimals in the client) and keep the same rows. The client's step is all a client
// waits for when it sets the filter: the condition read, each row's text found in the grid's
// row store and matched, the failing rows hidden and the shown rows listed again. The loop
// reads its texts from one array, in order, and only lists the rows it keeps.
#include "BenchSize.h"
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int FewRows = bench::Sized(100'000, 2'000);

// What a program reported of its timed step.
struct TStep {
    bool Ok = false;
    double Seconds = 0;
    double CpuSeconds = 0;
    long RowsLeft = 0;
    bench::TProcessRun Process;
};

// The mixes, as the benchmark's second argument: 0 keeps few rows, 1 a third.
std::vector<std::string> Arguments(const char* Program, int Rows, bool ThirdKept)
{
    std::vector<std::string> arguments{Program, std::to_string(Rows)};
    if (ThirdKept) arguments.emplace_back("third");
    return arguments;
}

TStep RunStep(const char* Program, int Rows, bool ThirdKept)
{
    TStep step;
    std::string output;
    step.Process = bench::RunProcess(Arguments(Program, Rows, ThirdKept), &output);
    step.Ok = step.Process.Ok && std::sscanf(output.c_str(), "%lf %lf %ld", &step.Seconds, &step.CpuSeconds, &step.RowsLeft) == 3 &&
              step.Seconds > 0 && step.CpuSeconds > 0;
    return step;
}

// Times Program's step; with a Peer, runs it in each round too and reports the paired ratio.
void ReportSteps(benchmark::State& state, const char* Program, const char* Peer)
{
    const int rows = static_cast<int>(state.range(0));
    const bool third = state.range(1) != 0;
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    double cpuSeconds = 0;
    double processSeconds = 0;
    double peak = 0;
    long rowsLeft = 0;
    for (auto _ : state) {
        const TStep step = RunStep(Program, rows, third);
        if (!step.Ok) {
            state.SkipWithError((std::string(Program) + " failed").c_str());
            return;
        }
        state.SetIterationTime(step.Seconds);
        cpuSeconds += step.CpuSeconds;
        processSeconds += step.Process.Seconds;
        peak = std::max(peak, step.Process.PeakMiB);
        rowsLeft = step.RowsLeft;
        if (!Peer) continue;
        const TStep peer = RunStep(Peer, rows, third);
        if (!peer.Ok || peer.RowsLeft != step.RowsLeft) {
            state.SkipWithError((std::string(Peer) + " failed or kept other rows").c_str());
            return;
        }
        ratios.push_back(step.Seconds / peer.Seconds);
        cpuRatios.push_back(step.CpuSeconds / peer.CpuSeconds);
    }
    state.counters["cpuMs"] = benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["processMs"] = benchmark::Counter(processSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["peakMiB"] = peak;
    state.counters["rowsLeft"] = static_cast<double>(rowsLeft);
    if (!ratios.empty()) {
        state.counters["loopRatio"] = bench::Median(ratios);
        state.counters["loopCpuRatio"] = bench::Median(cpuRatios);
    }
}

void BM_GridClientFirstFilterProcess(benchmark::State& state)
{
    ReportSteps(state, GRID_FILTER_CLIENT_PROGRAM, FILTER_LOOP_PROGRAM);
}

void BM_FilterLoopProcess(benchmark::State& state) { ReportSteps(state, FILTER_LOOP_PROGRAM, nullptr); }

void Rounds(benchmark::internal::Benchmark* B)
{
    B->ArgNames({"rows", "thirdKept"})
        ->ArgsProduct({{FewRows, 10 * FewRows}, {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
}

} // namespace

BENCHMARK(BM_GridClientFirstFilterProcess)->Apply(Rounds);
BENCHMARK(BM_FilterLoopProcess)->Apply(Rounds);
