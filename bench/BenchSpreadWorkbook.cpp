// Workbooks whose cost must follow what they hold: N sheets of one formula each, every sheet
// reading the next (bound and computed as one workbook), one sum over the whole of another
// sheet (A1:IV65536) holding N numbers, the grids of N sheets made, and N sheets of one number
// each saved as one workbook. Each runs at a size and at ten times it, so the growth shows;
// HyperFormula builds the same workbooks in the same run when VISTRA_BENCH_PEERS=1, and
// python3-xlwt writes the same sheets.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <new>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BenchSize.h"
#include "PythonPeer.h"
#include "ScratchFolder.h"
#include "TestPaths.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "grid/settings/SearchFooter.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SheetReaders.h"

// Every allocation of the process counted, so that making a grid reports how many it asks for:
// their number, not only their time, must follow what a sheet holds.
namespace {
std::atomic<long long> Allocations{0};
}

// Kept out of line, so the compiler pairs each new with its delete: a delete inlined into
// free() beside a new that is not looks to it like freeing what malloc never gave.
[[gnu::noinline]] void* operator new(std::size_t Size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(Size ? Size : 1)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* Block) noexcept { std::free(Block); }
[[gnu::noinline]] void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }

namespace {

const int FewSheets = bench::Sized(200, 20);
const int FewFilled = bench::Sized(1000, 100);

// Sheets S0, S1 ... bound as a workbook's are; unbound before they go.
class TWorkbook {
public:
    explicit TWorkbook(int Sheets)
    {
        backend::InstallHeadlessBackend();
        for (int k = 0; k < Sheets; ++k) {
            auto& sheet = FSheets.emplace_back(std::make_unique<TQuillSpreadGrid>(nullptr));
            sheet->SetAutoHeaders(false);
            sheet->SetAutoRecalc(false);
            sheet->SetFixedCols(0);
            sheet->SetFixedRows(0);
            TGridBinderItem* item = FBinder.Grids().Add();
            item->SetGrid(sheet.get());
            item->SetName("S" + std::to_string(k));
        }
    }
    ~TWorkbook()
    {
        for (auto& sheet : FSheets) sheet->SetBinder(nullptr);
    }
    TQuillSpreadGrid& operator[](int k) { return *FSheets[static_cast<std::size_t>(k)]; }
    int Count() const { return static_cast<int>(FSheets.size()); }
    void Bind()
    {
        for (auto& sheet : FSheets) sheet->SetBinder(&FBinder);
    }

private:
    TGridBinder FBinder{nullptr};
    std::vector<std::unique_ptr<TQuillSpreadGrid>> FSheets;
};

// Made, bound and computed: sheet k's A1 is S(k+1)!A1+1, the last one's 1.
void BM_SpreadManySheets(benchmark::State& state)
{
    const int sheets = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TWorkbook book(sheets);
        for (int k = 0; k < sheets; ++k) {
            book[k].SetColCount(1);
            book[k].SetRowCount(1);
            book[k].SetGridCell(0, 0, k + 1 == sheets ? "1" : "=S" + std::to_string(k + 1) + "!A1+1");
        }
        book.Bind();
        book[0].RecalcBoundGrids();
        Variant value = book[0].GetCalculatedValue(0, 0);
        benchmark::DoNotOptimize(value);
    }
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_SpreadManySheets)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond);

// S0!A1 sums S1!A1:IV65536, a sheet that holds its numbers in the first rows of column A.
void BM_SpreadSumOfAnotherSheet(benchmark::State& state)
{
    const int filled = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TWorkbook book(2);
        book[0].SetColCount(1);
        book[0].SetRowCount(1);
        book[0].SetGridCell(0, 0, "=SUM(S1!A1:IV65536)");
        book[1].SetColCount(256);
        book[1].SetRowCount(65536);
        for (int r = 0; r < filled; ++r) book[1].SetGridCell(0, r, std::to_string(r + 1));
        book.Bind();
        book[0].RecalcBoundGrids();
        Variant value = book[0].GetCalculatedValue(0, 0);
        benchmark::DoNotOptimize(value);
    }
    state.counters["filled"] = filled;
}
BENCHMARK(BM_SpreadSumOfAnotherSheet)->Arg(FewFilled)->Arg(10 * FewFilled)->Unit(benchmark::kMillisecond);

// The grids of N sheets made and freed, as a workbook read makes one for each sheet, beside the
// same with each grid's find bar shown, which makes the bar's buttons and glyphs as every grid
// made them before the bar was made when first shown. Each reports the allocations a grid asks
// of operator new (allocs/sheet) and the memory it holds (KiB/sheet, C allocations included): a
// grid made in memory the process has not touched before pays for that memory's first use, the
// larger part of the time on a machine of costly page faults, so that the larger size, made once
// in memory never used, grows faster than the smaller one made again and again over memory
// already touched. Beside them, grids given the room spreadview gives a sheet (26 columns,
// 200 rows, their headers) and one number, as spreadview opens a sheet of one cell: what such
// a sheet costs must follow its cells, not its room.
enum class TSheetGrid { Bare, WithFindBar, InSpreadviewsRoom };

void MakeSheetGrids(benchmark::State& state, TSheetGrid Kind)
{
    backend::InstallHeadlessBackend();
    const int sheets = static_cast<int>(state.range(0));
    long long made = 0;
    double bytes = 0;
    for (auto _ : state) {
        const long long before = Allocations.load(std::memory_order_relaxed);
        const std::size_t held = mallinfo2().uordblks;
        std::vector<std::unique_ptr<TQuillSpreadGrid>> grids;
        for (int k = 0; k < sheets; ++k) {
            auto& grid = grids.emplace_back(std::make_unique<TQuillSpreadGrid>(nullptr));
            if (Kind == TSheetGrid::WithFindBar) grid->SearchFooter().SetVisible(true);
            if (Kind == TSheetGrid::InSpreadviewsRoom) {
                grid->SetColCount(1 + 26);
                grid->SetRowCount(1 + 200);
                grid->SetGridCell(1, 1, std::to_string(k));
            }
        }
        made += Allocations.load(std::memory_order_relaxed) - before;
        bytes += static_cast<double>(mallinfo2().uordblks - held);
        benchmark::DoNotOptimize(grids.data());
    }
    state.counters["sheets"] = sheets;
    state.counters["allocs/sheet"] = static_cast<double>(made) / static_cast<double>(state.iterations()) / sheets;
    state.counters["KiB/sheet"] = bytes / 1024 / static_cast<double>(state.iterations()) / sheets;
}

void BM_SheetGridsMade(benchmark::State& state) { MakeSheetGrids(state, TSheetGrid::Bare); }
BENCHMARK(BM_SheetGridsMade)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond);

void BM_SheetGridsMadeWithTheirFindBars(benchmark::State& state) { MakeSheetGrids(state, TSheetGrid::WithFindBar); }
BENCHMARK(BM_SheetGridsMadeWithTheirFindBars)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond);

void BM_OneCellSheetGridsInSpreadviewsRoom(benchmark::State& state) { MakeSheetGrids(state, TSheetGrid::InSpreadviewsRoom); }
BENCHMARK(BM_OneCellSheetGridsInSpreadviewsRoom)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond);

// A paste into one sheet of N bound sheets, each with a formula of its own, the first sheet reading
// the one pasted into: recalculated by the pasted grid alone (which takes along the formulas
// elsewhere that read it), with the sheets that read it, and beside every sheet as before.
enum class TPasteRecalc { Grid, Readers, EverySheet };

void RecalcAfterAPaste(benchmark::State& state, TPasteRecalc How)
{
    const int sheets = static_cast<int>(state.range(0));
    TWorkbook book(sheets);
    for (int k = 0; k < sheets; ++k) {
        book[k].SetColCount(3);
        book[k].SetRowCount(1);
        book[k].SetGridCell(0, 0, std::to_string(k));
        book[k].SetGridCell(1, 0, "=A1*2");
    }
    book[0].SetGridCell(2, 0, "=S1!A1+1");
    book.Bind();
    book[0].RecalcBoundGrids();
    int pasted = 0;
    for (auto _ : state) {
        book[1].SetGridCell(0, 0, std::to_string(++pasted));
        switch (How) {
        case TPasteRecalc::Grid: book[1].Recalc(); break;
        case TPasteRecalc::Readers: TQuillSpreadGrid::RecalcTogether(GridAndItsReaders(book[1])); break;
        case TPasteRecalc::EverySheet: book[1].RecalcBoundGrids(); break;
        }
    }
    if (book[0].GetCalculatedValue(2, 0).AsDouble() != pasted + 1) state.SkipWithError("the reading sheet did not follow");
    state.counters["sheets"] = sheets;
}

void BM_PastedSheetRecalculated(benchmark::State& state) { RecalcAfterAPaste(state, TPasteRecalc::Grid); }
BENCHMARK(BM_PastedSheetRecalculated)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond);

void BM_PastedSheetAndItsReadersRecalculated(benchmark::State& state) { RecalcAfterAPaste(state, TPasteRecalc::Readers); }
BENCHMARK(BM_PastedSheetAndItsReadersRecalculated)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond);

void BM_PasteRecalculatingEverySheet(benchmark::State& state) { RecalcAfterAPaste(state, TPasteRecalc::EverySheet); }
BENCHMARK(BM_PasteRecalculatingEverySheet)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond);

// N sheets S1 ... SN, each holding its number in A1, written as one workbook from their grids
// through the bridge, as a save of every sheet writes them: grids of their first size, and
// grids of the room spreadview gives a sheet (26 columns, 200 rows, headers), beside the same
// saved asking every empty cell for its look, as a save did before (a format handler, which
// may style any cell, makes it ask them all).
void SaveManySheets(benchmark::State& state, bool SpreadviewRoom, bool AsksEveryCell)
{
    backend::InstallHeadlessBackend();
    const int sheets = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<TQuillSpreadGrid>> grids;
    std::vector<std::string> names;
    for (int k = 1; k <= sheets; ++k) {
        auto& grid = grids.emplace_back(std::make_unique<TQuillSpreadGrid>(nullptr));
        if (SpreadviewRoom) {
            grid->SetColCount(1 + 26);
            grid->SetRowCount(1 + 200);
        }
        grid->SetGridCell(1, 1, std::to_string(k));
        names.push_back("S" + std::to_string(k));
    }
    const bench::TScratchFolder folder("bench-saved-sheets-");
    const std::string file = (folder.Path() / "sheets.xls").string();
    TQuillGridExcelIO io(nullptr);
    io.SetQuillStringGrid(grids.front().get());
    if (AsksEveryCell) io.OnCellFormat = [](TObject*, int, int, int, int, const std::string&, TVyxFormat&) {};
    for (auto _ : state)
        io.XLSExportSheets(file, names, [&](int Sheet, const std::string&) { return grids[static_cast<std::size_t>(Sheet)].get(); });
    state.counters["sheets"] = sheets;
}

void BM_WorkbookOfManySheetsSaved(benchmark::State& state) { SaveManySheets(state, false, false); }
BENCHMARK(BM_WorkbookOfManySheetsSaved)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorkbookOfManyRoomySheetsSaved(benchmark::State& state) { SaveManySheets(state, true, false); }
BENCHMARK(BM_WorkbookOfManyRoomySheetsSaved)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorkbookOfManyRoomySheetsSavedAskingEveryCell(benchmark::State& state) { SaveManySheets(state, true, true); }
BENCHMARK(BM_WorkbookOfManyRoomySheetsSavedAskingEveryCell)
    ->Arg(FewSheets)
    ->Arg(10 * FewSheets)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// python3-xlwt writing the same sheets as a whole process (its start, about 50 ms, included).
void BM_XlwtWritesManySheets(benchmark::State& state)
{
    const int sheets = static_cast<int>(state.range(0));
    const bench::TScratchFolder folder("bench-xlwt-sheets-");
    const std::string program = "import xlwt\n"
                                "b = xlwt.Workbook()\n"
                                "for k in range(1, " + std::to_string(sheets + 1) + "):\n"
                                "    b.add_sheet('S%d' % k).write(0, 0, k)\n"
                                "b.save('" + (folder.Path() / "sheets.xls").string() + "')";
    double peakMiB = 0;
    bench::TimePython(state, program, "python3-xlwt", peakMiB);
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_XlwtWritesManySheets)->Arg(FewSheets)->Arg(10 * FewSheets)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// HyperFormula's "shape size build_ms" lines, run once for every size.
const std::map<std::pair<std::string, int>, double>& PeerFigures()
{
    static std::map<std::pair<std::string, int>, double> figures;
    static bool ran = false;
    if (ran) return figures;
    ran = true;
    const std::string command = "node " VISTRA_SOURCE_DIR "/bench/peers/HyperFormulaWorkbook.js " +
                                std::to_string(FewSheets) + " " + std::to_string(10 * FewSheets) + " -- " +
                                std::to_string(FewFilled) + " " + std::to_string(10 * FewFilled);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return figures;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string shape;
        int size = 0;
        double ms = 0;
        if (in >> shape >> size >> ms) figures[{shape, size}] = ms;
    }
    pclose(pipe);
    return figures;
}

void PeerBenchmark(benchmark::State& state, const std::string& Shape)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("peer baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    for (auto _ : state) {
        const auto found = PeerFigures().find({Shape, static_cast<int>(state.range(0))});
        if (found == PeerFigures().end()) {
            state.SkipWithError("the peer gave no figures");
            break;
        }
        state.SetIterationTime(found->second / 1000.0);
    }
}

void BM_HyperFormulaManySheets(benchmark::State& state) { PeerBenchmark(state, "sheets"); }
BENCHMARK(BM_HyperFormulaManySheets)
    ->Arg(FewSheets)
    ->Arg(10 * FewSheets)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_HyperFormulaSumOfAnotherSheet(benchmark::State& state) { PeerBenchmark(state, "range"); }
BENCHMARK(BM_HyperFormulaSumOfAnotherSheet)
    ->Arg(FewFilled)
    ->Arg(10 * FewFilled)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
