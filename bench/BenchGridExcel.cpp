// A grid of 65,535 rows x 10 numbers (the most rows a binary workbook holds)
// exported to .xls and imported back through the bridge, beside the same
// workbook written and read through the engine directly, in the same run.
#include "grid/QuillGrid.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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

void BM_BridgeExportsAndImports(benchmark::State& state)
{
    TQuillStringGrid grid(nullptr);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(Columns);
    grid.SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) grid.SetCells(c, r, CellText(r, c));
    const std::string file = TempName("bench-bridge");
    TQuillStringGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    for (auto _ : state) {
        TQuillGridExcelIO io(nullptr);
        io.SetGridStartRow(0);
        io.SetGridStartCol(0);
        io.Options().SetExportOverwrite(omAlways);
        io.SetQuillStringGrid(&grid);
        io.XLSExport(file);
        io.SetQuillStringGrid(&back);
        io.XLSImport(file);
        benchmark::DoNotOptimize(back.Cells(Columns - 1, Rows - 1));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_BridgeExportsAndImports)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_EngineWritesAndReads(benchmark::State& state)
{
    const std::string file = TempName("bench-engine");
    for (auto _ : state) {
        {
            TXLSFile out(nullptr);
            out.Connect();
            out.NewFile(1);
            for (int r = 0; r < Rows; ++r)
                for (int c = 0; c < Columns; ++c) out.SetCellString(r + 1, c + 1, CellText(r, c));
            classes::SaveFileThrough(file, [&](TStream& s) { out.Save(true, file, {}, {}, &s); });
        }
        TXLSFile in(nullptr);
        in.Connect();
        in.OpenFile(file);
        double sum = 0;
        for (int r = 1; r <= in.MaxRow(); ++r)
            for (int c = 1; c <= in.MaxCol(); ++c) sum += in.GetCellValue(r, c).AsDouble();
        benchmark::DoNotOptimize(sum);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_EngineWritesAndReads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
