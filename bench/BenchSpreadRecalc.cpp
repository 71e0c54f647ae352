// Recalculation of the spreadsheet grid in three shapes: a chain of 100,000 formulas
// (B1 = A1+1, each B below the one above plus 1), a fan of 100,000 (every B reads $A$1), and
// 1,000 formulas each summing the 65,535 cells of column A. Each is timed as built (filled
// and computed), as a full recalculation, as one input changed with only its dependents
// recalculated, and, for the chain, as a change near its end (ten dependents); the heap each
// sheet holds and the process's peak are reported. HyperFormula and LibreOffice Calc compute
// the same sheets in the same run when VISTRA_BENCH_PEERS=1 (a minute or two). A CSV file of
// 1,000,000 plain cells is loaded into the spreadsheet grid beside the string grid loading it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "BenchMeasures.h"
#include "BenchSize.h"
#include "TestPaths.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/Streams.h"
#include "spreadsheet/QuillSprd.h"

namespace {

const int Rows = bench::Sized(100000, 2000);
const int RangeRows = bench::Sized(65535, 2000);
constexpr int RangeFormulas = 1000;

enum TShape { Chain, Fan, Ranges };

std::string FormulaOf(TShape Shape, int Row)
{
    if (Shape == Ranges) return "=SUM(A1:A" + std::to_string(RangeRows) + ")*2";
    if (Shape == Fan) return "=$A$1+" + std::to_string(Row);
    return Row == 1 ? "=A1+1" : "=B" + std::to_string(Row - 1) + "+1";
}

// The input a change writes: A1 for the chain and the fan, a cell inside every range for the ranges.
int ChangedRow(TShape Shape) { return Shape == Ranges ? 5 : 1; }

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A sheet of the shape, filled and computed (or only its inputs written); the chain's and the fan's input A1 holds 1,
// column A of the ranges' sheet holds its row numbers.
std::unique_ptr<TQuillSpreadGrid> BuildSheet(TShape Shape, bool WithFormulas = true)
{
    backend::InstallHeadlessBackend();
    auto sheet = std::make_unique<TQuillSpreadGrid>(nullptr);
    const int rows = Shape == Ranges ? RangeRows : Rows;
    const int formulas = Shape == Ranges ? RangeFormulas : Rows;
    sheet->SetAutoHeaders(false);
    sheet->SetColCount(3);
    sheet->SetRowCount(rows + 1);
    sheet->SetFixedCols(1);
    sheet->SetFixedRows(1);
    sheet->SetAutoRecalc(false);
    if (Shape == Ranges)
        for (int r = 1; r <= rows; ++r) sheet->SetGridCell(1, r, std::to_string(r));
    else
        sheet->SetGridCell(1, 1, "1");
    if (WithFormulas) {
        for (int r = 1; r <= formulas; ++r) sheet->SetGridCell(2, r, FormulaOf(Shape, r));
        sheet->Recalc();
    }
    sheet->SetAutoRecalc(true);
    return sheet;
}

// One sheet per shape, built once and kept; the heap it took is kept with it.
struct TKeptSheet {
    std::unique_ptr<TQuillSpreadGrid> Grid;
    double HeapMegabytes = 0;
};

TKeptSheet& Kept(TShape Shape)
{
    static std::map<TShape, TKeptSheet> sheets;
    TKeptSheet& kept = sheets[Shape];
    if (!kept.Grid) {
        const std::size_t before = bench::HeapInUse();
        kept.Grid = BuildSheet(Shape);
        kept.HeapMegabytes = static_cast<double>(bench::HeapInUse() - before) / (1024.0 * 1024.0);
    }
    return kept;
}

TQuillSpreadGrid& Sheet(TShape Shape) { return *Kept(Shape).Grid; }

void ReportMemory(benchmark::State& state, TShape Shape)
{
    state.counters["heap_MB"] = Kept(Shape).HeapMegabytes;
    state.counters["peak_rss_MB"] = PeakMegabytes();
}

// Filling a fresh sheet and computing it, the sheet's heap measured alike.
void BM_SpreadBuild(benchmark::State& state)
{
    const auto shape = static_cast<TShape>(state.range(0));
    double heap = 0;
    for (auto _ : state) {
        const std::size_t before = bench::HeapInUse();
        auto sheet = BuildSheet(shape);
        heap = static_cast<double>(bench::HeapInUse() - before) / (1024.0 * 1024.0);
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = heap;
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SpreadBuild)->Arg(Ranges)->Arg(Chain)->Arg(Fan)->ArgName("shape")->Iterations(1)->Unit(benchmark::kMillisecond);

// The sheet typed as a person types it: the inputs first, then each formula written
// through the grid's cell writer with recalculation on, each computed as it comes.
void BM_SpreadTyped(benchmark::State& state)
{
    const auto shape = static_cast<TShape>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = BuildSheet(shape, false);
        state.ResumeTiming();
        const int formulas = shape == Ranges ? RangeFormulas : Rows;
        for (int r = 1; r <= formulas; ++r) sheet->SetCells(2, r, FormulaOf(shape, r));
        benchmark::DoNotOptimize(sheet->CalculatedValue(2, formulas));
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SpreadTyped)->Arg(Ranges)->Arg(Chain)->Arg(Fan)->ArgName("shape")->Iterations(1)->Unit(benchmark::kMillisecond);

// A running total over the given rows: B1 = SUM(A$1:A1), B2 = SUM(A$1:A2) ... Typed row by
// row, each formula computed as it comes and adding a range that the next one's
// recalculation looks up; or recalculated whole, as after loading it.
std::unique_ptr<TQuillSpreadGrid> RunningTotalInputs(int Rows)
{
    backend::InstallHeadlessBackend();
    auto sheet = std::make_unique<TQuillSpreadGrid>(nullptr);
    sheet->SetAutoHeaders(false);
    sheet->SetColCount(3);
    sheet->SetRowCount(Rows + 1);
    sheet->SetFixedCols(1);
    sheet->SetFixedRows(1);
    for (int r = 1; r <= Rows; ++r) sheet->SetGridCell(1, r, std::to_string(r));
    return sheet;
}

std::string RunningTotal(int Row) { return "=SUM(A$1:A" + std::to_string(Row) + ")"; }

void BM_SpreadRunningTotal(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = RunningTotalInputs(rows);
        state.ResumeTiming();
        for (int r = 1; r <= rows; ++r) sheet->SetCells(2, r, RunningTotal(r));
        benchmark::DoNotOptimize(sheet->CalculatedValue(2, rows));
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["formulas"] = benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpreadRunningTotal)->Arg(2000)->Arg(bench::Sized(20000, 200))->ArgName("rows")->Unit(benchmark::kMillisecond);

void BM_SpreadRunningTotalRecalc(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    auto sheet = RunningTotalInputs(rows);
    sheet->SetAutoRecalc(false);
    for (int r = 1; r <= rows; ++r) sheet->SetGridCell(2, r, RunningTotal(r));
    for (auto _ : state) sheet->Recalc();
    benchmark::DoNotOptimize(sheet->CalculatedValue(2, rows));
}
BENCHMARK(BM_SpreadRunningTotalRecalc)->Arg(2000)->Arg(bench::Sized(20000, 200))->ArgName("rows")->Unit(benchmark::kMillisecond);

// A file of running totals over formulas, as a workbook or a CSV file holds them: each row's
// amount is a product (C = A*B) and its total sums the amounts above (D = SUM(C$2:Cn)); with
// Totals2, E sums the totals above in turn (E = SUM(D$2:Dn)), so that every total lies in
// the ranges of the totals below it.
std::string RunningTotalFile(int Rows, bool Totals2)
{
    std::string csv = Totals2 ? "a,b,c,d,e\n" : "a,b,c,d\n";
    for (int r = 2; r <= Rows + 1; ++r) {
        const std::string n = std::to_string(r);
        csv += n + ",0." + std::to_string(r % 97) + ",=A" + n + "*B" + n + ",=SUM(C$2:C" + n + ")";
        if (Totals2) csv += ",=SUM(D$2:D" + n + ")";
        csv += "\n";
    }
    return csv;
}

// A sheet for a file's cells: no fixed rows or columns.
std::unique_ptr<TQuillSpreadGrid> FileSheet()
{
    backend::InstallHeadlessBackend();
    auto sheet = std::make_unique<TQuillSpreadGrid>(nullptr);
    sheet->SetFixedRows(0);
    sheet->SetFixedCols(0);
    return sheet;
}

// The file loaded into the grid, as a workbook or a CSV file is opened: the load's
// recalculation computes every formula.
void BM_SpreadRunningTotalLoad(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    const std::string csv = RunningTotalFile(rows, false);
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = FileSheet();
        TStringStream file(csv);
        state.ResumeTiming();
        sheet->LoadFromCSVStream(file);
        benchmark::DoNotOptimize(sheet->CalculatedValue(3, rows));
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["formulas"] = benchmark::Counter(2.0 * rows * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SpreadRunningTotalLoad)->Arg(2000)->Arg(bench::Sized(20000, 200))->ArgName("rows")->Unit(benchmark::kMillisecond);

// A CSV file of 1,000,000 cells without formulas (100,000 rows x 10 columns of numbers and
// texts) loaded into a spreadsheet grid, beside the string grid it extends loading the same text
// in the same run: what the spreadsheet grid adds to every cell written. Each grid holds the
// file's rows from a load before the timing, as a program opening one file after another does.
std::string PlainCellsFile()
{
    constexpr int Columns = 10;
    std::string csv;
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if (c) csv += ',';
            csv += c % 2 ? std::to_string(r * Columns + c) + ".5" : "Cell " + std::to_string(r) + "-" + std::to_string(c);
        }
        csv += '\n';
    }
    return csv;
}

void LoadPlainCells(benchmark::State& state, TQuillStringGrid& Grid)
{
    static const std::string csv = PlainCellsFile();
    const auto load = [&] {
        TStringStream file(csv);
        Grid.LoadFromCSVStream(file);
    };
    load();
    for (auto _ : state) load();
    if (Grid.RowCount() != Rows) state.SkipWithError("the grid holds another number of rows");
    state.SetItemsProcessed(state.iterations() * Rows * 10);
}

void BM_SpreadPlainCsvLoad(benchmark::State& state) { LoadPlainCells(state, *FileSheet()); }
BENCHMARK(BM_SpreadPlainCsvLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StringGridPlainCsvLoad(benchmark::State& state)
{
    backend::InstallHeadlessBackend();
    TQuillStringGrid grid(nullptr);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    LoadPlainCells(state, grid);
}
BENCHMARK(BM_StringGridPlainCsvLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first amount of the loaded totals of totals changes (A2): every formula of the sheet
// depends on it, each total through the ranges of all the totals below it.
void BM_SpreadRunningTotalChange(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    auto sheet = FileSheet();
    TStringStream file(RunningTotalFile(rows, true));
    sheet->LoadFromCSVStream(file);
    int value = 2;
    for (auto _ : state) {
        sheet->SetGridCell(0, 1, std::to_string(++value));
        sheet->RecalcCell(0, 1);
    }
    benchmark::DoNotOptimize(sheet->CalculatedValue(4, rows));
    state.counters["formulas"] = benchmark::Counter(3.0 * rows * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpreadRunningTotalChange)->Arg(2000)->Arg(bench::Sized(20000, 200))->ArgName("rows")->Unit(benchmark::kMillisecond);

// Running totals of euro amounts (B = SUM(A$1:An) over amounts typed as "€1.50"), their texts
// shown as a paint of every one of them asks for them, again and again: each shows euros, the
// look of what it reads.
void BM_SpreadShowResults(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    auto sheet = RunningTotalInputs(rows);
    sheet->SetAutoRecalc(false);
    for (int r = 1; r <= rows; ++r) {
        sheet->SetGridCell(1, r, "\u20AC" + std::to_string(r % 90) + ".50");
        sheet->SetGridCell(2, r, RunningTotal(r));
    }
    sheet->Recalc();
    auto& shown = static_cast<TQuillStringGrid&>(*sheet);
    std::string text;
    for (auto _ : state)
        for (int r = 1; r <= rows; ++r) {
            shown.GetDisplayCellText(2, r, text);
            benchmark::DoNotOptimize(text);
        }
    state.counters["cells"] = benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpreadShowResults)->Arg(1000)->Arg(10000)->ArgName("rows")->Unit(benchmark::kMillisecond);

void BM_SpreadFullRecalc(benchmark::State& state)
{
    const auto shape = static_cast<TShape>(state.range(0));
    TQuillSpreadGrid& sheet = Sheet(shape);
    for (auto _ : state) sheet.Recalc();
    const double formulas = shape == Ranges ? RangeFormulas : Rows;
    state.counters["formulas"] = benchmark::Counter(formulas * double(state.iterations()), benchmark::Counter::kIsRate);
    ReportMemory(state, shape);
}
BENCHMARK(BM_SpreadFullRecalc)->Arg(Ranges)->Arg(Chain)->Arg(Fan)->ArgName("shape")->Unit(benchmark::kMillisecond);

// The input changes and what reads it is recalculated, as after an edit.
void BM_SpreadOneChange(benchmark::State& state)
{
    const auto shape = static_cast<TShape>(state.range(0));
    TQuillSpreadGrid& sheet = Sheet(shape);
    const int row = ChangedRow(shape);
    int value = 1;
    for (auto _ : state) {
        sheet.SetGridCell(1, row, std::to_string(++value));
        sheet.RecalcCell(1, row);
    }
    benchmark::DoNotOptimize(sheet.CalculatedValue(2, shape == Chain ? Rows : 1));
    ReportMemory(state, shape);
}
BENCHMARK(BM_SpreadOneChange)->Arg(Ranges)->Arg(Chain)->Arg(Fan)->ArgName("shape")->Unit(benchmark::kMillisecond);

// A change with ten dependents on the same 100,000-formula sheet: its cost follows the
// dependents, not the sheet.
void BM_SpreadChangeNearChainEnd(benchmark::State& state)
{
    TQuillSpreadGrid& sheet = Sheet(Chain);
    const int row = Rows - 10;
    for (auto _ : state) sheet.RecalcCell(2, row);
}
BENCHMARK(BM_SpreadChangeNearChainEnd)->Unit(benchmark::kMicrosecond);

// A peer's "shape build_ms change_ms value [recalc_ms heap_mb]" lines, by shape.
// The peer runs once per command; its figures serve every measure.
const std::map<std::string, std::array<double, 4>>& PeerFigures(const std::string& Command)
{
    static std::map<std::string, std::map<std::string, std::array<double, 4>>> ran;
    if (const auto found = ran.find(Command); found != ran.end()) return found->second;
    std::map<std::string, std::array<double, 4>>& figures = ran[Command];
    FILE* pipe = popen(Command.c_str(), "r");
    if (!pipe) return figures;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string shape;
        double full = 0, change = 0, recalc = -1, heap = -1;
        std::string value;
        if (!(in >> shape >> full >> change)) continue;
        in >> value >> recalc >> heap;
        figures[shape] = {full, change, recalc, heap};
    }
    pclose(pipe);
    return figures;
}

void PeerBenchmark(benchmark::State& state, const std::string& Command)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("peer baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const std::string shape = state.range(0) == Fan ? "fan" : state.range(0) == Ranges ? "ranges" : "chain";
    // 0: built and computed, 1: one input changed, 2: full recalculation.
    const auto measure = static_cast<size_t>(state.range(1));
    for (auto _ : state) {
        const auto& figures = PeerFigures(Command);
        const auto found = figures.find(shape);
        if (found == figures.end() || found->second[measure] < 0) {
            state.SkipWithError("the peer gave no figures");
            break;
        }
        state.SetIterationTime(found->second[measure] / 1000.0);
        if (found->second[3] >= 0) state.counters["heap_MB"] = found->second[3];
    }
}

void BM_HyperFormula(benchmark::State& state)
{
    PeerBenchmark(state, "node --expose-gc " VISTRA_SOURCE_DIR "/bench/peers/HyperFormulaSheets.js " +
                             std::to_string(Rows) + " " + std::to_string(RangeFormulas));
}
BENCHMARK(BM_HyperFormula)
    ->ArgsProduct({{Ranges, Chain, Fan}, {0, 1, 2}})
    ->ArgNames({"shape", "measure"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_LibreOfficeCalc(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "vistra-bench-spread";
    std::filesystem::create_directories(folder);
    PeerBenchmark(state, "/usr/bin/python3 " VISTRA_SOURCE_DIR "/bench/peers/CalcSheets.py " + folder.string() + " " +
                             std::to_string(Rows) + " 2>/dev/null");
}
BENCHMARK(BM_LibreOfficeCalc)
    ->ArgsProduct({{Chain, Fan}, {0, 1}})
    ->ArgNames({"shape", "measure"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
