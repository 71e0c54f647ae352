// memoview as a whole process, what a person waits for: start-up over a one-line file, and
// opening and painting a 200,000-line HTML file with the HTML styler, beside /usr/bin/python3's
// html.parser reading the same file as a process too, in the same run. Then memoview opening
// a 20 MB and a 200 MB text file (the second with ten times the text). Each run reports its peak
// memory (peakMiB) and, for the large files, the peak per byte of text (bytesPerByte).
#include "BenchSize.h"
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

std::string TempName(const std::string& Name) { return (std::filesystem::temp_directory_path() / (Name + "-" + std::to_string(::getpid()))).string(); }

// Files written once per run and removed at its end.
struct TTempFiles : std::map<std::string, std::string> {
    ~TTempFiles()
    {
        std::error_code ignored;
        for (const auto& [key, path] : *this) std::filesystem::remove(path, ignored);
    }
};

const std::string& TempFile(const std::string& Key, void (*Write)(std::ofstream&, long long), long long Size)
{
    static TTempFiles files;
    auto found = files.find(Key);
    if (found != files.end()) return found->second;
    const std::string path = TempName("bench-memoview-" + Key);
    std::ofstream out(path, std::ios::binary);
    Write(out, Size);
    return files.emplace(Key, path).first->second;
}

// Rows of 40 bytes of markup with their breaks.
void WriteMarkup(std::ofstream& Out, long long Rows)
{
    for (long long i = 0; i < Rows; ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "<td class=\"c%06lld\">word &lt; %06lld</td>\n", i % 1000000, i);
        Out << row;
    }
}

// Source-like text of about Bytes bytes: lines of 20 to 80 characters, every fifth indented by a tab.
void WriteText(std::ofstream& Out, long long Bytes)
{
    long long written = 0;
    for (long long i = 0; written < Bytes; ++i) {
        std::string line = (i % 5 == 0 ? "\t" : "  ") + std::string("line ") + std::to_string(i) + " ";
        line.append(static_cast<size_t>(10 + i % 60), 'x');
        line += '\n';
        Out << line;
        written += static_cast<long long>(line.size());
    }
}

const long long MarkupRows = bench::Sized(200'000, 2'000);

void ReportProcess(benchmark::State& state, const std::vector<std::string>& Arguments, double TextBytes = 0)
{
    double peak = 0;
    for (auto _ : state) {
        const bench::TProcessRun run = bench::RunProcess(Arguments);
        if (!run.Ok) {
            state.SkipWithError((Arguments.front() + " failed").c_str());
            return;
        }
        state.SetIterationTime(run.Seconds);
        peak = run.PeakMiB;
    }
    state.counters["peakMiB"] = peak;
    if (TextBytes > 0) {
        state.counters["bytesPerByte"] = peak * 1048576.0 / TextBytes;
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TextBytes));
    }
}

// memoview draws its window into a PNG and ends: start-up, reading, styling and the first paint.
std::vector<std::string> Memoview(const std::string& File, bool Html)
{
    std::vector<std::string> arguments{MEMOVIEW_PROGRAM, File, "--screenshot", TempName("bench-memoview-shot") + ".png"};
    if (Html) arguments.insert(arguments.end(), {"--styler", "html"});
    return arguments;
}

void MemoviewStartUp(benchmark::State& state)
{
    const std::string& file = TempFile("one-line", [](std::ofstream& out, long long) { out << "one line\n"; }, 0);
    ReportProcess(state, Memoview(file, false));
}
BENCHMARK(MemoviewStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

void MemoviewOpenMarkup(benchmark::State& state)
{
    const std::string& file = TempFile("markup.html", WriteMarkup, MarkupRows);
    ReportProcess(state, Memoview(file, true), static_cast<double>(std::filesystem::file_size(file)));
}
BENCHMARK(MemoviewOpenMarkup)->UseManualTime()->Unit(benchmark::kMillisecond);

void PythonHtmlParserMarkup(benchmark::State& state)
{
    const std::string& file = TempFile("markup.html", WriteMarkup, MarkupRows);
    ReportProcess(state,
                  {"/usr/bin/python3", "-c",
                   "import html.parser, sys; p = html.parser.HTMLParser(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()",
                   file},
                  static_cast<double>(std::filesystem::file_size(file)));
}
BENCHMARK(PythonHtmlParserMarkup)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument: megabytes of text.
void MemoviewOpenText(benchmark::State& state)
{
    const long long bytes = bench::Sized<long long>(state.range(0), 1) * 1'000'000LL;
    const std::string& file = TempFile("text-" + std::to_string(bytes), WriteText, bytes);
    ReportProcess(state, Memoview(file, false), static_cast<double>(std::filesystem::file_size(file)));
}
BENCHMARK(MemoviewOpenText)->Arg(20)->Arg(200)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
