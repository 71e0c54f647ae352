// The memo's line list over a 100,000-line text and a tenth of it (each benchmark's argument is
// its lines): loading, adding line by line, saving, and inserting and deleting mid-text.
#include "memo/MemoLines.h"
#include "memo/tests/LinesTestMemo.h"
#include "platform/classes/Streams.h"
#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int LineCount = bench::Sized(100'000, 2'000);

// Count source-like lines of 20 to 80 characters; every fourth starts with a tab.
std::string SourceLines(int Count)
{
    std::string bytes;
    for (int i = 0; i < Count; ++i) {
        if (i % 4 == 0)
            bytes += '\t';
        bytes += "line " + std::to_string(i) + " ";
        bytes.append(static_cast<size_t>(10 + i % 60), 'x');
        bytes += "\r\n";
    }
    return bytes;
}

const std::string& SourceText(benchmark::State& state)
{
    static std::map<int, std::string> texts;
    const int lines = static_cast<int>(state.range(0));
    std::string& text = texts[lines];
    if (text.empty()) text = SourceLines(lines);
    return text;
}

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(LineCount / 10)->Arg(LineCount); }

void LoadFromStream(benchmark::State& state)
{
    for (auto _ : state) {
        LinesTestMemo memo;
        TStringStream in(SourceText(state));
        memo.Lines.LoadFromStream(in);
        benchmark::DoNotOptimize(memo.Lines.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(SourceText(state).size()));
}
BENCHMARK(LoadFromStream)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// The same lines added one at a time, as a program fills a memo or an undone deletion puts its
// lines back: beside LoadFromStream above, its cost should grow with the lines as the load's does.
void AddLinesOneByOne(benchmark::State& state)
{
    std::vector<std::string> lines;
    TStringStream in(SourceText(state));
    LinesTestMemo source;
    source.Lines.LoadFromStream(in);
    for (int i = 0; i < source.Lines.Count(); ++i) lines.push_back(source.Lines.Strings(i));
    for (auto _ : state) {
        LinesTestMemo memo;
        for (const std::string& line : lines) memo.Lines.Add(line);
        benchmark::DoNotOptimize(memo.Lines.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(SourceText(state).size()));
}
BENCHMARK(AddLinesOneByOne)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// Loading a tenth of the lines and all of them: the time grows tenfold, and the line objects made
// per line read stay none (one is made when a line first needs it).
void LoadGrowth(benchmark::State& state)
{
    const std::string text = SourceLines(static_cast<int>(state.range(0)));
    size_t lineObjects = 0;
    for (auto _ : state) {
        LinesTestMemo memo;
        TStringStream in(text);
        memo.Lines.LoadFromStream(in);
        lineObjects = memo.Lines.Pool().size();
        benchmark::DoNotOptimize(memo.Lines.Count());
    }
    state.counters["line_objects_per_line"] = static_cast<double>(lineObjects) / static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(LoadGrowth)->Arg(LineCount / 10)->Arg(LineCount)->Unit(benchmark::kMillisecond);

void LoadFromFile(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / ("bench-memo-lines-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path, std::ios::binary) << SourceText(state);
    for (auto _ : state) {
        LinesTestMemo memo;
        memo.Lines.LoadFromFile(path.string());
        benchmark::DoNotOptimize(memo.Lines.Count());
    }
    std::filesystem::remove(path);
}
BENCHMARK(LoadFromFile)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// Loading a file of 20 MB and of 200 MB (ten times the text): the time per megabyte and the
// bytes the lines hold per byte of text (their own accounting) stay what they were at a tenth.
void LoadLargeFile(benchmark::State& state)
{
    const long long bytes = bench::Sized<long long>(state.range(0), state.range(0) / 10) * 1'000'000LL;
    const auto path = std::filesystem::temp_directory_path() / ("bench-memo-large-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        const std::string chunk = SourceLines(100'000);
        for (long long written = 0; written < bytes; written += static_cast<long long>(chunk.size())) out << chunk;
    }
    const double size = static_cast<double>(std::filesystem::file_size(path));
    double heap = 0;
    for (auto _ : state) {
        LinesTestMemo memo;
        memo.Lines.LoadFromFile(path.string());
        heap = static_cast<double>(memo.Lines.HeapBytes());
        benchmark::DoNotOptimize(memo.Lines.Count());
    }
    std::filesystem::remove(path);
    state.counters["heap_bytes_per_byte"] = heap / size;
    state.counters["seconds_per_MB"] = benchmark::Counter(size / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(LoadLargeFile)->ArgName("MB")->Arg(20)->Arg(200)->Iterations(2)->Unit(benchmark::kMillisecond);

void SaveToStream(benchmark::State& state)
{
    LinesTestMemo memo;
    TStringStream in(SourceText(state));
    memo.Lines.LoadFromStream(in);
    for (auto _ : state) {
        TStringStream out;
        memo.Lines.SaveToStream(out);
        benchmark::DoNotOptimize(out.Size());
    }
}
BENCHMARK(SaveToStream)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// One line inserted in the middle and deleted again (through the memo's DeleteLine): its cost
// should not grow with the lines.
void InsertAndDeleteMidText(benchmark::State& state)
{
    LinesTestMemo memo;
    TStringStream in(SourceText(state));
    memo.Lines.LoadFromStream(in);
    const int middle = memo.Lines.Count() / 2;
    for (auto _ : state) {
        memo.Lines.Insert(middle, "inserted\tline");
        memo.Lines.Delete(middle);
    }
}
BENCHMARK(InsertAndDeleteMidText)->Apply(AtBothSizes)->Unit(benchmark::kMicrosecond);

} // namespace
