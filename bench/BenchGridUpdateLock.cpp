// 10,000 and 100,000 cells (each benchmark's argument) written inside BeginUpdate/EndUpdate on a
// grid shown in a form, beside the same writes on a grid that has no window at all, in the
// same run: the update lock should make a shown grid cost what a bare one
// does. The one repaint the lock owes afterwards is timed on its own, and
// a fourth case writes the shown grid without the lock, each write asking
// for its cell's repaint. VISTRA_BENCH_SMALL=1 shrinks the writes for a
// smoke run.
#include "BenchSize.h"
#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const int MostWrites = bench::Sized(100'000, 5'000);
constexpr int Cols = 10;

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(MostWrites / 10)->Arg(MostWrites); }

int Writes(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The texts are made once, outside the timing; fewer writes take the first of them.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        made.reserve(MostWrites);
        for (int i = 0; i < MostWrites; ++i) made.push_back("v" + std::to_string(i));
        return made;
    }();
    return texts;
}

void Fill(TQuillStringGrid& Grid, int AWrites)
{
    const auto& texts = Texts();
    for (int i = 0; i < AWrites; ++i) Grid.SetCells(i % Cols, 1 + i / Cols, texts[static_cast<std::size_t>(i)]);
}

void Size(TQuillStringGrid& Grid, int AWrites)
{
    Grid.SetColCount(Cols);
    Grid.SetRowCount(AWrites / Cols + 2);
}

// A grid for AWrites cells shown in a form.
struct TShownGrid {
    explicit TShownGrid(int AWrites)
    {
        backend::InstallHeadlessBackend();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 800, 600);
        grid = new TQuillStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 780, 580);
        Size(*grid, AWrites);
        form->Show();
        backend::input::Pump();
    }
    std::unique_ptr<TForm> form;
    TQuillStringGrid* grid = nullptr;
};

void GridSetCellsLockedShown(benchmark::State& state)
{
    TShownGrid shown(Writes(state));
    for (auto _ : state) {
        shown.grid->BeginUpdate();
        Fill(*shown.grid, Writes(state));
        shown.grid->EndUpdate();
        state.PauseTiming();
        shown.form->Update();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Writes(state));
}

// The one repaint of the whole grid that EndUpdate leaves owed.
void GridRepaintAfterUnlock(benchmark::State& state)
{
    TShownGrid shown(Writes(state));
    Fill(*shown.grid, Writes(state));
    for (auto _ : state) {
        shown.grid->Invalidate();
        shown.form->Update();
    }
}

void GridSetCellsUnlockedShown(benchmark::State& state)
{
    TShownGrid shown(Writes(state));
    for (auto _ : state) {
        Fill(*shown.grid, Writes(state));
        shown.form->Update();
    }
    state.SetItemsProcessed(state.iterations() * Writes(state));
}

// Baseline: the same writes into a grid with no parent and no window.
void GridSetCellsNoWindowBaseline(benchmark::State& state)
{
    backend::InstallHeadlessBackend();
    TQuillStringGrid grid(nullptr);
    Size(grid, Writes(state));
    for (auto _ : state) Fill(grid, Writes(state));
    state.SetItemsProcessed(state.iterations() * Writes(state));
}

} // namespace

BENCHMARK(GridSetCellsNoWindowBaseline)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSetCellsLockedShown)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(GridRepaintAfterUnlock)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSetCellsUnlockedShown)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);
