// gridview printing a CSV file to PDF (gridview FILE --print OUT.pdf) as a whole process, what a
// person waits for, at 10,000 and 100,000 rows of four columns; beside it in the same run,
// LibreOffice converting the same CSV file to PDF (soffice --headless --convert-to pdf) as a
// whole process too, start-up included (VISTRA_BENCH_PEERS=1). Each run reports its pages (as
// pdfinfo counts them), its bytes per page and its peak memory; gridview's runs, measured after
// LibreOffice's, carry their time and bytes per page over LibreOffice's at the same size. The runs
// at ten times the rows carry their growth.
#include "BenchSize.h"
#include "ChildProcess.h"
#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

bench::TScratchFolder& Scratch()
{
    static bench::TScratchFolder folder{"bench-gridview-print-"};
    return folder;
}

const int FewRows = bench::Sized(10'000, 500);

void RowCounts(benchmark::internal::Benchmark* Bench) { Bench->ArgName("rows")->Arg(FewRows)->Arg(FewRows * 10); }

// The rows BenchGridPrint prints: a heading row and Rows rows of four columns, written once.
const std::string& CsvFile(int Rows)
{
    static std::map<int, std::string> files;
    std::string& file = files[Rows];
    if (!file.empty()) return file;
    file = (Scratch().Path() / ("rows-" + std::to_string(Rows) + ".csv")).string();
    std::ofstream out(file);
    out << "Column 0,Column 1,Column 2,Column 3\n";
    for (int r = 1; r <= Rows; ++r)
        for (int c = 0; c < 4; ++c) out << 'R' << r << " C" << c << (c == 3 ? '\n' : ',');
    return file;
}

// The pages of a PDF file as pdfinfo counts them; 0 when it cannot.
int PdfPages(const std::string& File)
{
    const std::string command = "pdfinfo '" + File + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    std::string info;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) info += buffer;
    pclose(pipe);
    std::smatch pages;
    return std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(pages[1]) : 0;
}

struct TPrinted {
    double Seconds = 0;
    double BytesPerPage = 0;
};

// LibreOffice's figures by rows, for gridview's runs after it.
std::map<int, TPrinted>& PeerFigures()
{
    static std::map<int, TPrinted> figures;
    return figures;
}

// Runs Arguments as the benchmark's iterations, writing Pdf, and reports its peak memory, its
// processor time a run, the file's pages and its bytes per page. Answers the mean time a run
// and the bytes per page; none when a run fails or the file holds no pages.
std::optional<TPrinted> PrintRuns(benchmark::State& state, const std::vector<std::string>& Arguments, const std::string& Pdf,
                                  const char* Program)
{
    double seconds = 0, cpu = 0, peak = 0;
    for (auto _ : state) {
        const bench::TProcessRun run = bench::RunProcess(Arguments);
        if (!run.Ok) {
            state.SkipWithError((std::string(Program) + " failed").c_str());
            return std::nullopt;
        }
        state.SetIterationTime(run.Seconds);
        seconds += run.Seconds;
        cpu += run.CpuSeconds;
        peak = run.PeakMiB;
    }
    const int pages = PdfPages(Pdf);
    if (pages <= 0) {
        state.SkipWithError((std::string(Program) + " wrote no pages pdfinfo reads").c_str());
        return std::nullopt;
    }
    const double runs = static_cast<double>(state.iterations());
    const double bytesPerPage = static_cast<double>(std::filesystem::file_size(Pdf)) / pages;
    state.counters["peakMiB"] = peak;
    state.counters["cpuMs"] = cpu * 1000 / runs;
    state.counters["pages"] = pages;
    state.counters["bytesPerPage"] = bytesPerPage;
    return TPrinted{seconds / runs, bytesPerPage};
}

void LibreOfficeCsvToPdfProcess(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("LibreOffice baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const std::filesystem::path folder = Scratch().Path() / ("libreoffice-" + std::to_string(rows));
    const std::string& csv = CsvFile(rows);
    const std::vector<std::string> convert = {"/usr/bin/soffice", "-env:UserInstallation=file://" + (folder / "profile").string(),
                                              "--headless", "--convert-to", "pdf", "--outdir", folder.string(), csv};
    bench::RunProcess(convert); // a first start makes the profile
    const std::string pdf = (folder / std::filesystem::path(csv).stem()).string() + ".pdf";
    if (const auto printed = PrintRuns(state, convert, pdf, "soffice")) PeerFigures()[rows] = *printed;
}
BENCHMARK(LibreOfficeCsvToPdfProcess)->Apply(RowCounts)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void GridviewPrintProcess(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string pdf = (Scratch().Path() / ("gridview-" + std::to_string(rows) + ".pdf")).string();
    const auto printed = PrintRuns(state, {GRIDVIEW_PROGRAM, CsvFile(rows), "--print", pdf}, pdf, "gridview");
    const auto peer = PeerFigures().find(rows);
    if (!printed || peer == PeerFigures().end()) return;
    state.counters["timeVsLibreOffice"] = printed->Seconds / peer->second.Seconds;
    state.counters["bytesPerPageVsLibreOffice"] = printed->BytesPerPage / peer->second.BytesPerPage;
}
BENCHMARK(GridviewPrintProcess)->Apply(RowCounts)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
