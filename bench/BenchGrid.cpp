// A string grid of 1,000,000 rows by 10 columns, and of a tenth of the rows (each benchmark's
// argument is its rows): filling every cell, the rectangle of the last row, scrolling to the end
// and painting one screen. Only the fill should grow with the rows.
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/Forms.h"
#include "platform/ui/grids/StringGrid.h"

#include "BenchMeasures.h"
#include "BenchSize.h"

#include <benchmark/benchmark.h>


#include <memory>
#include <string>

namespace {

const int MostRows = bench::Sized(1'000'000, 20'000);
constexpr int Cols = 10;

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(MostRows / 10)->Arg(MostRows); }

// A shown form with a 1280 x 960 grid of ARows rows.
struct TGridScene {
    explicit TGridScene(int ARows) : Rows(ARows)
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 1300, 1000);
        Grid = new TStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBounds(0, 0, 1280, 960);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(ARows);
        Form->Show();
    }
    void Fill()
    {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) Grid->SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
    }
    int Rows;
    std::unique_ptr<TForm> Form;
    TStringGrid* Grid = nullptr;
};

// Every cell written once with a short text, as a loader fills a grid.
void FillMillionRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    bench::MeasureFill(state, [rows] { return std::make_unique<TGridScene>(rows); }, static_cast<std::int64_t>(rows) * Cols);
}
BENCHMARK(FillMillionRows)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->Iterations(2);

// The rectangle and offset of the last row with the view at the end, on an
// axis whose row heights vary (so positions come from the prefix sums).
void LastRowCellRect(benchmark::State& state)
{
    TGridScene scene(static_cast<int>(state.range(0)));
    const int last = scene.Rows - 1;
    for (int r = 0; r < scene.Rows; r += 7) scene.Grid->SetRowHeights(r, 30 + r % 11);
    scene.Grid->SetTopRow(last);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Grid->CellRect(Cols - 1, last));
        benchmark::DoNotOptimize(scene.Grid->RowOffset(last));
    }
}
BENCHMARK(LastRowCellRect)->Apply(AtBothSizes);

// Ctrl+End from the first cell and Ctrl+Home back: the current cell moves,
// the view scrolls to the end and back.
void ScrollToEndAndBack(benchmark::State& state)
{
    TGridScene scene(static_cast<int>(state.range(0)));
    for (int r = 0; r < scene.Rows; r += 7) scene.Grid->SetRowHeights(r, 30 + r % 11);
    scene.Grid->SetFocus();
    for (auto _ : state) {
        backend::input::PressKey(*scene.Form, VK_END, TShiftState{ssCtrl});
        backend::input::PressKey(*scene.Form, VK_HOME, TShiftState{ssCtrl});
    }
    if (scene.Grid->Row() != scene.Grid->FixedRows()) state.SkipWithError("the current row did not come back");
}
BENCHMARK(ScrollToEndAndBack)->Apply(AtBothSizes)->Unit(benchmark::kMicrosecond);

// One full screen of filled cells painted at the end of the grid.
void PaintOneScreen(benchmark::State& state)
{
    TGridScene scene(static_cast<int>(state.range(0)));
    scene.Fill();
    scene.Grid->Perform(WM_VSCROLL, MakeWParam(SB_BOTTOM, 0), 0);
    for (auto _ : state) {
        scene.Grid->Repaint();
    }
    state.counters["rows_shown"] = scene.Grid->VisibleRowCount();
}
BENCHMARK(PaintOneScreen)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

} // namespace
