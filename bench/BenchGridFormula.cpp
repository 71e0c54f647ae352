// The formula evaluator over a grid of numbers, 10 columns and twice as many rows as formula
// rows: per formula row an independent formula (A1*2+B1 and so on) and a link of a chain (each
// cell the one above plus a number), at 5,000 and 50,000 formula rows, against LibreOffice Calc
// computing the same sheet headless in the same run.
//
// The LibreOffice baseline runs only with VISTRA_BENCH_PEERS=1 (it takes about a minute):
// its computation time is the time to convert the sheet with its formulas to CSV minus the
// time to convert the same sheet with the formula cells holding plain numbers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "spreadsheet/QuillPars.h"
#include "BenchSize.h"

namespace {

constexpr int Columns = 10;
// The larger count of formula rows; each benchmark runs at a tenth of it too.
const int MostFormulaRows = bench::Sized(50000, 1000);

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(MostFormulaRows / 10)->Arg(MostFormulaRows); }

// The grid's rows for a count of formula rows.
int GridRows(int FormulaRows) { return 2 * FormulaRows; }

std::string Independent(int row)
{
    return "A" + std::to_string(row) + "*2+B" + std::to_string(row);
}

std::string ChainLink(int row)
{
    return row == 1 ? "C1" : "L" + std::to_string(row - 1) + "+C" + std::to_string(row);
}

double CellNumber(int col, int row)
{
    return (row % 97) + col * 0.5;
}

// The grid of numbers, made once per size; written coordinates start at its first cell.
TQuillStringGrid& NumberGrid(int Rows)
{
    static std::map<int, std::unique_ptr<TQuillStringGrid>> made;
    std::unique_ptr<TQuillStringGrid>& grid = made[Rows];
    if (!grid) {
        backend::InstallHeadlessBackend();
        grid = std::make_unique<TQuillStringGrid>(nullptr);
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        grid->SetColCount(Columns + 2);
        grid->SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) grid->SetCells(c, r, std::to_string(CellNumber(c, r + 1)));
    }
    return *grid;
}

void BM_GridFormulaSheet(benchmark::State& state)
{
    const int formulaRows = static_cast<int>(state.range(0));
    TQuillStringGrid& grid = NumberGrid(GridRows(formulaRows));
    TGridFormula formula(&grid);
    std::vector<double> chain(formulaRows, 0.0);
    // Column L (index 11) holds the chain's computed values.
    formula.OnGetStoredValue = [&](TBaseGrid*, int col, int row, Variant& value) {
        if (col != 11) return false;
        value = Variant(chain[static_cast<size_t>(row)]);
        return true;
    };
    std::vector<std::string> independent, links;
    for (int r = 1; r <= formulaRows; ++r) {
        independent.push_back(Independent(r));
        links.push_back(ChainLink(r));
    }
    double total = 0;
    for (auto _ : state) {
        Variant result;
        for (int r = 0; r < formulaRows; ++r) {
            formula.SetExpression(independent[static_cast<size_t>(r)]);
            formula.SetRow(r);
            formula.SetCol(10);
            formula.Calc(result);
            total += result.AsDouble();
        }
        for (int r = 0; r < formulaRows; ++r) {
            formula.SetExpression(links[static_cast<size_t>(r)]);
            formula.SetRow(r);
            formula.SetCol(11);
            formula.Calc(result);
            chain[static_cast<size_t>(r)] = result.AsDouble();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["formulas"] = benchmark::Counter(2.0 * formulaRows * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GridFormulaSheet)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// Counts and lookups over a whole sheet of 256 x 65,536 cells that stores a column of 1,000
// numbers, against SUM over the same range in the same run: each costs what the sheet stores.
const char* const WholeSheetFormulas[] = {"SUM(A1:IV65536)", "COUNTBLANK(A1:IV65536)", "COUNTIF(A1:IV65536;\">500\")",
                                          "MATCH(\"<>x\";B1:IV65536)"};

void BM_WholeSheetRange(benchmark::State& state)
{
    static std::unique_ptr<TQuillStringGrid> sheet;
    if (!sheet) {
        backend::InstallHeadlessBackend();
        sheet = std::make_unique<TQuillStringGrid>(nullptr);
        sheet->SetFixedRows(0);
        sheet->SetFixedCols(0);
        sheet->SetColCount(257);
        sheet->SetRowCount(65536);
        for (int r = 0; r < 1000; ++r) sheet->SetCells(0, r, std::to_string(r));
    }
    TGridFormula formula(sheet.get());
    formula.SetCol(256);
    formula.SetExpression(WholeSheetFormulas[state.range(0)]);
    for (auto _ : state) {
        Variant result;
        formula.Calc(result);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(WholeSheetFormulas[state.range(0)]);
}
BENCHMARK(BM_WholeSheetRange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Writes the sheet as CSV: ten number columns, then the two formula columns (or, without
// formulas, plain numbers in their place).
void WriteSheet(const std::filesystem::path& file, int FormulaRows, bool withFormulas)
{
    std::ofstream out(file);
    for (int r = 1; r <= GridRows(FormulaRows); ++r) {
        for (int c = 0; c < Columns; ++c) out << CellNumber(c, r) << ',';
        if (r <= FormulaRows && withFormulas)
            out << '=' << Independent(r) << ",=" << ChainLink(r);
        else
            out << "0,0";
        out << '\n';
    }
}

double ConvertSeconds(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    const std::string command = "soffice -env:UserInstallation=file://" + (folder / "profile").string() +
                                " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir " +
                                (folder / "out").string() + " " + file.string() + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    if (status != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void BM_LibreOfficeSheet(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("LibreOffice baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const int formulaRows = static_cast<int>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / "vistra-bench-formulas";
    std::filesystem::create_directories(folder);
    WriteSheet(folder / "formulas.csv", formulaRows, true);
    WriteSheet(folder / "values.csv", formulaRows, false);
    ConvertSeconds(folder, folder / "values.csv"); // a first start creates the profile
    for (auto _ : state) {
        const double withFormulas = ConvertSeconds(folder, folder / "formulas.csv");
        const double plain = ConvertSeconds(folder, folder / "values.csv");
        if (withFormulas < 0 || plain < 0) {
            state.SkipWithError("soffice failed");
            break;
        }
        state.SetIterationTime(std::max(0.0, withFormulas - plain));
        state.counters["with_formulas_s"] = withFormulas;
        state.counters["values_only_s"] = plain;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LibreOfficeSheet)->Apply(AtBothSizes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
