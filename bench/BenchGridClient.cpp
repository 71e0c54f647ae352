// The string grid driven as a client program drives it, through its public
// operations only: a grid of 10 columns filled with SetCells, sorted on a
// number column with QSort (beside the converted keys' stable sort alone and
// beside converting the texts and sorting stably, both bare) and filtered
// with ">500&<1000", which keeps one row in 200, and ">500&<34000", which
// keeps a third of them among hidden ones (the pass alone, and the whole call
// of switching the filter on), each beside a bare loop doing the same work on
// plain vectors in the same run. Sizes are the benchmark's argument (rows);
// VISTRA_BENCH_SMALL=1 shrinks them for a smoke run.
#include "BenchSize.h"
#include "grid/QuillGrid.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/SortSettings.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int Cols = 10;
constexpr int NumberCol = 2;

int Scaled(int Rows) { return bench::Sized(Rows, Rows / 100); }

// Column-major texts: numbers with two decimals in NumberCol (few equal
// keys), words elsewhere.
std::vector<std::vector<std::string>> MakeTexts(int Rows)
{
    std::mt19937 random(23);
    std::vector<std::vector<std::string>> columns(Cols);
    for (int c = 0; c < Cols; ++c) {
        auto& column = columns[static_cast<std::size_t>(c)];
        column.reserve(static_cast<std::size_t>(Rows));
        for (int r = 0; r < Rows; ++r) {
            if (c == NumberCol)
                column.push_back(std::to_string(random() % 100000) + "." + std::to_string(random() % 100));
            else
                column.push_back("w" + std::to_string(random() % 1000000));
        }
    }
    return columns;
}

// One filled grid on a shown form; a new size replaces the old one.
struct TClientScene {
    explicit TClientScene(int ARows) : Rows(ARows), Texts(MakeTexts(ARows))
    {
        backend::InstallHeadlessBackend();
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 1000, 800);
        Grid = new TQuillStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBounds(0, 0, 980, 760);
        Form->Show();
    }
    void Fill()
    {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows + 1);
        Grid->SetFixedRows(1);
        for (int c = 0; c < Cols; ++c)
            for (int r = 0; r < Rows; ++r)
                Grid->SetCells(c, r + 1, Texts[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
    }
    int Rows;
    std::vector<std::vector<std::string>> Texts;
    std::unique_ptr<TForm> Form;
    TQuillStringGrid* Grid = nullptr;
};

TClientScene& Scene(int Rows)
{
    static std::unique_ptr<TClientScene> scene;
    if (!scene || scene->Rows != Rows) {
        scene.reset();
        scene = std::make_unique<TClientScene>(Rows);
        scene->Fill();
    }
    return *scene;
}

const std::vector<std::string>& NumberTexts(int Rows) { return Scene(Rows).Texts[NumberCol]; }

// The number column's texts converted as a bare program would, for the baselines.
std::vector<double> ConvertedKeys(int Rows)
{
    std::vector<double> keys;
    for (const std::string& text : NumberTexts(Rows)) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        keys.push_back(value);
    }
    return keys;
}

void ClientFill(benchmark::State& state)
{
    const int rows = Scaled(static_cast<int>(state.range(0)));
    TClientScene& scene = Scene(rows);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Grid->SetRowCount(2);
        state.ResumeTiming();
        scene.Fill();
    }
    state.SetItemsProcessed(state.iterations() * rows * Cols);
}

// Each iteration sorts the grid in its filled order, put back outside the timing.
void ClientQSortNumberColumn(benchmark::State& state)
{
    const int rows = Scaled(static_cast<int>(state.range(0)));
    TQuillStringGrid& grid = *Scene(rows).Grid;
    grid.SortSettings().SetColumn(NumberCol);
    grid.SortSettings().SetDirection(sdAscending);
    for (auto _ : state) {
        grid.QSort();
        state.PauseTiming();
        grid.QUnSort();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The same keys converted before the timing, sorted stably: the sort alone,
// where the grid's sort also reads every text inside its timing.
void BaselineStableSortConvertedKeys(benchmark::State& state)
{
    const int rows = Scaled(static_cast<int>(state.range(0)));
    const std::vector<double> keys = ConvertedKeys(rows);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> copy = keys;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The whole job of the grid's sort done bare, inside the timing: each text
// converted into its number beside its row, and the pairs sorted stably. The
// pairs' array is made once, as the grid keeps its sort's memory.
void BaselineConvertAndStableSortKeys(benchmark::State& state)
{
    const int rows = Scaled(static_cast<int>(state.range(0)));
    const std::vector<std::string>& texts = NumberTexts(rows);
    std::vector<std::pair<double, std::uint32_t>> keys(texts.size());
    for (auto _ : state) {
        for (std::size_t r = 0; r < texts.size(); ++r) {
            const std::string& text = texts[r];
            std::from_chars(text.data(), text.data() + text.size(), keys[r].first);
            keys[r].second = static_cast<std::uint32_t>(r);
        }
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The first sort of a grid takes its working memory from the system, a
// page fault for every page it touches. To time that sort again and again,
// each iteration starts with the kept memory freed (the last row cut and
// put back, outside the timing), and malloc keeps its starting thresholds,
// as before a process's first large free, so that what is freed goes back to
// the system. The baseline sorts under the same rule; both count the page
// faults of what they time.
void HandFreedMemoryBack()
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void ClientFirstQSortNumberColumn(benchmark::State& state)
{
    HandFreedMemoryBack();
    const int rows = Scaled(static_cast<int>(state.range(0)));
    TClientScene& scene = Scene(rows);
    TQuillStringGrid& grid = *scene.Grid;
    grid.SortSettings().SetColumn(NumberCol);
    grid.SortSettings().SetDirection(sdAscending);
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.SetRowCount(rows);
        grid.SetRowCount(rows + 1);
        for (int c = 0; c < Cols; ++c) grid.SetCells(c, rows, scene.Texts[static_cast<std::size_t>(c)].back());
        malloc_trim(0);
        const long before = MinorFaults();
        state.ResumeTiming();
        grid.QSort();
        state.PauseTiming();
        faults += MinorFaults() - before;
        grid.QUnSort();
        state.ResumeTiming();
    }
    state.counters["faults_per_sort"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * rows);
}

void BaselineFirstStableSortConvertedKeys(benchmark::State& state)
{
    HandFreedMemoryBack();
    const int rows = Scaled(static_cast<int>(state.range(0)));
    const std::vector<double> keys = ConvertedKeys(rows);
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> copy = keys;
        malloc_trim(0);
        const long before = MinorFaults();
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
        state.PauseTiming();
        faults += MinorFaults() - before;
        state.ResumeTiming();
    }
    state.counters["faults_per_sort"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * rows);
}

// The filters' range is from 500 to the benchmark's second argument.
constexpr double FilterLow = 500;
std::string FilterCondition(const benchmark::State& state) { return ">500&<" + std::to_string(state.range(1)); }

void ClientFilterNumberRange(benchmark::State& state)
{
    const int rows = Scaled(static_cast<int>(state.range(0)));
    TQuillStringGrid& grid = *Scene(rows).Grid;
    grid.Filter().Clear();
    TFilterData& data = *grid.Filter().Add();
    data.SetColumn(NumberCol);
    data.SetCondition(FilterCondition(state));
    int shown = 0;
    for (auto _ : state) {
        grid.ApplyFilter();
        state.PauseTiming();
        shown = grid.RowCount() - 1;
        grid.RemoveAllFilters();
        state.ResumeTiming();
    }
    grid.Filter().Clear();
    state.counters["rows_left"] = shown;
    state.SetItemsProcessed(state.iterations() * rows);
}

// The whole call a client makes on a shown, painted grid: the filter switched
// on (its condition parsed, every row's text tested, the failing rows hidden,
// the view moved to the rows left, the repaint requested). The repaint itself
// and switching the filter off again are outside the timing.
void ClientFilterActiveNumberRange(benchmark::State& state)
{
    const int rows = Scaled(static_cast<int>(state.range(0)));
    TClientScene& scene = Scene(rows);
    TQuillStringGrid& grid = *scene.Grid;
    grid.Filter().Clear();
    TFilterData& data = *grid.Filter().Add();
    data.SetColumn(NumberCol);
    data.SetCondition(FilterCondition(state));
    scene.Form->Update();
    int shown = 0;
    for (auto _ : state) {
        grid.SetFilterActive(true);
        state.PauseTiming();
        scene.Form->Update();
        shown = grid.RowCount() - 1;
        grid.SetFilterActive(false);
        scene.Form->Update();
        state.ResumeTiming();
    }
    grid.Filter().Clear();
    state.counters["rows_left"] = shown;
    state.SetItemsProcessed(state.iterations() * rows);
}

// Parses each text and keeps the rows in range.
void BaselineParseAndCompareLoop(benchmark::State& state)
{
    const int rows = Scaled(static_cast<int>(state.range(0)));
    const std::vector<std::string>& texts = NumberTexts(rows);
    const double high = static_cast<double>(state.range(1));
    std::size_t kept = 0;
    for (auto _ : state) {
        std::vector<int> shown;
        for (std::size_t r = 0; r < texts.size(); ++r) {
            double value = 0;
            const std::string& text = texts[r];
            if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc() && value > FilterLow &&
                value < high)
                shown.push_back(static_cast<int>(r));
        }
        kept = shown.size();
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["rows_left"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * rows);
}

// Each size's grid is made once; its benchmarks run together.
void Sizes(benchmark::internal::Benchmark* B) { B->Unit(benchmark::kMillisecond)->Iterations(3); }

} // namespace

BENCHMARK(ClientFill)->Arg(100'000)->Apply(Sizes)->Iterations(1);
BENCHMARK(ClientQSortNumberColumn)->Arg(100'000)->Apply(Sizes);
BENCHMARK(BaselineStableSortConvertedKeys)->Arg(100'000)->Apply(Sizes);
BENCHMARK(BaselineConvertAndStableSortKeys)->Arg(100'000)->Apply(Sizes);
BENCHMARK(ClientFilterNumberRange)->Args({100'000, 1000})->Args({100'000, 34000})->Apply(Sizes);
BENCHMARK(ClientFilterActiveNumberRange)->Args({100'000, 1000})->Args({100'000, 34000})->Apply(Sizes);
BENCHMARK(BaselineParseAndCompareLoop)->Args({100'000, 1000})->Args({100'000, 34000})->Apply(Sizes);
BENCHMARK(ClientFill)->Arg(1'000'000)->Apply(Sizes)->Iterations(1);
BENCHMARK(ClientQSortNumberColumn)->Arg(1'000'000)->Apply(Sizes);
BENCHMARK(BaselineStableSortConvertedKeys)->Arg(1'000'000)->Apply(Sizes);
BENCHMARK(BaselineConvertAndStableSortKeys)->Arg(1'000'000)->Apply(Sizes);
BENCHMARK(ClientFilterNumberRange)->Args({1'000'000, 1000})->Args({1'000'000, 34000})->Apply(Sizes);
BENCHMARK(ClientFilterActiveNumberRange)->Args({1'000'000, 1000})->Args({1'000'000, 34000})->Apply(Sizes);
BENCHMARK(BaselineParseAndCompareLoop)->Args({1'000'000, 1000})->Args({1'000'000, 34000})->Apply(Sizes);
// Last, as they change how malloc hands memory back.
BENCHMARK(ClientFirstQSortNumberColumn)->Arg(100'000)->Arg(1'000'000)->Apply(Sizes);
BENCHMARK(BaselineFirstStableSortConvertedKeys)->Arg(100'000)->Arg(1'000'000)->Apply(Sizes);
