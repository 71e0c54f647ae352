// Rows named as ascending runs of consecutive indexes: a filter pass hides
// long runs between the rows it keeps, so its rows take a few entries rather
// than fresh memory for every row of the grid.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace grid {

// Consecutive rows, from First up to End (not included).
struct TRowRun {
    int First;
    int End;
};

class TRowRuns {
public:
    // The runs of Rows, given in any order; a row given twice counts once.
    static TRowRuns Of(std::vector<int> Rows);
    // Adds Row, which lies above every row added before. Inline: a filter
    // pass adds each row it hides.
    void Add(int Row)
    {
        assert(FRuns.empty() || Row >= FRuns.back().End);
        ++FCount;
        if (!FRuns.empty() && FRuns.back().End == Row) ++FRuns.back().End;
        else Open(Row);
    }
    // The rows, counted once each.
    int Count() const noexcept { return FCount; }
    bool Empty() const noexcept { return FCount == 0; }
    const std::vector<TRowRun>& Runs() const noexcept { return FRuns; }
    auto begin() const noexcept { return FRuns.begin(); }
    auto end() const noexcept { return FRuns.end(); }
    // Room for ACount runs, so that adding them moves none: a pass that
    // hides every other row adds a run for each row it hides.
    void Reserve(std::size_t ACount) { FRuns.reserve(ACount); }
    // Keeps the first ACount rows and the rows below Limit, whichever are
    // fewer; the others leave.
    void KeepFirst(int ACount, int Limit);

private:
    void Open(int Row);

    std::vector<TRowRun> FRuns;
    int FCount = 0;
};

} // namespace grid
