// The string grid's model at 100,000 and a million rows, each operation beside
// a bare baseline measured in the same run: filling, real/display row mapping with
// hidden rows, hiding and showing scattered rows, deleting a block and
// appending rows one at a time, and hiding the rows a disjunct selection flags;
// clearing and sizing a grid that declares ten million rows beside one of ten; the memory a
// filled grid holds, and what is left once it is closed.
#include "grid/QuillGrid.h"
#include "grid/settings/MouseActions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"

#include "BenchMeasures.h"
#include "BenchSize.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The larger size; every benchmark runs at a tenth of it too.
const int MostRows = bench::Sized(1'000'000, 20'000);
constexpr int Cols = 10;

int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
// Hidden rows, the deleted block and the appended rows: a tenth of the rows each.
int TenthOf(int Rows) { return Rows / 10; }

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(MostRows / 10)->Arg(MostRows); }

std::string CellText(int c, int r) { return "R" + std::to_string(r) + "C" + std::to_string(c); }

// A shown form with a string grid of Rows x Cols.
struct TGridScene {
    TGridScene(int ARows, bool fill) : Rows(ARows)
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 1300, 1000);
        Grid = new TQuillStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBounds(0, 0, 1280, 960);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Form->Show();
        if (fill) Fill();
    }
    void Fill()
    {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) Grid->SetCells(c, r, CellText(c, r));
    }
    // Every tenth row, so the hidden rows are spread over the whole grid.
    void HideScattered()
    {
        for (int r = 5; r < Rows; r += 10) Grid->HideRow(r);
    }
    int Rows;
    std::unique_ptr<TForm> Form;
    TQuillStringGrid* Grid = nullptr;
};

void GridFillTenColumns(benchmark::State& state)
{
    const int rows = RowsOf(state);
    bench::MeasureFill(state, [rows] { return std::make_unique<TGridScene>(rows, false); }, static_cast<std::int64_t>(rows) * Cols);
}
BENCHMARK(GridFillTenColumns)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: the same texts in one flat vector of strings.
// A cell written in the last row of the grid beside one written in its first: the rows above
// a far cell hold nothing and cost no record.
void GridWriteOneCell(benchmark::State& state, bool Far)
{
    const int rows = RowsOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<TGridScene>(rows, false);
        state.ResumeTiming();
        scene->Grid->SetCells(Cols - 1, Far ? rows - 1 : 0, "far");
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
void GridWriteFarCell(benchmark::State& state) { GridWriteOneCell(state, true); }
BENCHMARK(GridWriteFarCell)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
void BaselineWriteFirstCell(benchmark::State& state) { GridWriteOneCell(state, false); }
BENCHMARK(BaselineWriteFirstCell)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

// A grid declaring ten million rows that stores ten, one of them hidden, beside the same
// rows in a grid of ten: clearing it all, and giving the second and the last row heights of
// their own. Both follow the rows stored and sized, not the rows declared;
// "heap_bytes" is what the grid grew by.
const int ManyDeclaredRows = bench::Sized(10'000'000, 100'000);
constexpr int StoredRows = 10;

void AtDeclaredSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(StoredRows)->Arg(ManyDeclaredRows); }

std::unique_ptr<TGridScene> DeclaredRowsScene(int Rows)
{
    auto scene = std::make_unique<TGridScene>(Rows, false);
    for (int r = 0; r < StoredRows; ++r)
        for (int c = 0; c < Cols; ++c) scene->Grid->SetCells(c, r, CellText(c, r));
    scene->Grid->HideRow(StoredRows / 2);
    return scene;
}

template <class TStep>
void MeasureDeclaredRows(benchmark::State& state, TStep Step)
{
    std::size_t grew = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = DeclaredRowsScene(RowsOf(state));
        const std::size_t before = bench::HeapInUse();
        state.ResumeTiming();
        Step(*scene->Grid);
        state.PauseTiming();
        grew = bench::HeapInUse() - std::min(before, bench::HeapInUse());
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["heap_bytes"] = static_cast<double>(grew);
}

void GridClearAllOfDeclaredRows(benchmark::State& state)
{
    MeasureDeclaredRows(state, [](TQuillStringGrid& Grid) { Grid.ClearAll(); });
}
BENCHMARK(GridClearAllOfDeclaredRows)->Apply(AtDeclaredSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void GridTallRowsAmongDeclaredRows(benchmark::State& state)
{
    MeasureDeclaredRows(state, [](TQuillStringGrid& Grid) {
        Grid.SetRowHeights(1, 3 * Grid.DefaultRowHeight());
        Grid.SetRowHeights(Grid.RowCount() - 1, 2 * Grid.DefaultRowHeight());
    });
}
BENCHMARK(GridTallRowsAmongDeclaredRows)->Apply(AtDeclaredSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BaselineFillVectorOfStrings(benchmark::State& state)
{
    const int rows = RowsOf(state);
    double bytesPerCell = 0;
    for (auto _ : state) {
        const std::size_t before = bench::HeapInUse();
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(rows) * Cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Cols; ++c) texts.push_back(CellText(c, r));
        bytesPerCell = static_cast<double>(bench::HeapInUse() - before) / (static_cast<double>(rows) * Cols);
        benchmark::DoNotOptimize(texts.data());
        state.PauseTiming();
        texts = {};
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows) * Cols);
}
BENCHMARK(BaselineFillVectorOfStrings)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// As many display-to-real and real-to-display mappings as rows, with a tenth of them hidden.
void GridRowMappings(benchmark::State& state)
{
    const int rows = RowsOf(state);
    TGridScene scene(rows, false);
    scene.HideScattered();
    const int shown = scene.Grid->RowCount();
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < rows / 2; ++i) {
            sum += scene.Grid->RealRowIndex(i % shown);
            sum += scene.Grid->DisplRowIndex(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(GridRowMappings)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// Baseline: the same count of reads from two plain index arrays.
void BaselineArrayReads(benchmark::State& state)
{
    const int rows = RowsOf(state);
    std::vector<int> displToReal(static_cast<std::size_t>(rows)), realToDispl(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) displToReal[static_cast<std::size_t>(i)] = realToDispl[static_cast<std::size_t>(i)] = i;
    const int shown = rows - TenthOf(rows);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < rows / 2; ++i) {
            sum += displToReal[static_cast<std::size_t>(i % shown)];
            sum += realToDispl[static_cast<std::size_t>(i)];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BaselineArrayReads)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// Hiding a tenth of a filled grid's rows, scattered, one by one, then showing all.
void GridHideScatteredThenUnhideAll(benchmark::State& state)
{
    const int rows = RowsOf(state);
    TGridScene scene(rows, true);
    for (auto _ : state) {
        scene.HideScattered();
        scene.Grid->UnHideRowsAll();
    }
    if (scene.Grid->RowCount() != rows) state.SkipWithError("rows did not come back");
    state.SetItemsProcessed(state.iterations() * TenthOf(rows));
}
BENCHMARK(GridHideScatteredThenUnhideAll)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: setting and clearing the same flags in a plain array.
void BaselineFlagScatteredRows(benchmark::State& state)
{
    const int rows = RowsOf(state);
    std::vector<unsigned char> hidden(static_cast<std::size_t>(rows), 0);
    for (auto _ : state) {
        for (int r = 5; r < rows; r += 10) hidden[static_cast<std::size_t>(r)] = 1;
        for (auto& h : hidden) h = 0;
        benchmark::DoNotOptimize(hidden.data());
    }
    state.SetItemsProcessed(state.iterations() * TenthOf(rows));
}
BENCHMARK(BaselineFlagScatteredRows)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// Flagging a tenth of a filled grid's rows, scattered, in a disjunct row
// selection, hiding the flagged rows in one pass, then showing all (the
// baseline above sets and clears the same flags).
void GridHideFlaggedRowsThenUnhideAll(benchmark::State& state)
{
    const int rows = RowsOf(state);
    TGridScene scene(rows, true);
    scene.Grid->MouseActions().SetDisjunctRowSelect(true);
    for (auto _ : state) {
        for (int r = 5; r < rows; r += 10) scene.Grid->SetRowSelect(r, true);
        scene.Grid->HideSelectedRows();
        scene.Grid->UnHideRowsAll();
        scene.Grid->ClearRowSelect();
    }
    if (scene.Grid->RowCount() != rows) state.SkipWithError("rows did not come back");
    state.SetItemsProcessed(state.iterations() * TenthOf(rows));
}
BENCHMARK(GridHideFlaggedRowsThenUnhideAll)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Deleting a block of a tenth of the rows from the middle of a filled grid.
void GridDeleteRowBlock(benchmark::State& state)
{
    const int rows = RowsOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<TGridScene>(rows, true);
        state.ResumeTiming();
        scene->Grid->RemoveRows(rows / 2, TenthOf(rows));
        state.PauseTiming();
        if (scene->Grid->RowCount() != rows - TenthOf(rows)) state.SkipWithError("wrong row count");
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(GridDeleteRowBlock)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: erasing the same block from a vector of rows of strings.
void BaselineEraseRowBlock(benchmark::State& state)
{
    const int rows = RowsOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<std::string>> table(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Cols; ++c) table[static_cast<std::size_t>(r)].push_back(CellText(c, r));
        state.ResumeTiming();
        table.erase(table.begin() + rows / 2, table.begin() + rows / 2 + TenthOf(rows));
        benchmark::DoNotOptimize(table.data());
        state.PauseTiming();
        table = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BaselineEraseRowBlock)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Appending a tenth of the rows one at a time to a filled grid, each filled.
// Every round appends to the same grid and the rows appended are removed
// after it, untimed; one round before the timing makes the memory the rows
// take come from the heap at both sizes. Else the first round's rows take it
// from the system, page by page, at several times the cost of the rows'
// own work, and with one round a size the growth said more of the
// allocator's state (what the sizes' scenes before had left it) than of the
// appends. The baseline runs alike.
template <typename Append, typename Drop>
void MeasureAppendRounds(benchmark::State& state, Append AppendRows, Drop DropRows)
{
    AppendRows();
    DropRows();
    for (auto _ : state) {
        AppendRows();
        state.PauseTiming();
        DropRows();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TenthOf(RowsOf(state)));
}

void GridAppendRowsOneByOne(benchmark::State& state)
{
    const int rows = RowsOf(state);
    TGridScene scene(rows, true);
    scene.HideScattered();
    MeasureAppendRounds(
        state,
        [&] {
            for (int i = 0; i < TenthOf(rows); ++i) {
                scene.Grid->AddRow();
                const int last = scene.Grid->RowCount() - 1;
                for (int c = 0; c < Cols; ++c) scene.Grid->SetCells(c, last, CellText(c, last));
            }
        },
        [&] { scene.Grid->RemoveRows(rows, TenthOf(rows)); });
    if (scene.Grid->RowCount() != rows) state.SkipWithError("wrong row count");
}
BENCHMARK(GridAppendRowsOneByOne)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: pushing the same rows onto a vector of rows of strings.
void BaselineAppendRows(benchmark::State& state)
{
    const int rows = RowsOf(state);
    std::vector<std::vector<std::string>> table(static_cast<std::size_t>(rows));
    MeasureAppendRounds(
        state,
        [&] {
            for (int i = 0; i < TenthOf(rows); ++i) {
                std::vector<std::string> row;
                for (int c = 0; c < Cols; ++c) row.push_back(CellText(c, rows + i));
                table.push_back(std::move(row));
            }
            benchmark::DoNotOptimize(table.data());
        },
        [&] { table.resize(static_cast<std::size_t>(rows)); });
}
BENCHMARK(BaselineAppendRows)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

namespace {

// The resident memory of this process now and at its peak, in MiB.
struct TResident {
    double Now = 0, Peak = 0;
};

TResident ResidentMemory()
{
    std::ifstream status("/proc/self/status");
    TResident resident;
    for (std::string line; std::getline(status, line);) {
        const auto mib = [&line] { return std::stod(line.substr(line.find(':') + 1)) / 1024; };
        if (line.starts_with("VmRSS:")) resident.Now = mib();
        if (line.starts_with("VmHWM:")) resident.Peak = mib();
    }
    return resident;
}

// A grid filled and then, with Close, destroyed (a file closed), in a child process of its own,
// so that no rows of another benchmark are held: the time of the fill (and the close), the
// resident memory the process grew by at its peak and at the end.
void MeasureFillThenMaybeClose(benchmark::State& state, bool Close)
{
    const int rows = RowsOf(state);
    TResident grew;
    for (auto _ : state) {
        int report[2];
        if (::pipe(report) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(report[0]);
            auto scene = std::make_unique<TGridScene>(rows, false);
            const TResident before = ResidentMemory();
            const auto start = std::chrono::steady_clock::now();
            scene->Fill();
            if (Close) scene.reset();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const TResident after = ResidentMemory();
            const double figures[] = {seconds, after.Peak - before.Now, after.Now - before.Now};
            const bool written = ::write(report[1], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
            ::_exit(written ? 0 : 1);
        }
        ::close(report[1]);
        double figures[3] = {};
        const bool read = ::read(report[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(figures[0]);
        grew = {figures[2], figures[1]};
    }
    state.counters["peak_grew_MiB"] = grew.Peak;
    state.counters["end_grew_MiB"] = grew.Now;
}

// A grid filled and closed gives the memory of its rows back to the system; kept, the same fill
// holds it.
void GridFillThenClose(benchmark::State& state) { MeasureFillThenMaybeClose(state, true); }
BENCHMARK(GridFillThenClose)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
void GridFillAndKeep(benchmark::State& state) { MeasureFillThenMaybeClose(state, false); }
BENCHMARK(GridFillAndKeep)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
