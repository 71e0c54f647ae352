// Conditions and searches over long texts: COUNTIF and MATCH over 1,000 texts of 16,384
// characters with a condition as long as the texts, once with a "*" before it and once
// plain, and again with a "?" in its middle, and SEARCH for a long text and for a short one
// in the same texts. A wildcard condition costs what a plain one does: each text is walked
// once (once per run of characters between "?"), not once per place the pattern could start.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "spreadsheet/QuillPars.h"
#include "BenchSize.h"

namespace {

const int TextCount = bench::Sized(1000, 50);
constexpr size_t TextLength = 16384;

// Column A: texts of one letter but for the last, which no condition matches, so every
// text is compared to its end. B1 holds the condition or the searched text.
TQuillStringGrid& LongTexts()
{
    static std::unique_ptr<TQuillStringGrid> grid;
    if (!grid) {
        backend::InstallHeadlessBackend();
        grid = std::make_unique<TQuillStringGrid>(nullptr);
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        grid->SetColCount(2);
        grid->SetRowCount(TextCount);
        for (int row = 0; row < TextCount; ++row) grid->SetCells(0, row, std::string(TextLength - 1, 'a') + 'c');
    }
    return *grid;
}

// Times Expression with B1 holding Argument.
void Run(benchmark::State& state, const std::string& Expression, const std::string& Argument)
{
    TQuillStringGrid& grid = LongTexts();
    grid.SetCells(1, 0, Argument);
    TGridFormula formula(&grid);
    // The formula stands in B2, a cell it does not read.
    formula.SetCol(1);
    formula.SetRow(1);
    formula.SetExpression(Expression);
    Variant value;
    for (auto _ : state) {
        if (!formula.Calc(value)) {
            state.SkipWithError("the formula failed");
            return;
        }
        benchmark::DoNotOptimize(value);
    }
    state.counters["result"] = value.AsDouble();
    state.SetItemsProcessed(state.iterations() * TextCount);
}

const std::string Column = "A1:A" + std::to_string(TextCount);
// As long as the texts, and ending otherwise.
const std::string LongCondition = std::string(TextLength - 1, 'a') + 'b';
// The same with a "?" in its middle; between two "*" it is looked for all along each text.
const std::string LongAnyCharCondition = std::string(TextLength / 2, 'a') + '?' + std::string(TextLength / 2 - 2, 'a') + 'b';

void BM_CountIfWildcard(benchmark::State& state) { Run(state, "COUNTIF(" + Column + ";B1)", "*" + LongCondition); }
// Baseline: the same condition without the "*".
void BM_CountIfPlain(benchmark::State& state) { Run(state, "COUNTIF(" + Column + ";B1)", LongCondition); }
void BM_CountIfWildcardAnyChar(benchmark::State& state)
{
    Run(state, "COUNTIF(" + Column + ";B1)", "*" + LongAnyCharCondition + "*");
}
void BM_CountIfPlainAnyChar(benchmark::State& state) { Run(state, "COUNTIF(" + Column + ";B1)", LongAnyCharCondition); }

void BM_MatchWildcard(benchmark::State& state) { Run(state, "MATCH(B1;" + Column + ")", "*" + LongCondition); }
void BM_MatchPlain(benchmark::State& state) { Run(state, "MATCH(B1;" + Column + ")", LongCondition); }
void BM_MatchWildcardAnyChar(benchmark::State& state)
{
    Run(state, "MATCH(B1;" + Column + ")", "*" + LongAnyCharCondition + "*");
}

// Half a text long, found nowhere: each place it could start is a long near-match.
void BM_SearchLongNeedle(benchmark::State& state)
{
    Run(state, "SEARCH(B1;A1)+SEARCH(B1;A2)+SEARCH(B1;A3)", std::string(TextLength / 2, 'a') + 'b');
}
// Baseline: a short text found nowhere.
void BM_SearchShortNeedle(benchmark::State& state) { Run(state, "SEARCH(B1;A1)+SEARCH(B1;A2)+SEARCH(B1;A3)", "ab"); }

} // namespace

BENCHMARK(BM_CountIfWildcard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountIfPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountIfWildcardAnyChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountIfPlainAnyChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchWildcard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchWildcardAnyChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLongNeedle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchShortNeedle)->Unit(benchmark::kMillisecond);
