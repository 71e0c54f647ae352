// A screen of a workbook's numbers painted, and the workbook read into the grid, where the cells'
// number format names a colour for negatives ([Red]), beside the same workbook whose format names
// none: the colour, worked out from each shown cell's format and value, is paid for only by cells
// of such a format. Plain grids and spreadsheet grids alike.
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int ScreenWidth = 1920, ScreenHeight = 1080;
constexpr int Rows = 2'000, Cols = 20;

// Arguments: whether the format names a colour, and whether the grid is a spreadsheet grid.
void BothFormatsAndGrids(benchmark::internal::Benchmark* Bench)
{
    for (const int spread : {0, 1})
        for (const int coloured : {0, 1}) Bench->Args({coloured, spread});
    Bench->Unit(benchmark::kMillisecond);
}

// A workbook of Rows x Cols numbers, every third negative, in one format.
std::string Workbook(bool Coloured)
{
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("bench-section-colours-" + std::to_string(Coloured) + ".xls"))
                                 .string();
    TXLSFile out(nullptr);
    out.Connect();
    out.NewFile(1);
    TVyxFormat look = out.GetFormatList(15);
    look.Format = Coloured ? "#,##0.00;[Red]-#,##0.00" : "#,##0.00;-#,##0.00";
    const int xf = out.AddFormat(look);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            out.SetCellValueX(r, c, TXlsCellValue{Variant(((r + c) % 3 == 0 ? -1.0 : 1.0) * (r * 10 + c)), xf, false});
    out.Save(false, file, nullptr, nullptr, nullptr);
    return file;
}

struct TScene {
    explicit TScene(const benchmark::State& State)
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, ScreenWidth + 20, ScreenHeight + 40);
        Grid = State.range(1) ? new TQuillSpreadGrid(Form.get()) : new TQuillStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, ScreenWidth, ScreenHeight);
        File = Workbook(State.range(0) != 0);
        Form->Show();
    }
    ~TScene() { std::remove(File.c_str()); }
    void Read()
    {
        TQuillGridExcelIO io(nullptr);
        io.SetGridStartRow(0);
        io.SetGridStartCol(0);
        io.Options().SetImportCellProperties(true);
        io.SetQuillStringGrid(Grid);
        io.XLSImport(File);
    }
    std::unique_ptr<TForm> Form;
    TQuillStringGrid* Grid = nullptr;
    std::string File;
};

void BM_SectionColoursPaint(benchmark::State& state)
{
    TScene scene(state);
    scene.Read();
    for (auto _ : state) scene.Grid->Repaint();
}
BENCHMARK(BM_SectionColoursPaint)->Apply(BothFormatsAndGrids);

void BM_SectionColoursRead(benchmark::State& state)
{
    TScene scene(state);
    for (auto _ : state) scene.Read();
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}
BENCHMARK(BM_SectionColoursRead)->Apply(BothFormatsAndGrids)->Iterations(3);

} // namespace
