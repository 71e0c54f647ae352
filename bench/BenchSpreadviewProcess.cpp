// spreadview opening workbooks of many one-number sheets as a whole process, at a size and at
// ten times the sheets: start-up, every sheet read, bound and computed, the first paint, and
// every sheet's cells listed (--cells, which walks the sheets as a save does). The time must
// grow as the sheets do. Beside it in the same run, python3-xlrd reading every sheet of the
// same workbook as a whole process too. The processes report their peak memory (peakMiB).
#include "BenchSize.h"
#include "ChildProcess.h"
#include "ManySheetsWorkbook.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const int FewSheets = bench::Sized(50, 5);

std::string TempName(const std::string& Name, int Sheets)
{
    return (std::filesystem::temp_directory_path() /
            (Name + "-" + std::to_string(Sheets) + "-" + std::to_string(::getpid())))
        .string();
}

void BM_SpreadviewManySheetsProcess(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("spreadview needs a display");
        return;
    }
    const int sheets = static_cast<int>(state.range(0));
    const std::string shot = TempName("bench-spreadview-shot", sheets) + ".png";
    const std::string cells = TempName("bench-spreadview-cells", sheets) + ".txt";
    bench::ReportProcess(state,
                         {SPREADVIEW_PROGRAM, "--screenshot", shot, "--cells", cells, bench::ManySheetsWorkbook(sheets)},
                         "spreadview");
    state.counters["sheets"] = sheets;
    std::filesystem::remove(shot);
    std::filesystem::remove(cells);
}
BENCHMARK(BM_SpreadviewManySheetsProcess)->ArgName("sheets")->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_XlrdManySheetsProcess(benchmark::State& state)
{
    const int sheets = static_cast<int>(state.range(0));
    const std::string program = "import sys, xlrd\n"
                                "b = xlrd.open_workbook(sys.argv[1])\n"
                                "print(sum(s.cell_value(0, 0) for s in b.sheets()))\n";
    bench::ReportProcess(state, {"/usr/bin/python3", "-c", program, bench::ManySheetsWorkbook(sheets)}, "python3-xlrd");
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_XlrdManySheetsProcess)->ArgName("sheets")->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
