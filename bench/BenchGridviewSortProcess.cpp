// gridview doing what a person does with a large CSV file, as a whole process driven by real X
// input (xdotool): open the file, sort it by a click on its first heading, save it with Ctrl+S
// and quit by the File menu; at 100,000 and 1,000,000 rows of four columns (a number, a word, an
// amount, a city). Processor time is the figure: each run's user and system time is the time
// reported (cpuMs too), as on a shared machine the wall clock also counts the waits for input.
// Beside it in the same run, on the same file: sort(1) doing the whole job (sort -s -t, -k1,1n),
// Python reading it with its csv module, sorting it with sorted() by the number and writing it,
// and LibreOffice opening the file and writing it again as CSV, headless (VISTRA_BENCH_PEERS=1; it
// does not sort, so it does less than the job). gridview's runs come last and carry their time
// over each peer's at the same size; the runs at ten times the rows carry their growth (cpuGrowth10x).
#include "BenchSize.h"
#include "ChildProcess.h"
#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

bench::TScratchFolder& Scratch()
{
    static bench::TScratchFolder folder{"bench-gridview-sort-"};
    return folder;
}

const int FewRows = bench::Sized(100'000, 2'000);

void RowCounts(benchmark::internal::Benchmark* Bench)
{
    Bench->ArgName("rows")->Arg(FewRows)->Arg(FewRows * 10)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// A heading row and Rows rows: a number to sort by (many alike), a word, an amount and a city;
// written once per size.
const std::string& CsvFile(int Rows)
{
    static std::map<int, std::string> files;
    std::string& file = files[Rows];
    if (!file.empty()) return file;
    file = (Scratch().Path() / ("rows-" + std::to_string(Rows) + ".csv")).string();
    std::ofstream out(file);
    std::mt19937 random(7);
    const char* cities[] = {"Lisbon", "Oslo", "Quito", "Porto", "Turin", "Kyoto", "Lima"};
    out << "Key,Name,Amount,City\n";
    for (int r = 0; r < Rows; ++r) {
        const unsigned cents = random() % 100;
        out << random() % 1'000'000 << ",w" << random() % 1'000'000 << ',' << random() % 100'000 << '.'
            << (cents < 10 ? "0" : "") << cents << ',' << cities[random() % 7] << '\n';
    }
    return file;
}

std::string Output(int Rows, const std::string& Who)
{
    return (Scratch().Path() / (Who + "-" + std::to_string(Rows) + ".csv")).string();
}

// Processor seconds of each peer by rows, for gridview's runs after them.
std::map<std::string, std::map<int, double>>& PeerSeconds()
{
    static std::map<std::string, std::map<int, double>> seconds;
    return seconds;
}

// gridview's processor seconds by rows, for the growth of the larger run.
std::map<int, double>& GridviewSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

// Times the runs of Arguments by their processor time; answers the mean, none when one fails.
std::optional<double> CpuRuns(benchmark::State& state, const std::vector<std::string>& Arguments, const char* Program)
{
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const bench::TProcessRun run = bench::RunProcess(Arguments);
        if (!run.Ok) {
            state.SkipWithError((std::string(Program) + " failed").c_str());
            return std::nullopt;
        }
        state.SetIterationTime(run.CpuSeconds);
        cpu += run.CpuSeconds;
        peak = run.PeakMiB;
    }
    state.counters["peakMiB"] = peak;
    state.counters["cpuMs"] = cpu * 1000 / static_cast<double>(state.iterations());
    return cpu / static_cast<double>(state.iterations());
}

void SortCommandProcess(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const auto cpu = CpuRuns(state, {"/usr/bin/sort", "-s", "-t,", "-k1,1n", CsvFile(rows), "-o", Output(rows, "sort")}, "sort");
    if (cpu) PeerSeconds()["sort"][rows] = *cpu;
}

void PythonCsvSortedProcess(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string program = "import csv\n"
                                "with open('" + CsvFile(rows) + "', newline='') as f: rows = list(csv.reader(f))\n"
                                "head, body = rows[0], rows[1:]\n"
                                "body.sort(key=lambda row: float(row[0]))\n"
                                "with open('" + Output(rows, "python") + "', 'w', newline='') as f:\n"
                                "    out = csv.writer(f); out.writerow(head); out.writerows(body)\n";
    const auto cpu = CpuRuns(state, {"/usr/bin/python3", "-c", program}, "python3");
    if (cpu) PeerSeconds()["python"][rows] = *cpu;
}

void LibreOfficeCsvProcess(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("LibreOffice baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const std::filesystem::path folder = Scratch().Path() / ("libreoffice-" + std::to_string(rows));
    const std::vector<std::string> convert = {"/usr/bin/soffice", "-env:UserInstallation=file://" + (folder / "profile").string(),
                                              "--headless", "--convert-to", "csv", "--outdir", folder.string(), CsvFile(rows)};
    bench::RunProcess(convert); // a first start makes the profile
    const auto cpu = CpuRuns(state, convert, "soffice");
    if (cpu) PeerSeconds()["libreOffice"][rows] = *cpu;
}

bool Xdotool(const std::string& Arguments)
{
    return std::system(("timeout 60 xdotool " + Arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// The window of gridview showing File, once it shows; empty when none does within a minute.
std::string WindowShowing(const std::string& File)
{
    FILE* search = popen(("timeout 60 xdotool search --sync --name 'gridview - " + File + "' 2>/dev/null").c_str(), "r");
    if (!search) return {};
    char line[64] = {};
    const bool found = std::fgets(line, sizeof line, search) != nullptr;
    pclose(search);
    std::string window = found ? line : "";
    while (!window.empty() && (window.back() == '\n' || window.back() == '\r')) window.pop_back();
    return window;
}

ino_t Inode(const std::string& File)
{
    struct stat status {};
    return ::stat(File.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Whether File's rows after the heading stand in the order of their first field's number.
bool SortedByFirstNumber(const std::string& File)
{
    std::ifstream in(File);
    std::string line;
    std::getline(in, line);
    double last = -1;
    while (std::getline(in, line)) {
        const double value = std::strtod(line.c_str(), nullptr);
        if (value < last) return false;
        last = value;
    }
    return true;
}

// One run of gridview on a copy of the file: opened, sorted by a click, saved, quit. Ok only when
// the file saved is sorted.
bench::TProcessRun GridviewRun(int Rows)
{
    const std::string work = Output(Rows, "gridview");
    std::filesystem::copy_file(CsvFile(Rows), work, std::filesystem::copy_options::overwrite_existing);
    const ino_t unsaved = Inode(work);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench::StartProcess({GRIDVIEW_PROGRAM, work});
    if (pid <= 0) return {};
    const std::string window = WindowShowing(work);
    // The heading of the first column after the row headers, below the menu bar.
    bool driven = !window.empty() && Xdotool("mousemove --window " + window + " 90 30 click 1") &&
                  Xdotool("key --window " + window + " ctrl+s");
    // A save writes beside the file and renames over it.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (driven && Inode(work) == unsaved) {
        if (std::chrono::steady_clock::now() > patience) driven = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (driven) driven = Xdotool("key --window " + window + " alt+f") && Xdotool("key --window " + window + " x");
    if (!driven) ::kill(pid, SIGTERM);
    bench::TProcessRun run = bench::FinishProcess(pid, start);
    run.Ok = run.Ok && driven && SortedByFirstNumber(work);
    return run;
}

void GridviewOpenSortSaveProcess(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("gridview needs a display and xdotool to drive it");
        return;
    }
    // The keys that save and quit reach the window through a desktop's focus, which the suite's
    // shared display, without a window manager, does not give: the figures come from a run on one.
    if (bench::SmallInputs()) {
        state.SkipWithError("gridview is driven in a full run on a desktop display, not in the smoke run");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const bench::TProcessRun run = GridviewRun(rows);
        if (!run.Ok) {
            state.SkipWithError("gridview did not open, sort and save the file");
            return;
        }
        state.SetIterationTime(run.CpuSeconds);
        cpu += run.CpuSeconds;
        peak = run.PeakMiB;
    }
    cpu /= static_cast<double>(state.iterations());
    state.counters["peakMiB"] = peak;
    state.counters["cpuMs"] = cpu * 1000;
    for (const auto& [peer, seconds] : PeerSeconds())
        if (const auto at = seconds.find(rows); at != seconds.end() && at->second > 0)
            state.counters["cpuVs_" + peer] = cpu / at->second;
    GridviewSeconds()[rows] = cpu;
    if (const auto fewer = GridviewSeconds().find(rows / 10); fewer != GridviewSeconds().end() && fewer->second > 0)
        state.counters["cpuGrowth10x"] = cpu / fewer->second;
}

BENCHMARK(SortCommandProcess)->Apply(RowCounts);
BENCHMARK(PythonCsvSortedProcess)->Apply(RowCounts);
BENCHMARK(LibreOfficeCsvProcess)->Apply(RowCounts);
BENCHMARK(GridviewOpenSortSaveProcess)->Apply(RowCounts);

} // namespace
