// Formula cells through the file object: writing 10,000 and 100,000 formulas
// from their text and saving, and opening the file and reading every
// formula's text, beside the python3 peers in the same run: xlwt writing the
// same formulas (a tenth of them, its formula compiler being slow; compare
// items per second) and xlrd reading the file we wrote.
#include "xlsAdapter/qorXLSAdapter.h"

#include "XlsBenchWorkbook.h"
#include "BenchSize.h"
#include "TestPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The larger count of rows, two formulas a row; each benchmark runs at a tenth of it too.
const int MostFormulaRows = bench::Sized(50000, 1000);

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(MostFormulaRows / 10)->Arg(MostFormulaRows); }

int FormulaRowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

std::string Written(int FormulaRows)
{
    return XLS_BENCH_DATA "/formulas-by-file-object-" + std::to_string(FormulaRows) + ".xls";
}

// Row r (from 1): a number in A, =A{r}*2+1 in B and =SUM($A$1:A{r})-B{r} in C.
void WriteFormulas(TXLSFile& workbook, int FormulaRows)
{
    for (int row = 1; row <= FormulaRows; ++row) {
        const std::string r = std::to_string(row);
        workbook.SetCellValue(row, 1, Variant(row));
        workbook.SetCellFormula(row, 2, "=A" + r + "*2+1");
        workbook.SetCellFormula(row, 3, "=SUM($A$1:A" + r + ")-B" + r);
    }
}

void BM_FileObjectWritesFormulas(benchmark::State& state)
{
    const int formulaRows = FormulaRowsOf(state);
    std::filesystem::create_directories(XLS_BENCH_DATA);
    for (auto _ : state) {
        TXLSFile workbook(nullptr);
        workbook.Connect();
        workbook.NewFile(1);
        WriteFormulas(workbook, formulaRows);
        workbook.AllowOverwritingFiles = true;
        workbook.Save(false, Written(formulaRows), nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * formulaRows * 2);
}
BENCHMARK(BM_FileObjectWritesFormulas)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: the file object's rows; xlwt writes a tenth of them.
void BM_XlwtWritesFormulas(benchmark::State& state)
{
    const int peerRows = FormulaRowsOf(state) / 10;
    std::filesystem::create_directories(XLS_BENCH_DATA);
    const std::string program = "import xlwt\nb = xlwt.Workbook()\nsh = b.add_sheet('Sheet1')\n"
                                "for r in range(1, " + std::to_string(peerRows + 1) + "):\n"
                                " sh.write(r - 1, 0, r)\n"
                                " sh.write(r - 1, 1, xlwt.Formula('A%d*2+1' % r))\n"
                                // The program runs inside the shell's double quotes.
                                " sh.write(r - 1, 2, xlwt.Formula('SUM(\\$A\\$1:A%d)-B%d' % (r, r)))\n"
                                "b.save('" XLS_BENCH_DATA "/formulas-by-xlwt.xls')";
    double peak = 0;
    if (!bench::TimePython(state, program, "python3-xlwt", peak)) return;
    state.SetItemsProcessed(state.iterations() * peerRows * 2);
}
BENCHMARK(BM_XlwtWritesFormulas)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseManualTime();

// The file BM_FileObjectWritesFormulas writes, made here when it has not run.
std::string FormulaWorkbook(int FormulaRows)
{
    const std::string file = Written(FormulaRows);
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(XLS_BENCH_DATA);
        TXLSFile workbook(nullptr);
        workbook.Connect();
        workbook.NewFile(1);
        WriteFormulas(workbook, FormulaRows);
        workbook.Save(false, file, nullptr, nullptr, nullptr);
    }
    return file;
}

void BM_FileObjectReadsFormulaTexts(benchmark::State& state)
{
    const int formulaRows = FormulaRowsOf(state);
    const std::string file = FormulaWorkbook(formulaRows);
    std::size_t characters = 0;
    for (auto _ : state) {
        TXLSFile workbook(nullptr);
        workbook.Connect();
        workbook.OpenFile(file);
        characters = 0;
        for (int row = 1; row <= workbook.MaxRow(); ++row)
            for (int col = 2; col <= 3; ++col)
                characters += workbook.GetCellFormula(row, col).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * formulaRows * 2);
}
BENCHMARK(BM_FileObjectReadsFormulaTexts)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// xlrd does not decode formulas: it reads each formula cell's last result.
void BM_XlrdReadsFormulaCells(benchmark::State& state)
{
    const int formulaRows = FormulaRowsOf(state);
    const std::string program = "import xlrd\nb = xlrd.open_workbook('" + FormulaWorkbook(formulaRows) +
                                "')\nsh = b.sheet_by_index(0)\nn = 0\n"
                                "for r in range(sh.nrows):\n n += len(sh.row_values(r))";
    double peak = 0;
    if (!bench::TimePython(state, program, "python3-xlrd", peak)) return;
    state.SetItemsProcessed(state.iterations() * formulaRows * 2);
}
BENCHMARK(BM_XlrdReadsFormulaCells)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
