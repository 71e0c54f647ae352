// gridconv converting a workbook of numbers (.xls, 16 columns) to CSV as a whole process, at a
// tenth of the rows a workbook holds and at all of them (104,848 and 1,048,560 cells), beside
// the same reading and writing inside this process (the sheet into a spreadsheet grid set up as
// gridconv sets it, then its CSV, without gridconv's start-up and its other steps) and beside
// python3-xlrd reading the same workbook and writing the same CSV with Python's csv module, as
// a whole process too, in the same run, and beside the minimal reader as a process at both sizes
// in each iteration. The processes report their peak memory (peakMiB).
// Then gridconv writing the workbook of numbers as a workbook again, and gridconv on workbooks of
// many one-number sheets, to CSV and to a workbook again, beside LibreOffice converting them.
#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "spreadsheet/QuillSprd.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/BoundSheets.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include "BenchSize.h"
#include "ChildProcess.h"
#include "ManySheetsWorkbook.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

const int FullRows = bench::Sized(65535, 2'000);
constexpr int Columns = 16;

// Argument 1: a tenth of the rows; 10: all of them.
int RowsOf(const benchmark::State& state) { return state.range(0) == 10 ? FullRows : FullRows / 10; }

std::string TempName(const std::string& Name, int Rows)
{
    return (std::filesystem::temp_directory_path() /
            (Name + "-" + std::to_string(Rows) + "-" + std::to_string(::getpid())))
        .string();
}

// The workbook of Rows x 16 numbers (r * 16 + c + 0.5), written once by the engine.
const std::string& NumbersWorkbook(int Rows)
{
    static std::map<int, std::string> files;
    std::string& file = files[Rows];
    if (file.empty()) {
        file = TempName("bench-gridconv", Rows) + ".xls";
        TXLSFile out(nullptr);
        out.Connect();
        out.NewFile(1);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) out.SetCellValue(r + 1, c + 1, Variant(r * Columns + c + 0.5));
        classes::SaveFileThrough(file, [&](TStream& s) { out.Save(true, file, {}, {}, &s); });
        if (files.size() == 1)
            std::atexit([] {
                for (const auto& [rows, name] : files) std::filesystem::remove(name);
            });
    }
    return file;
}

void BM_GridconvProcess(benchmark::State& state)
{
    const std::string& book = NumbersWorkbook(RowsOf(state));
    const std::string csv = TempName("bench-gridconv-out", RowsOf(state)) + ".csv";
    bench::ReportProcess(state, {GRIDCONV_PROGRAM, book, csv}, "gridconv");
    state.counters["cells"] = static_cast<double>(RowsOf(state)) * Columns;
    std::filesystem::remove(csv);
}
BENCHMARK(BM_GridconvProcess)->ArgName("rows_tenths")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// gridconv reads every sheet of a workbook (the first's formulas may read the others) and writes
// the first as CSV: the time must grow as the sheets do, 10x for 10x the sheets.
const int FewSheets = bench::Sized(200, 20);

void BM_GridconvManySheetsProcess(benchmark::State& state)
{
    const int sheets = static_cast<int>(state.range(0));
    const std::string csv = TempName("bench-gridconv-sheets-out", sheets) + ".csv";
    bench::ReportProcess(state, {GRIDCONV_PROGRAM, bench::ManySheetsWorkbook(sheets), csv}, "gridconv");
    state.counters["sheets"] = sheets;
    std::filesystem::remove(csv);
}
BENCHMARK(BM_GridconvManySheetsProcess)->ArgName("sheets")->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// gridconv writing the workbook of numbers as a workbook again: the save starts from the file as
// read and writes the cells over it, which costs no more than writing them anew.
void BM_GridconvToWorkbookProcess(benchmark::State& state)
{
    const std::string& book = NumbersWorkbook(RowsOf(state));
    const std::string xls = TempName("bench-gridconv-xls-out", RowsOf(state)) + ".xls";
    bench::ReportProcess(state, {GRIDCONV_PROGRAM, book, xls}, "gridconv");
    state.counters["cells"] = static_cast<double>(RowsOf(state)) * Columns;
    std::filesystem::remove(xls);
}
BENCHMARK(BM_GridconvToWorkbookProcess)->ArgName("rows_tenths")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// gridconv writing every sheet of such a workbook as a workbook again: the file is written once,
// and the time must grow as the sheets do.
void BM_GridconvManySheetsToWorkbookProcess(benchmark::State& state)
{
    const int sheets = static_cast<int>(state.range(0));
    const std::string xls = TempName("bench-gridconv-sheets-out", sheets) + ".xls";
    bench::ReportProcess(state, {GRIDCONV_PROGRAM, bench::ManySheetsWorkbook(sheets), xls}, "gridconv");
    state.counters["sheets"] = sheets;
    std::filesystem::remove(xls);
}
BENCHMARK(BM_GridconvManySheetsToWorkbookProcess)->ArgName("sheets")->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The peer in the same run: LibreOffice converting the same workbook to Format (CSV: its first
// sheet; xls: every sheet), a whole process with its start-up, measured when VISTRA_BENCH_PEERS=1.
void LibreOfficeManySheets(benchmark::State& state, const std::string& Format)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("LibreOffice baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const int sheets = static_cast<int>(state.range(0));
    const std::string folder = TempName("bench-libreoffice-sheets", sheets);
    const std::vector<std::string> convert = {"/usr/bin/soffice", "-env:UserInstallation=file://" + folder + "/profile",
                                              "--headless", "--convert-to", Format, "--outdir", folder + "/out",
                                              bench::ManySheetsWorkbook(sheets)};
    bench::RunProcess(convert); // a first start makes the profile
    bench::ReportProcess(state, convert, "soffice");
    state.counters["sheets"] = sheets;
    std::filesystem::remove_all(folder);
}

void BM_LibreOfficeManySheetsProcess(benchmark::State& state) { LibreOfficeManySheets(state, "csv"); }
BENCHMARK(BM_LibreOfficeManySheetsProcess)->ArgName("sheets")->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_LibreOfficeManySheetsToWorkbookProcess(benchmark::State& state) { LibreOfficeManySheets(state, "xls"); }
BENCHMARK(BM_LibreOfficeManySheetsToWorkbookProcess)->ArgName("sheets")->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_XlrdProcess(benchmark::State& state)
{
    const std::string& book = NumbersWorkbook(RowsOf(state));
    const std::string csv = TempName("bench-xlrd-out", RowsOf(state)) + ".csv";
    const std::string program = "import csv, sys, xlrd\n"
                                "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                "with open(sys.argv[2], 'w', newline='') as f:\n"
                                "    w = csv.writer(f)\n"
                                "    for r in range(s.nrows): w.writerow(s.row_values(r))\n";
    bench::ReportProcess(state, {"/usr/bin/python3", "-c", program, book, csv}, "python3-xlrd");
    state.counters["cells"] = static_cast<double>(RowsOf(state)) * Columns;
    std::filesystem::remove(csv);
}
BENCHMARK(BM_XlrdProcess)->ArgName("rows_tenths")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// gridconv reading the workbook into its grid and writing the CSV, beside the minimal reader
// (MinimalXls), each a whole process, run one after the other at both sizes in every iteration,
// so that the ratio and each one's growth for ten times the cells hold on a loaded machine; the
// processor time of each (user and system; cpu_ counters) says the same where the wall time
// waits for a processor. The time reported is gridconv's at all the rows.
// Both do the same work for these cells and write the same fields: the minimal reader opens the
// container, walks the workbook's records and makes each number its shortest text (std::to_chars;
// a date as yyyy-mm-dd), one string a cell, then writes them as CSV, quoting where the grid does,
// after a UTF-8 mark. It applies no number format, reads no looks, formulas or sheet structure
// and checks nothing. gridconv does all of that on top: each cell's text is the one its number
// format shows, checked to read back as its number, and looks and formulas are read and the
// formulas computed before the CSV is written.
void BM_GridconvBesideMinimalReader(benchmark::State& state)
{
#ifdef MINIMAL_XLS_PROGRAM
    struct TSums {
        double Small = 0, Large = 0;
    } gridconv, least, gridconvCpu, leastCpu, gridconvPeak, leastPeak;
    for (auto _ : state) {
        for (const int rows : {FullRows / 10, FullRows}) {
            const auto add = [rows](TSums& Sums, double Value) { (rows == FullRows ? Sums.Large : Sums.Small) += Value; };
            const std::string& book = NumbersWorkbook(rows);
            const std::string ours = TempName("bench-gridconv-out", rows) + ".csv";
            const std::string theirs = TempName("bench-minimal-out", rows) + ".csv";
            const bench::TProcessRun run = bench::RunProcess({GRIDCONV_PROGRAM, book, ours});
            const bench::TProcessRun peer = bench::RunProcess({MINIMAL_XLS_PROGRAM, book, theirs});
            std::filesystem::remove(ours);
            std::filesystem::remove(theirs);
            if (!run.Ok || !peer.Ok) {
                state.SkipWithError("gridconv or the minimal reader failed");
                return;
            }
            add(gridconv, run.Seconds);
            add(gridconvCpu, run.CpuSeconds);
            add(gridconvPeak, run.PeakMiB);
            add(least, peer.Seconds);
            add(leastCpu, peer.CpuSeconds);
            add(leastPeak, peer.PeakMiB);
            if (rows == FullRows) state.SetIterationTime(run.Seconds);
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["small_ms"] = gridconv.Small * 1000 / runs;
    state.counters["minimal_ms"] = least.Large * 1000 / runs;
    state.counters["vs_minimal"] = gridconv.Large / least.Large;
    state.counters["small_vs_minimal"] = gridconv.Small / least.Small;
    state.counters["growth"] = gridconv.Large / gridconv.Small;
    state.counters["minimal_growth"] = least.Large / least.Small;
    state.counters["cpu_ms"] = gridconvCpu.Large * 1000 / runs;
    state.counters["cpu_vs_minimal"] = gridconvCpu.Large / leastCpu.Large;
    state.counters["small_cpu_vs_minimal"] = gridconvCpu.Small / leastCpu.Small;
    state.counters["cpu_growth"] = gridconvCpu.Large / gridconvCpu.Small;
    state.counters["minimal_cpu_growth"] = leastCpu.Large / leastCpu.Small;
    state.counters["peakMiB"] = gridconvPeak.Large / runs;
    state.counters["minimal_peakMiB"] = leastPeak.Large / runs;
    state.counters["cells"] = static_cast<double>(FullRows) * Columns;
#else
    state.SkipWithError("built without the minimal reader");
#endif
}
BENCHMARK(BM_GridconvBesideMinimalReader)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// What gridconv does for the file inside this process: the sheet read into gridconv's own
// sheets, computed, and written as CSV.
void BM_ReadAndWriteInProcess(benchmark::State& state)
{
    const std::string& book = NumbersWorkbook(RowsOf(state));
    const std::string csv = TempName("bench-inprocess-out", RowsOf(state)) + ".csv";
    backend::InstallHeadlessBackend();
    for (auto _ : state) {
        // The workbook holds one sheet.
        tools::TBoundSheets sheets;
        sheets.AddWorkbookSheets(book);
        sheets.Compute();
        tools::SaveAnyGridFile(sheets.Sheet(0), csv);
    }
    state.counters["cells"] = static_cast<double>(RowsOf(state)) * Columns;
    std::filesystem::remove(csv);
}
BENCHMARK(BM_ReadAndWriteInProcess)->ArgName("rows_tenths")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
