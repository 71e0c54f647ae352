// How the tables that write a table cell for each cell of a row (HTML, RTF)
// pass a row: its filled cells one by one, and the runs of empty cells alike
// between them at once. A sheet with one far cell is mostly such runs, so
// the work and the table follow what the sheet holds, not its declared size.
#pragma once

#include "grid/files/ExportSize.h"
#include "grid/files/GridFileOwner.h"
#include "grid/files/SavedCells.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace grid::files {

// The table cells a run of Count alike empty cells takes: a long one is one
// table cell spanning them, a short one a table cell each.
inline int RunTableCells(int Count) { return Count < kLeastSpannedEmptyCells ? Count : 1; }

// Goes through the columns First .. Last of a row: One(Col) for each of
// Singles (ascending: the columns written by themselves), and Run(Col,
// LastCol) for each run of the other columns through which Col's empty look
// holds (AlikeThrough(Col, Last) gives its last column up to Last).
template <class Alike, class One, class Run>
void WalkRowCells(const std::vector<int>& Singles, int First, int Last, Alike&& AlikeThrough, One&& AOne, Run&& ARun)
{
    int col = First;
    const auto runsUpTo = [&](int End) {
        for (; col < End; ++col) {
            const int through = AlikeThrough(col, End - 1);
            ARun(col, through);
            col = through;
        }
    };
    for (const int single : Singles) {
        if (single < First) continue;
        if (single > Last) break;
        runsUpTo(single);
        AOne(single);
        col = single + 1;
    }
    runsUpTo(Last + 1);
}

// The table cells the rows FirstRow .. of Owner's last row write over the
// columns FirstCol .. of its last: each cell of a row whose cells' looks the
// grid gives cell by cell, otherwise the filled cells and the runs of empty
// cells between them, alike through AlikeThrough(Kind, Row, Col, Last).
// Counting stops once past kMostTableCells, which no table writes.
template <class Alike>
std::int64_t TableCellsWritten(const TGridModel& Model, TFileOwner& Owner, int FirstCol, int FirstRow,
                               Alike&& AlikeThrough)
{
    const int lastCol = Owner.Lines.ColCount() - 1;
    const TSaveArea area{FirstCol, lastCol, 0, Owner.Lines.RowCount() - 1, false};
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    std::int64_t cells = 0;
    for (int row = FirstRow; row <= area.LastRow && cells <= kMostTableCells; ++row) {
        const std::optional<int> kind = Owner.PlainCellLookKind(row);
        if (!kind) {
            cells += std::max(0, area.ColCount());
            continue;
        }
        WalkRowCells(
            saved.Columns(row), FirstCol, lastCol,
            [&](int Col, int Last) { return AlikeThrough(*kind, row, Col, Last); }, [&](int) { ++cells; },
            [&](int Col, int Last) { cells += RunTableCells(Last - Col + 1); });
    }
    return cells;
}

} // namespace grid::files
