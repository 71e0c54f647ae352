// 1,000 and 10,000 wheel notches (each benchmark's argument) through the window messages on a
// grid of 1,000,000 rows, moving the current row and scrolling the view, beside the same moves
// made directly on the grid in the same run: a notch costs what its move costs, and ten times
// the notches ten times the time. VISTRA_BENCH_SMALL=1 shrinks the grid and the notches for a
// quick smoke run.
#include "BenchSize.h"
#include "grid/QuillGrid.h"
#include "grid/settings/MouseActions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

const int Notches = bench::Sized(10'000, 500);

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(Notches / 10)->Arg(Notches); }
int Rows() { return bench::Sized(1'000'000, 20'000); }
// Rows a notch moves.
constexpr int NotchRows = 3;

struct TWheelScene {
    explicit TWheelScene(TWheelAction Action)
    {
        backend::InstallHeadlessBackend();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 640, 480);
        grid = new TQuillStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetColCount(4);
        grid->SetRowCount(Rows() + 1);
        grid->MouseActions().SetWheelAction(Action);
        form->Show();
        grid->SetFocus();
    }
    std::unique_ptr<TForm> form;
    TQuillStringGrid* grid = nullptr;
};

// Down the grid notch by notch, then back up to where it began.
void WheelNotches(benchmark::State& state, TWheelAction Action)
{
    const int notches = static_cast<int>(state.range(0));
    TWheelScene scene(Action);
    for (auto _ : state) {
        for (int i = 0; i < notches; ++i) backend::input::Wheel(*scene.grid, -120);
        for (int i = 0; i < notches; ++i) backend::input::Wheel(*scene.grid, 120);
    }
    if (scene.grid->Row() != 1 || scene.grid->TopRow() != 1) state.SkipWithError("the wheel did not come back");
    state.SetItemsProcessed(state.iterations() * 2 * notches);
}

void GridWheelMovesTheRow(benchmark::State& state) { WheelNotches(state, waMoveSelection); }
void GridWheelScrolls(benchmark::State& state) { WheelNotches(state, waScroll); }

// Baselines: the same row moves and scrolls made directly, no messages.
void GridDirectMovesBaseline(benchmark::State& state)
{
    const int notches = static_cast<int>(state.range(0));
    TWheelScene scene(waMoveSelection);
    for (auto _ : state) {
        for (int i = 1; i <= notches; ++i) scene.grid->FocusCell(1, 1 + i * NotchRows, true);
        for (int i = notches - 1; i >= 0; --i) scene.grid->FocusCell(1, 1 + i * NotchRows, true);
    }
    state.SetItemsProcessed(state.iterations() * 2 * notches);
}

void GridDirectScrollsBaseline(benchmark::State& state)
{
    const int notches = static_cast<int>(state.range(0));
    TWheelScene scene(waScroll);
    for (auto _ : state) {
        for (int i = 1; i <= notches; ++i) scene.grid->SetTopRow(1 + i * NotchRows);
        for (int i = notches - 1; i >= 0; --i) scene.grid->SetTopRow(1 + i * NotchRows);
    }
    state.SetItemsProcessed(state.iterations() * 2 * notches);
}

} // namespace

BENCHMARK(GridDirectMovesBaseline)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GridWheelMovesTheRow)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GridDirectScrollsBaseline)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GridWheelScrolls)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
