// The benchmarks' main. It runs them as Google Benchmark's own main does, and where a benchmark
// ran at one size and then at ten times it (its first argument, the rest alike), the larger run
// carries its growth for the ten times as the counter "growth10x": the real time per iteration
// at the larger size over the time at the smaller (for repetitions, of their means and medians).
// A benchmark timed on its own CPU time, or reporting a child process's as "cpuMs", also carries
// "cpuGrowth10x", which a loaded machine disturbs less. The console's output ends with a table of every growth, so a benchmark's growth
// stands next to its baseline's or peer's, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TRun = benchmark::BenchmarkReporter::Run;

// A run's size (its first argument) and the rest of its name, which its runs at other sizes share.
struct TSizedName {
    double Size = 0;
    std::string Rest;
};

bool SizedName(const TRun& Run, TSizedName& Name)
{
    const benchmark::BenchmarkName& name = Run.run_name;
    if (name.args.empty()) return false;
    const std::size_t slash = name.args.find('/');
    std::string first = name.args.substr(0, slash);
    // A named argument reads "name:value".
    if (const std::size_t colon = first.find(':'); colon != std::string::npos) first.erase(0, colon + 1);
    char* end = nullptr;
    Name.Size = std::strtod(first.c_str(), &end);
    if (end == first.c_str() || *end != '\0' || Name.Size <= 0) return false;
    Name.Rest = name.function_name + "|" + (slash == std::string::npos ? "" : name.args.substr(slash)) + "|" + name.min_time + "|" +
                name.iterations + "|" + name.repetitions + "|" + name.time_type + "|" + name.threads + "|" + Run.aggregate_name;
    return true;
}

// Seconds per iteration of an accumulated time.
double PerIteration(const TRun& Run, double Accumulated)
{
    return Run.iterations > 0 ? Accumulated / static_cast<double>(Run.iterations) : Accumulated;
}

// Real time (or the time the benchmark measured itself) and CPU time per iteration.
struct TTimes {
    double Real = 0;
    double Cpu = 0;
};

struct TGrowth {
    std::string Name;
    double Seconds = 0;
    double Growth = 0;
    double CpuGrowth = 0; // 0: the CPU time says nothing of the work (a child process, manual time)
};

// With repetitions, only their mean and median say how a benchmark grows: one repetition against
// another is as much the noise between them.
bool HasGrowth(const TRun& Run)
{
    if (Run.error_occurred) return false;
    if (Run.run_type == TRun::RT_Iteration) return Run.repetitions <= 1;
    return Run.aggregate_name == "mean" || Run.aggregate_name == "median";
}

// Adds the counter to runs at ten times the size of an earlier run and keeps every growth for the
// closing table.
class TGrowthRecord {
public:
    void Add(TRun& Run)
    {
        TSizedName name;
        if (!HasGrowth(Run) || !SizedName(Run, name)) return;
        TTimes times{PerIteration(Run, Run.real_accumulated_time), 0};
        // Whose processor time says what the work cost: the benchmark's own, or its child's.
        const auto child = Run.counters.find("cpuMs");
        if (child != Run.counters.end()) times.Cpu = child->second.value / 1000;
        else if (Run.run_name.time_type.empty()) times.Cpu = PerIteration(Run, Run.cpu_accumulated_time);
        auto& sizes = FTimes[name.Rest];
        const auto smaller = sizes.find(name.Size / 10);
        sizes[name.Size] = times;
        if (smaller == sizes.end() || smaller->second.Real <= 0) return;
        TGrowth growth{Run.benchmark_name(), times.Real, times.Real / smaller->second.Real, 0};
        Run.counters["growth10x"] = growth.Growth;
        if (times.Cpu > 0 && smaller->second.Cpu > 0) {
            growth.CpuGrowth = times.Cpu / smaller->second.Cpu;
            Run.counters["cpuGrowth10x"] = growth.CpuGrowth;
        }
        FGrowths.push_back(growth);
    }
    void PrintTable(std::FILE* Out) const
    {
        if (FGrowths.empty()) return;
        std::size_t width = 0;
        for (const TGrowth& each : FGrowths) width = std::max(width, each.Name.size());
        std::fprintf(Out, "\nGrowth for ten times the size (time per iteration at the larger size over the smaller):\n");
        std::fprintf(Out, "  %-*s %9s %9s %12s\n", static_cast<int>(width), "", "real", "cpu", "real time");
        for (const TGrowth& each : FGrowths) {
            char cpu[32] = "-";
            if (each.CpuGrowth > 0) std::snprintf(cpu, sizeof cpu, "%.2fx", each.CpuGrowth);
            std::fprintf(Out, "  %-*s %8.2fx %9s %10.4g s\n", static_cast<int>(width), each.Name.c_str(), each.Growth, cpu, each.Seconds);
        }
    }

private:
    std::map<std::string, std::map<double, TTimes>> FTimes;
    std::vector<TGrowth> FGrowths;
};

// The console's or the JSON reporter, with the growth counter added before it prints a run; the
// console's ends with the table.
template <typename Base>
class TGrowthReporter : public Base {
public:
    using Base::Base;
    void ReportRuns(const std::vector<TRun>& Runs) override
    {
        std::vector<TRun> runs = Runs;
        for (TRun& run : runs) FRecord.Add(run);
        Base::ReportRuns(runs);
    }
    void Finalize() override
    {
        Base::Finalize();
        if constexpr (std::is_same_v<Base, benchmark::ConsoleReporter>) {
            std::fflush(stdout);
            FRecord.PrintTable(stdout);
        }
    }

private:
    TGrowthRecord FRecord;
};

// The value of --Flag=value among the arguments, or Default.
std::string FlagValue(int argc, char** argv, std::string_view Flag, const char* Default)
{
    const std::string prefix = "--" + std::string(Flag) + "=";
    std::string value = Default;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) value = argv[i] + prefix.size();
    return value;
}

benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv)
{
    const std::string color = FlagValue(argc, argv, "benchmark_color", "auto");
    const bool colored = color == "true" || color == "yes" || color == "1" || (color == "auto" && ::isatty(STDOUT_FILENO));
    const std::string tabular = FlagValue(argc, argv, "benchmark_counters_tabular", "false");
    const bool table = tabular == "true" || tabular == "yes" || tabular == "1";
    int options = benchmark::ConsoleReporter::OO_None;
    if (colored) options |= benchmark::ConsoleReporter::OO_Color;
    if (table) options |= benchmark::ConsoleReporter::OO_Tabular;
    return static_cast<benchmark::ConsoleReporter::OutputOptions>(options);
}

} // namespace

int main(int argc, char** argv)
{
    // Read before Initialize takes the library's flags out of the arguments.
    const std::string format = FlagValue(argc, argv, "benchmark_format", "console");
    const auto consoleOptions = ConsoleOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (format == "json") {
        TGrowthReporter<benchmark::JSONReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else if (format == "console") {
        TGrowthReporter<benchmark::ConsoleReporter> reporter(consoleOptions);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        // Any other format the library has is written as the library writes it.
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
