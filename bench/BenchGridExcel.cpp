// A grid of 65,535 rows x 10 numbers (the most rows a binary workbook holds)
// exported to .xls and imported back through the bridge, beside the same
// workbook written and read through the engine directly and, with
// VISTRA_BENCH_PEERS=1, by LibreOffice Calc, in the same run. Each reports
// its export (write) and import (read) halves as counters.
#include "grid/QuillGrid.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int Rows = 65535;
constexpr int Columns = 10;

std::string TempName(const char* Name)
{
    return (std::filesystem::temp_directory_path() / (std::string(Name) + std::to_string(::getpid()) + ".xls"))
        .string();
}

std::string CellText(int Row, int Col) { return std::to_string(Row * Columns + Col) + ".5"; }

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// Sets the iteration's time to both halves and keeps their sums for the counters.
struct THalves {
    double Export = 0, Import = 0;
    void Add(benchmark::State& state, double ExportMs, double ImportMs)
    {
        Export += ExportMs;
        Import += ImportMs;
        state.SetIterationTime((ExportMs + ImportMs) / 1000.0);
    }
    void Report(benchmark::State& state) const
    {
        const double n = static_cast<double>(state.iterations());
        if (n == 0) return;
        state.counters["export_ms"] = Export / n;
        state.counters["import_ms"] = Import / n;
        state.counters["cells"] = static_cast<double>(Rows) * Columns;
    }
};

std::unique_ptr<TQuillStringGrid> FilledGrid()
{
    auto grid = std::make_unique<TQuillStringGrid>(nullptr);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetColCount(Columns);
    grid->SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) grid->SetCells(c, r, CellText(r, c));
    return grid;
}

void ExportThroughBridge(TQuillStringGrid& Grid, const std::string& File)
{
    TQuillGridExcelIO io(nullptr);
    io.SetGridStartRow(0);
    io.SetGridStartCol(0);
    io.Options().SetExportOverwrite(omAlways);
    io.SetQuillStringGrid(&Grid);
    io.XLSExport(File);
}

void BM_BridgeExportsAndImports(benchmark::State& state)
{
    const auto grid = FilledGrid();
    const std::string file = TempName("bench-bridge");
    TQuillStringGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    THalves halves;
    for (auto _ : state) {
        const auto start = Clock::now();
        ExportThroughBridge(*grid, file);
        const double exported = MillisecondsSince(start);
        const auto importStart = Clock::now();
        TQuillGridExcelIO io(nullptr);
        io.SetGridStartRow(0);
        io.SetGridStartCol(0);
        io.SetQuillStringGrid(&back);
        io.XLSImport(file);
        benchmark::DoNotOptimize(back.Cells(Columns - 1, Rows - 1));
        halves.Add(state, exported, MillisecondsSince(importStart));
    }
    halves.Report(state);
    std::filesystem::remove(file);
}
BENCHMARK(BM_BridgeExportsAndImports)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_EngineWritesAndReads(benchmark::State& state)
{
    const std::string file = TempName("bench-engine");
    THalves halves;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            TXLSFile out(nullptr);
            out.Connect();
            out.NewFile(1);
            for (int r = 0; r < Rows; ++r)
                for (int c = 0; c < Columns; ++c) out.SetCellString(r + 1, c + 1, CellText(r, c));
            classes::SaveFileThrough(file, [&](TStream& s) { out.Save(true, file, {}, {}, &s); });
        }
        const double written = MillisecondsSince(start);
        const auto readStart = Clock::now();
        TXLSFile in(nullptr);
        in.Connect();
        in.OpenFile(file);
        double sum = 0;
        // The sheet's extent is measured once: each call walks every row.
        const int maxRow = in.MaxRow(), maxCol = in.MaxCol();
        for (int r = 1; r <= maxRow; ++r)
            for (int c = 1; c <= maxCol; ++c) sum += in.GetCellValue(r, c).AsDouble();
        benchmark::DoNotOptimize(sum);
        halves.Add(state, written, MillisecondsSince(readStart));
    }
    halves.Report(state);
    std::filesystem::remove(file);
}
BENCHMARK(BM_EngineWritesAndReads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// LibreOffice Calc opening the bridge's workbook (its import) and saving it as
// .xls again (its export), timed inside soffice: its start-up is not counted.
void BM_LibreOfficeCalc(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("peer baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / ("vistra-bench-xls" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "bridge.xls").string();
    ExportThroughBridge(*FilledGrid(), file);
    const std::string command = "/usr/bin/python3 " VISTRA_SOURCE_DIR "/bench/peers/CalcXlsExchange.py " +
                                folder.string() + " " + file + " 2>/dev/null";
    THalves halves;
    for (auto _ : state) {
        double imported = -1, exported = -1, cells = 0;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, pipe)) {
                std::istringstream in(line);
                std::string tag;
                if (in >> tag >> imported >> exported >> cells && tag == "xls") break;
            }
            pclose(pipe);
        }
        if (imported < 0 || cells != static_cast<double>(Rows) * Columns) {
            state.SkipWithError("LibreOffice gave no figures for the whole sheet");
            break;
        }
        halves.Add(state, exported, imported);
    }
    halves.Report(state);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LibreOfficeCalc)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
