// memoview as a whole process, what a person waits for: start-up over a one-line file beside
// /usr/bin/python3 starting and importing html.parser; opening and painting HTML files of 20,000
// and 200,000 lines with the HTML styler, beside python3's html.parser reading the same files as
// a process too, in the same run. Then memoview opening a 20 MB and a 200 MB text file. Each run
// reports its peak memory (peakMiB) and, for the files, the peak per byte of text (bytesPerByte);
// the runs at ten times the size carry their growth.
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

TTempFiles& Files()
{
    static TTempFiles files;
    return files;
}

const std::string& TempFile(const std::string& Key, void (*Write)(std::ofstream&, long long), long long Size)
{
    auto found = Files().find(Key);
    if (found != Files().end()) return found->second;
    const std::string path = TempName("bench-memoview-" + Key);
    std::ofstream out(path, std::ios::binary);
    Write(out, Size);
    return Files().emplace(Key, path).first->second;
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

// The larger file's rows; the smaller has a tenth of them.
const long long MarkupRows = bench::Sized(200'000, 2'000);

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(MarkupRows / 10)->Arg(MarkupRows); }

const std::string& MarkupFile(long long Rows) { return TempFile("markup-" + std::to_string(Rows) + ".html", WriteMarkup, Rows); }

double FileBytes(const std::string& File) { return static_cast<double>(std::filesystem::file_size(File)); }

// memoview draws its window into a PNG and ends: start-up, reading, styling and the first paint.
std::vector<std::string> Memoview(const std::string& File, bool Html)
{
    // Written by every run, removed with the files at the end.
    const std::string& shot = Files().emplace("shot", TempName("bench-memoview-shot") + ".png").first->second;
    std::vector<std::string> arguments{MEMOVIEW_PROGRAM, File, "--screenshot", shot};
    if (Html) arguments.insert(arguments.end(), {"--styler", "html"});
    return arguments;
}

void MemoviewStartUp(benchmark::State& state)
{
    const std::string& file = TempFile("one-line", [](std::ofstream& out, long long) { out << "one line\n"; }, 0);
    bench::ReportProcess(state, Memoview(file, false), "memoview");
}
BENCHMARK(MemoviewStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer's own start-up: the interpreter and the parser's module, before any text.
void PythonStartUpWithHtmlParser(benchmark::State& state)
{
    bench::ReportProcess(state, {"/usr/bin/python3", "-c", "import html.parser"}, "python3");
}
BENCHMARK(PythonStartUpWithHtmlParser)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument: rows of markup.
void MemoviewOpenMarkup(benchmark::State& state)
{
    const std::string& file = MarkupFile(state.range(0));
    bench::ReportProcess(state, Memoview(file, true), "memoview", FileBytes(file));
}
BENCHMARK(MemoviewOpenMarkup)->Apply(AtBothSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

void PythonHtmlParserMarkup(benchmark::State& state)
{
    const std::string& file = MarkupFile(state.range(0));
    bench::ReportProcess(state,
                         {"/usr/bin/python3", "-c",
                          "import html.parser, sys; p = html.parser.HTMLParser(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()",
                          file},
                         "python3", FileBytes(file));
}
BENCHMARK(PythonHtmlParserMarkup)->Apply(AtBothSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument: megabytes of text.
void MemoviewOpenText(benchmark::State& state)
{
    const long long bytes = bench::Sized<long long>(state.range(0), 1) * 1'000'000LL;
    const std::string& file = TempFile("text-" + std::to_string(bytes), WriteText, bytes);
    bench::ReportProcess(state, Memoview(file, false), "memoview", FileBytes(file));
}
BENCHMARK(MemoviewOpenText)->Arg(20)->Arg(200)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
