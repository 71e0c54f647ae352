// Rows as ascending runs: made from any rows, cut to a count.
#include "grid/model/RowRuns.h"

#include <algorithm>

namespace grid {

TRowRuns TRowRuns::Of(std::vector<int> Rows)
{
    // Lists of rows mostly come in order already.
    if (!std::is_sorted(Rows.begin(), Rows.end())) std::sort(Rows.begin(), Rows.end());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    TRowRuns runs;
    for (int row : Rows) runs.Add(row);
    return runs;
}

void TRowRuns::KeepFirst(int ACount, int Limit)
{
    int left = std::max(ACount, 0);
    std::size_t kept = 0;
    FCount = 0;
    for (; kept < FRuns.size() && left > 0; ++kept) {
        TRowRun& run = FRuns[kept];
        if (run.First >= Limit) break;
        run.End = std::min(run.End, Limit);
        if (run.End - run.First > left) run.End = run.First + left;
        left -= run.End - run.First;
        FCount += run.End - run.First;
    }
    FRuns.resize(kept);
}

void TRowRuns::Open(int Row) { FRuns.push_back({Row, Row + 1}); }

} // namespace grid
