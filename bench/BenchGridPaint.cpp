// Painting one 1920 x 1080 screen of the string grid. Grids of 100,000 and a
// million rows scrolled to their end are measured beside the same grid with
// ten rows: painting must cost the same whatever the row count. Screens of
// 200 and 2,000 HTML cells are measured beside the same screens of plain
// cells, and screens of numbers of grids of 100,000 and a million rows
// coloured and formatted by the grid's events beside the same screens
// without them.
#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/Forms.h"
#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

struct TPaintScene {
    enum TTexts { Plain, Html, Numbers };
    TPaintScene(int Rows, int Cols, int ColWidth, int RowHeight, TTexts Texts)
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, ScreenWidth + 20, ScreenHeight + 40);
        Grid = new TQuillStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, ScreenWidth, ScreenHeight);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Grid->SetDefaultColWidth(ColWidth);
        Grid->SetDefaultRowHeight(RowHeight);
        Form->Show();
        // Only the rows of the last screen hold text: the rest never shows.
        const int shown = ScreenHeight / RowHeight + 1;
        for (int r = std::max(1, Rows - shown); r < Rows; ++r)
            for (int c = 1; c < Cols; ++c)
                Grid->SetCells(c, r, CellText(Texts, c, r));
        Grid->SetTopRow(std::max(1, Rows - shown + 1));
    }
    static std::string CellText(TTexts Texts, int c, int r)
    {
        switch (Texts) {
        case Html: return "<b>" + std::to_string(r) + "</b> <i>c" + std::to_string(c) + "</i>";
        case Numbers: return ((r + c) % 3 == 0 ? "-" : "") + std::to_string(r % 1000) + "." + std::to_string(c);
        case Plain: break;
        }
        return std::to_string(r) + " c" + std::to_string(c);
    }
    std::unique_ptr<TForm> Form;
    TQuillStringGrid* Grid = nullptr;
};

void PaintScreen(benchmark::State& state, TPaintScene& scene, int cells)
{
    for (auto _ : state) scene.Grid->Repaint();
    state.SetItemsProcessed(state.iterations() * cells);
}

// 20 columns of 96 pixels and rows of 108: ten rows fill the screen, so
// both grids paint the same cells.
void GridPaintScreenTenRows(benchmark::State& state)
{
    TPaintScene scene(10, 20, 96, 108, TPaintScene::Plain);
    PaintScreen(state, scene, 10 * 20);
}
BENCHMARK(GridPaintScreenTenRows)->Unit(benchmark::kMillisecond);

// Argument: the grid's rows, of which the last screen is painted.
void AtBothRowCounts(benchmark::internal::Benchmark* Bench)
{
    const int most = bench::Sized(1'000'000, 20'000);
    Bench->Arg(most / 10)->Arg(most)->Unit(benchmark::kMillisecond);
}

int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void GridPaintScreenRowsAtEnd(benchmark::State& state)
{
    TPaintScene scene(RowsOf(state), 20, 96, 108, TPaintScene::Plain);
    PaintScreen(state, scene, 10 * 20);
}
BENCHMARK(GridPaintScreenRowsAtEnd)->Apply(AtBothRowCounts);

// Argument: the cells on the screen, in 40 columns of 48 pixels and rows of
// 21 (50 rows fill the screen): 200 and 2,000 cells.
void AtBothCellCounts(benchmark::internal::Benchmark* Bench) { Bench->Arg(200)->Arg(2'000)->Unit(benchmark::kMillisecond); }

void PaintCells(benchmark::State& state, TPaintScene::TTexts Texts)
{
    const int cells = static_cast<int>(state.range(0));
    TPaintScene scene(cells / 40 + 1, 41, 48, 21, Texts);
    PaintScreen(state, scene, cells);
}

void GridPaintScreenPlainCells(benchmark::State& state) { PaintCells(state, TPaintScene::Plain); }
BENCHMARK(GridPaintScreenPlainCells)->Apply(AtBothCellCounts);

void GridPaintScreenHtmlCells(benchmark::State& state) { PaintCells(state, TPaintScene::Html); }
BENCHMARK(GridPaintScreenHtmlCells)->Apply(AtBothCellCounts);

// Rows of numbers, 50 rows of 21 pixels by 20 columns on the screen.
void GridPaintScreenNumbersNoEvents(benchmark::State& state)
{
    TPaintScene scene(RowsOf(state), 21, 91, 21, TPaintScene::Numbers);
    PaintScreen(state, scene, 1'000);
}
BENCHMARK(GridPaintScreenNumbersNoEvents)->Apply(AtBothRowCounts);

// The same screen with negative numbers coloured red and every number formatted.
void GridPaintScreenNumbersColourAndFormatEvents(benchmark::State& state)
{
    TPaintScene scene(RowsOf(state), 21, 91, 21, TPaintScene::Numbers);
    TQuillStringGrid& grid = *scene.Grid;
    grid.OnGetCellColor = [&grid](TObject*, int ARow, int ACol, TGridDrawState, TBrush*, TFont* AFont) {
        if (grid.Cells(ACol, ARow).starts_with('-')) AFont->SetColor(clRed);
    };
    grid.OnGetFloatFormat = [](TObject*, int, int, bool&, std::string& Format) { Format = "%.3f"; };
    PaintScreen(state, scene, 1'000);
}
BENCHMARK(GridPaintScreenNumbersColourAndFormatEvents)->Apply(AtBothRowCounts);

// A screen of 20 x 10 cells whose first cell holds a text of Arg megabytes, beside the same
// screen whose first cell holds a line (Arg 0): a cell lays out what it shows, so the long text
// costs no more than the line.
void GridPaintScreenLongCellText(benchmark::State& state)
{
    TPaintScene scene(10, 20, 96, 108, TPaintScene::Plain);
    const std::string word = "lorem ipsum dolor sit amet ";
    std::string text = word;
    while (text.size() < static_cast<std::size_t>(state.range(0)) << 20) text += text;
    scene.Grid->SetCells(1, 1, text);
    PaintScreen(state, scene, 200);
}
BENCHMARK(GridPaintScreenLongCellText)->Arg(0)->Arg(bench::Sized(16, 2))->Unit(benchmark::kMillisecond);

} // namespace
