// Printing the string grid: every page of a grid of 10,000 and of 100,000 rows written to a
// PDF file, beside the same pages drawn into an A4 bitmap one after another. Both cost the
// same per row at either size: printing is linear in the rows. VISTRA_BENCH_SMALL=1 takes
// 1,000 and 10,000 rows for a quick smoke run. With VISTRA_BENCH_PEERS=1, LibreOffice Calc
// exports the same rows, read from a CSV file, as PDF in the same run (its start-up and the
// CSV import not counted), at both sizes: time and bytes per page set beside ours,
// each look's bytes per page too, and gridview's own pages. A sparse
// grid of ten times the rows with the same cells filled shows what its empty
// cells cost, and a sparse grid's preview, opened and turned, beside a dense one's.
#include "BenchSize.h"
#include "ScratchFolder.h"
#include "ThreadCpu.h"
#include "TestPaths.h"
#include "grid/QuillGrid.h"
#include "grid/model/PrintSettings.h"
#include "grid/paint/GridLooks.h"
#include "grid/print/GridPrinter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Printers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Two sizes ten times apart show whether the cost follows the rows.
void RowCounts(benchmark::internal::Benchmark* Bench)
{
    const int rows = bench::Sized(10'000, 1'000);
    Bench->Arg(rows)->Arg(rows * 10);
}

constexpr int Columns = 4;
std::string CellText(int Col, int Row) { return "R" + std::to_string(Row) + " C" + std::to_string(Col); }

// Time and bytes per page beside the totals.
void ReportPages(benchmark::State& state, double Milliseconds, int Pages, std::uintmax_t Bytes)
{
    state.counters["pages"] = Pages;
    if (Pages <= 0) return;
    state.counters["ms_per_page"] = Milliseconds / Pages;
    state.counters["KB_per_page"] = double(Bytes) / 1024.0 / Pages;
}

struct TPrintScene {
    explicit TPrintScene(int Rows)
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Grid = new TQuillStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetColCount(Columns);
        Grid->SetRowCount(Rows + 1);
        Grid->SetFixedCols(0);
        for (int c = 0; c < Columns; ++c) {
            Grid->SetCells(c, 0, "Column " + std::to_string(c));
            for (int r = 1; r <= Rows; ++r) Grid->SetCells(c, r, CellText(c, r));
        }
        Grid->PrintSettings().SetRepeatFixedRows(true);
        Grid->PrintSettings().SetPageNr(ppBottomCenter);
        File = (Scratch.Path() / ("rows-" + std::to_string(Rows) + ".pdf")).string();
        Printer()->SetFileName(File);
    }
    // A folder of this run's own, so that two runs at once never write the same file.
    bench::TScratchFolder Scratch{"bench-print-"};
    std::unique_ptr<TForm> Form;
    TQuillStringGrid* Grid = nullptr;
    std::string File;
};

// Prints the scene's grid to its PDF file once an iteration and reports the time a page and the file's size.
void PrintEachIteration(benchmark::State& state, TPrintScene& scene)
{
    double milliseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Grid->Print();
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    ReportPages(state, milliseconds / double(state.iterations()), scene.Grid->PrintNrOfPages(),
                std::filesystem::file_size(scene.File));
}

void GridPrintToPdf(benchmark::State& state)
{
    TPrintScene scene(static_cast<int>(state.range(0)));
    PrintEachIteration(state, scene);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GridPrintToPdf)->Apply(RowCounts)->Iterations(1)->Unit(benchmark::kMillisecond);

// The baseline: the same pages laid out and drawn for the preview and shown in a bitmap of an A4 page.
void GridPrintPagesToBitmaps(benchmark::State& state)
{
    TPrintScene scene(static_cast<int>(state.range(0)));
    // A print job leaves the pages to draw at all of them; a preview then draws each.
    scene.Grid->Print();
    TBitmap page;
    page.SetSize(794, 1123);
    scene.Grid->OnPrintPage = [&page](TObject*, TCanvas*, int, int, int) {
        page.Canvas()->Brush()->SetColor(clWhite);
        page.Canvas()->FillRect({0, 0, page.Width(), page.Height()});
    };
    for (auto _ : state) scene.Grid->PrintPreview(*page.Canvas(), {0, 0, page.Width(), page.Height()});
    state.counters["pages"] = scene.Grid->PrintNrOfPages();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GridPrintPagesToBitmaps)->Apply(RowCounts)->Iterations(1)->Unit(benchmark::kMillisecond);

// A sparse grid: 100 filled cells in 10 columns of 1,000 and of 10,000 rows
// (100 and 1,000 with VISTRA_BENCH_SMALL), every page written to a PDF file.
// The content is the same at both sizes: the cost beyond it is the pages of
// empty cells.
void GridSparsePrintToPdf(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TPrintScene scene(0);
    scene.Grid->SetColCount(10);
    scene.Grid->SetRowCount(rows);
    for (int i = 0; i < 100; ++i) scene.Grid->SetCells(i % 10, i * rows / 100, "cell " + std::to_string(i));
    PrintEachIteration(state, scene);
}
BENCHMARK(GridSparsePrintToPdf)
    ->Arg(bench::Sized(1'000, 100))
    ->Arg(bench::Sized(10'000, 1'000))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A preview of a sparse grid as gridview shows a workbook of nine cells and one far away: 200
// columns of 20,000 rows (2,000 with VISTRA_BENCH_SMALL), row numbers shown by an event in the
// fixed column, the columns as wide as they show. Opened (its pages counted and page 1 drawn)
// beside a dense grid of the same rows filled in 4 columns, then turned page by page while
// the preview keeps its measures: a turn measures no cell again.
struct TPreviewScene : TPrintScene {
    TPreviewScene(int Rows, bool Sparse) : TPrintScene(Sparse ? 0 : Rows - 1)
    {
        if (Sparse) {
            Grid->SetColCount(200);
            Grid->SetRowCount(Rows);
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r) Grid->SetCells(c, r, CellText(c, r));
            Grid->SetCells(199, Rows - 1, "far");
        }
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        Grid->OnGetDisplText = [this](TObject*, int ACol, int ARow, std::string& Value) {
            if (ACol == 0 && ARow > 0 && Value.empty()) Value = std::to_string(ARow);
        };
        Grid->PrintSettings().SetNoAutoSize(true);
        Grid->PrintSettings().SetRepeatFixedCols(true);
        Page.SetSize(794, 1123);
    }
    void Preview(int Number)
    {
        Grid->SetPreviewPage(Number);
        Grid->PrintPreview(*Page.Canvas(), {0, 0, Page.Width(), Page.Height()});
    }
    TBitmap Page;
};

void GridPreviewOpen(benchmark::State& state)
{
    TPreviewScene scene(bench::Sized(20'000, 2'000), state.range(0) != 0);
    for (auto _ : state) scene.Preview(1);
    state.counters["pages"] = scene.Grid->PrintNrOfPages();
    state.SetLabel(state.range(0) ? "sparse, 200 columns" : "dense, 4 columns");
}
BENCHMARK(GridPreviewOpen)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void GridPreviewPageTurns(benchmark::State& state)
{
    TPreviewScene scene(bench::Sized(20'000, 2'000), state.range(0) != 0);
    scene.Grid->Printing().KeepPreviewMeasures(true);
    scene.Preview(1);
    const long long opened = scene.Grid->Printing().CellsMeasured();
    int page = 1;
    for (auto _ : state) scene.Preview(++page);
    state.counters["cells_measured_by_turns"] = double(scene.Grid->Printing().CellsMeasured() - opened);
    scene.Grid->Printing().KeepPreviewMeasures(false);
    state.SetLabel(state.range(0) ? "sparse, 200 columns" : "dense, 4 columns");
}
BENCHMARK(GridPreviewPageTurns)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// One wrapped cell of 1, 5 and 20 MB (a tenth of each with VISTRA_BENCH_SMALL) in a column
// of the grid's own width: the row runs over the most pages a row may, the same pages at
// every size. Each page takes no more of the text than it shows, so the time follows the
// pages, with the smallest cell the baseline.
void GridHugeWrappedCellToPdf(benchmark::State& state)
{
    TPrintScene scene(2);
    scene.Grid->SetColWidths(1, 400);
    scene.Grid->SetWordWrap(true);
    scene.Grid->PrintSettings().SetNoAutoSize(true);
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "lorem ipsum dolor sit amet ";
    scene.Grid->SetCells(1, 1, text);
    PrintEachIteration(state, scene);
}
BENCHMARK(GridHugeWrappedCellToPdf)
    ->Arg(bench::Sized(1 << 20, (1 << 20) / 10))
    ->Arg(bench::Sized(5 << 20, (5 << 20) / 10))
    ->Arg(bench::Sized(20 << 20, (20 << 20) / 10))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Rows of 20 cells, 2,000 of them (200 with VISTRA_BENCH_SMALL), written to a PDF file with the
// title "Quarterly figures" at header sizes of 1.8 and 9.6 mm (Args 18 and 96), beside the same
// rows without a title (the baseline, Arg -1). The title moves the rows off the pages' own pitch,
// so that every page's last row is cut at its end there: the title costs about what
// its own lines cost, the CPU time a page beside the baseline's; line_step_layouts counts the
// times the rows' font was laid out in lines to find where to cut.
void GridTitledPrintToPdf(benchmark::State& state)
{
    const int headerSize = static_cast<int>(state.range(0));
    const int rows = bench::Sized(2'000, 200);
    TPrintScene scene(0);
    scene.Grid->SetColCount(20);
    scene.Grid->SetRowCount(rows + 1);
    for (int c = 0; c < 20; ++c) {
        scene.Grid->SetCells(c, 0, "Head " + std::to_string(c));
        for (int r = 1; r <= rows; ++r) scene.Grid->SetCells(c, r, "R" + std::to_string(r) + "-C" + std::to_string(c));
    }
    scene.Grid->PrintSettings().SetRepeatFixedRows(false);
    scene.Grid->PrintSettings().SetPageNr(ppNone);
    if (headerSize >= 0) {
        scene.Grid->PrintSettings().SetTitle(ppTopLeft);
        scene.Grid->PrintSettings().SetTitleText("Quarterly figures");
        scene.Grid->PrintSettings().SetHeaderSize(headerSize);
    }
    const long long layouts = scene.Grid->Printing().LineStepsMeasured();
    double cpu = 0;
    for (auto _ : state) {
        const double start = bench::ThreadCpuSeconds();
        scene.Grid->Print();
        cpu += bench::ThreadCpuSeconds() - start;
    }
    const int pages = scene.Grid->PrintNrOfPages();
    state.counters["pages"] = pages;
    state.counters["cpu_ms_per_page"] = pages > 0 ? cpu * 1000.0 / double(state.iterations()) / pages : 0;
    state.counters["line_step_layouts"] =
        double(scene.Grid->Printing().LineStepsMeasured() - layouts) / double(state.iterations());
    state.SetLabel(headerSize >= 0 ? "title \"Quarterly figures\", header size " + std::to_string(headerSize)
                                   : std::string("no title (baseline)"));
}
BENCHMARK(GridTitledPrintToPdf)->Arg(-1)->Arg(18)->Arg(96)->Iterations(1)->Unit(benchmark::kMillisecond);

// A fixed row of 150 lines over 199 short rows, and one of 100 lines over a row of 200 lines,
// with the fixed rows repeated (Arg 1) beside the same rows without repeating (Arg 0): a fixed
// row taller than half a page heads no page, and the pages follow the rows.
void GridTallFixedRowPages(benchmark::State& state)
{
    const bool repeat = state.range(1) != 0;
    const int fixedLines = state.range(0) == 0 ? 150 : 100;
    const auto lines = [](const std::string& Word, int Count) {
        std::string text;
        for (int k = 1; k <= Count; ++k) text += (k > 1 ? "\n" : "") + Word + " " + std::to_string(k);
        return text;
    };
    TPrintScene scene(199);
    scene.Grid->SetMultiLineCells(true);
    scene.Grid->SetCells(0, 0, lines("head", fixedLines));
    if (state.range(0) != 0) scene.Grid->SetCells(1, 5, lines("line", 200));
    scene.Grid->PrintSettings().SetRepeatFixedRows(repeat);
    double cpu = 0;
    for (auto _ : state) {
        const double start = bench::ThreadCpuSeconds();
        scene.Grid->Print();
        cpu += bench::ThreadCpuSeconds() - start;
    }
    const int pages = scene.Grid->PrintNrOfPages();
    state.counters["pages"] = pages;
    state.counters["cpu_ms_per_page"] = pages > 0 ? cpu * 1000.0 / double(state.iterations()) / pages : 0;
    state.SetLabel(std::string(state.range(0) == 0 ? "150-line fixed row, 199 short rows" : "100-line fixed row, a 200-line row") +
                   (repeat ? ", repeated" : ", not repeated (baseline)"));
}
BENCHMARK(GridTallFixedRowPages)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

// Each look's pages, as gridview prints them by default (glXP) and in every other
// look: the bytes a page beside LibreOffice's for the same rows (below). A look's
// gradients and backgrounds repeat on every row of every page, so their cost a page
// shows here rather than in the plain grid above.
void GridPrintLookToPdf(benchmark::State& state)
{
    const auto look = static_cast<TGridLook>(state.range(0));
    TPrintScene scene(bench::Sized(10'000, 1'000));
    scene.Grid->SetLook(look);
    PrintEachIteration(state, scene);
    state.SetLabel(grid::LookIdentifier(look));
}
BENCHMARK(GridPrintLookToPdf)->DenseRange(glStandard, glOffice2007)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same rows as gridview opens and prints a file: an empty fixed column before them (whose
// gradient repeats on every row of every page in its look), the columns as wide as they show
// and the fixed column on every page. Its bytes a page beside LibreOffice's for the same rows.
void GridviewPagesToPdf(benchmark::State& state)
{
    const int rows = bench::Sized(10'000, 1'000);
    TPrintScene scene(0);
    scene.Grid->SetColCount(Columns + 1);
    scene.Grid->SetRowCount(rows + 1);
    scene.Grid->SetFixedCols(1);
    for (int c = 0; c < Columns; ++c) {
        scene.Grid->SetCells(c + 1, 0, "Column " + std::to_string(c));
        for (int r = 1; r <= rows; ++r) scene.Grid->SetCells(c + 1, r, CellText(c, r));
    }
    scene.Grid->SetLook(glXP);
    scene.Grid->PrintSettings().SetNoAutoSize(true);
    scene.Grid->PrintSettings().SetRepeatFixedCols(true);
    PrintEachIteration(state, scene);
}
BENCHMARK(GridviewPagesToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer: LibreOffice Calc exporting the same rows as PDF, timed inside soffice.
void LibreOfficeCsvToPdf(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("peer baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    bench::TScratchFolder scratch{"bench-print-calc-"};
    const std::string csv = (scratch.Path() / "rows.csv").string(), pdf = (scratch.Path() / "rows.pdf").string();
    {
        std::ofstream out(csv);
        for (int c = 0; c < Columns; ++c) out << (c ? "," : "") << "Column " << c;
        out << "\n";
        for (int r = 1; r <= rows; ++r) {
            for (int c = 0; c < Columns; ++c) out << (c ? "," : "") << CellText(c, r);
            out << "\n";
        }
    }
    const std::string command = "/usr/bin/python3 " VISTRA_SOURCE_DIR "/bench/peers/CalcPdfExport.py " +
                                (scratch.Path() / "profile").string() + " " + csv + " " + pdf + " 2>/dev/null";
    for (auto _ : state) {
        double milliseconds = -1, pages = 0, bytes = 0;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, pipe)) {
                std::istringstream in(line);
                std::string tag;
                if (in >> tag >> milliseconds >> pages >> bytes && tag == "pdf") break;
            }
            pclose(pipe);
        }
        if (milliseconds < 0 || pages <= 0) {
            state.SkipWithError("LibreOffice gave no figures (is soffice installed?)");
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
        ReportPages(state, milliseconds, static_cast<int>(pages), static_cast<std::uintmax_t>(bytes));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LibreOfficeCsvToPdf)->Apply(RowCounts)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
