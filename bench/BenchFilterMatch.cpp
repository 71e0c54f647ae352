// MatchFilterExpr over 100,000 and 1,000,000 cell texts: a wildcard search and a numeric range,
// each beside a bare loop doing the same search or comparison on the same texts, and the
// wildcard search also beside the condition read once and matched against every text.
#include "grid/util/FilterMatch.h"
#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

const int CellCount = bench::Sized(1'000'000, 10'000);

// Numbers 0 to 1999 and words around them, so both conditions meet matches and misses.
const std::vector<std::string>& CellTexts(int Count)
{
    static std::map<int, std::vector<std::string>> made;
    std::vector<std::string>& cells = made[Count];
    if (cells.empty()) {
        cells.reserve(static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i)
            cells.push_back(i % 3 == 0 ? "item " + std::to_string(i) + (i % 2 ? " cab" : " cba")
                                       : std::to_string(i % 2000));
    }
    return cells;
}

// Counts the texts Matches takes, over the argument's count of texts.
template <typename Match>
void CountMatches(benchmark::State& state, Match Matches)
{
    const auto& cells = CellTexts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int matches = 0;
        for (const auto& cell : cells)
            matches += Matches(cell);
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MatchFilterExpr_Wildcard(benchmark::State& state)
{
    CountMatches(state, [](const std::string& cell) { return MatchFilterExpr("*ab*", cell, false); });
}

// The condition read once and matched against every text, as the filter reads it.
void BM_FilterConditionReadOnce_Wildcard(benchmark::State& state)
{
    const TFilterCondition condition("*ab*", false);
    CountMatches(state, [&condition](const std::string& cell) { return condition.Matches(cell); });
}

// Baseline: the plain search the wildcard stands for.
void BM_BareFind_Wildcard(benchmark::State& state)
{
    CountMatches(state, [](const std::string& cell) { return cell.find("ab") != std::string::npos; });
}

void BM_MatchFilterExpr_NumericRange(benchmark::State& state)
{
    CountMatches(state, [](const std::string& cell) { return MatchFilterExpr(">500&<1000", cell, false); });
}

// Baseline: each text converted and compared, as the condition says.
void BM_BareCompare_NumericRange(benchmark::State& state)
{
    CountMatches(state, [](const std::string& cell) {
        double value = 0;
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        return error == std::errc() && end == cell.data() + cell.size() && value > 500 && value < 1000;
    });
}

void AtBothSizes(benchmark::internal::Benchmark* Bench)
{
    Bench->Arg(CellCount / 10)->Arg(CellCount)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_MatchFilterExpr_Wildcard)->Apply(AtBothSizes);
BENCHMARK(BM_FilterConditionReadOnce_Wildcard)->Apply(AtBothSizes);
BENCHMARK(BM_BareFind_Wildcard)->Apply(AtBothSizes);
BENCHMARK(BM_MatchFilterExpr_NumericRange)->Apply(AtBothSizes);
BENCHMARK(BM_BareCompare_NumericRange)->Apply(AtBothSizes);
