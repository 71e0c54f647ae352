// Rows named as ascending runs of consecutive indexes: a filter pass hides
// long runs between the rows it keeps, so its rows take a few entries rather
// than fresh memory for every row of the grid.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace grid {

// Consecutive rows, from First up to End (not included).
struct TRowRun {
    int First;
    int End;
    bool operator==(const TRowRun&) const = default;
};

class TRowRuns {
public:
    // The runs of Rows, given in any order; a row given twice counts once.
    static TRowRuns Of(std::vector<int> Rows)
    {
        std::sort(Rows.begin(), Rows.end());
        Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
        TRowRuns runs;
        for (int row : Rows) runs.Add(row);
        return runs;
    }
    // Adds Row, which lies above every row added before.
    void Add(int Row)
    {
        assert(FRuns.empty() || Row >= FRuns.back().End);
        if (!FRuns.empty() && FRuns.back().End == Row) ++FRuns.back().End;
        else FRuns.push_back({Row, Row + 1});
        ++FCount;
    }
    // The rows, counted once each.
    int Count() const noexcept { return FCount; }
    bool Empty() const noexcept { return FCount == 0; }
    const std::vector<TRowRun>& Runs() const noexcept { return FRuns; }
    auto begin() const noexcept { return FRuns.begin(); }
    auto end() const noexcept { return FRuns.end(); }
    // Keeps the first ACount rows and the rows below Limit, whichever are
    // fewer; the others leave.
    void KeepFirst(int ACount, int Limit)
    {
        int left = ACount < 0 ? 0 : ACount;
        std::size_t kept = 0;
        FCount = 0;
        for (; kept < FRuns.size() && left > 0; ++kept) {
            TRowRun& run = FRuns[kept];
            if (run.First >= Limit) break;
            if (run.End > Limit) run.End = Limit;
            if (run.End - run.First > left) run.End = run.First + left;
            left -= run.End - run.First;
            FCount += run.End - run.First;
        }
        FRuns.resize(kept);
    }

private:
    std::vector<TRowRun> FRuns;
    int FCount = 0;
};

} // namespace grid
