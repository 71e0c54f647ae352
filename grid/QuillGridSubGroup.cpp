// Sub-groups inside the groups of a grouped string grid: a header row as a
// child of its group before each run of equal values of a column, and their
// removal, which gives every data row its value back. Headers come and go in
// one pass over the rows each way, so the work stays linear in the rows
// however many sub-groups there are.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridModel.h"

grid::TOutlineRow TQuillStringGrid::OutlineRow(int ARow)
{
    if (!IsNode(ARow)) return {false, IsSummary(ARow)};
    return {true, false, GetNodeState(ARow), GetNodeSpan(ARow), GetNodeLevel(ARow)};
}

grid::TOutlineScan TQuillStringGrid::OutlineScan(int AEnd)
{
    return grid::TOutlineScan(FixedRows(), AEnd, [this](int ARow) { return OutlineRow(ARow); });
}

void TQuillStringGrid::LookSubGroupRow(int ARow, int Colindex, bool Header)
{
    const TGrouping& g = *FGrouping;
    const bool merged = Header ? g.MergeHeader() : g.MergeSummary() && g.Summary();
    const TColor color = Header ? g.HeaderColor() : g.SummaryColor();
    const TColor colorTo = Header ? g.HeaderColorTo() : g.SummaryColorTo();
    const TColor textColor = Header ? g.HeaderTextColor() : g.SummaryTextColor();
    if (!merged) {
        ColorGroupRow(ARow, color, colorTo, textColor);
        return;
    }
    const int first = Colindex + 1;
    MergeCells(first, ARow, ColCount() - first, 1);
    SetColors(first, ARow, ColorToRGB(color));
    SetColorsTo(first, ARow, ColorToRGB(colorTo));
    SetFontColors(first, ARow, ColorToRGB(textColor));
}

void TQuillStringGrid::SubGroup(int Colindex)
{
    // The value goes into the next column, which must exist.
    if (Colindex < FixedCols() || Colindex >= ColCount() - 1) return;
    const int headerCol = Colindex + 1;
    // Below the first header, above the footer rows.
    const int first = FixedRows() + 1;
    const int end = RowCount() - FFixedFooters;
    if (first >= end) return;

    // The runs are found before any row moves: a run ends at a change of
    // value and at every node or summary row.
    const grid::TOutlineScan scan = OutlineScan(end);
    const std::vector<grid::TValueRun> runs = FModel->SubGroupRuns(Colindex, scan, first);
    const bool open = !runs.empty() && runs.back().First + runs.back().Rows == end;
    // Each header makes the nodes holding it one row longer.
    std::vector<int> grown(static_cast<std::size_t>(end - FixedRows()), 0);
    std::vector<int> before;
    before.reserve(runs.size() + 1);
    for (const grid::TValueRun& run : runs) {
        scan.CountUp(run.Parent, grown);
        before.push_back(run.First);
    }
    // Only a sub-group left open at the end gets a summary row of its own;
    // the others end at a group's summary row or header.
    const bool summary = open && FGrouping->Summary();
    if (summary) before.push_back(end);
    InsertRowsBefore(before);

    // Rows moved down by the headers inserted above them.
    std::size_t above = 0;
    for (int r = FixedRows(); r < end; ++r) {
        const int delta = grown[static_cast<std::size_t>(r - FixedRows())];
        if (delta == 0) continue;
        while (above < runs.size() && runs[above].First <= r) ++above;
        const int moved = r + static_cast<int>(above);
        UpdateNodeSpan(moved, delta);
        UpdateSubNodeCount(moved, delta);
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const grid::TValueRun& run = runs[k];
        const int header = run.First + static_cast<int>(k);
        if (run.ParentLevel != -1) GetCellProperties(0, header)->SetNodeLevel(run.ParentLevel);
        SetCells(headerCol, header, run.Value);
        for (int r = header + 1; r <= header + run.Rows; ++r) SetCells(Colindex, r, "");
        LookSubGroupRow(header, Colindex, true);
        AddNode(RealRowIndex(header), run.Rows + 1);
        NodeGraphic(header)->SetCellVar(Colindex);
    }
    if (summary) {
        const int row = end + static_cast<int>(runs.size());
        MarkSummaryRow(RealRowIndex(row));
        LookSubGroupRow(row, Colindex, false);
    }
    if (FixedRows() < RowCount()) StepToRow(FixedRows());
    Invalidate();
}

void TQuillStringGrid::SubUnGroup(int Colindex)
{
    ExpandAll();
    const int end = RowCount() - FFixedFooters;
    if (FixedRows() >= end) return;
    const grid::TOutlineScan scan = OutlineScan(end);
    const auto enclosingOf = [&](int ARow) { return scan.Enclosing(ARow); };
    std::vector<int> shrunk(static_cast<std::size_t>(end - FixedRows()), 0);
    std::vector<bool> drop(static_cast<std::size_t>(RowCount()), false);
    // The value of each header that goes, by its row.
    std::unordered_map<int, std::string> values;
    for (int r = FixedRows(); r < end; ++r) {
        if (IsNode(r)) {
            if (NodeGraphic(r)->CellVar() != Variant(Colindex)) continue;
            values[r] = Cells(Colindex + 1, r);
            RemoveNode(RealRowIndex(r));
            if (FGrouping->MergeHeader()) {
                SplitCells(Colindex + 1, r);
            } else {
                if (FGrouping->HeaderColor() != clNone) SetRowColor(r, clNone);
                if (FGrouping->HeaderColorTo() != clNone) SetRowColorTo(r, clNone);
            }
            // A header inside another one that goes belongs to that one's node.
            int holder = enclosingOf(r);
            while (holder != -1 && drop[static_cast<std::size_t>(holder)]) holder = enclosingOf(holder);
            scan.CountUp(holder, shrunk);
            drop[static_cast<std::size_t>(r)] = true;
            continue;
        }
        // Summary rows keep their calculated values; a row no header holds
        // (its group was contracted when the sub-groups were made) keeps its own.
        if (IsSummary(r)) continue;
        int holder = enclosingOf(r);
        while (holder != -1 && !drop[static_cast<std::size_t>(holder)]) holder = enclosingOf(holder);
        if (holder != -1) SetCells(Colindex, r, values[holder]);
    }
    // A node keeps at least its own row.
    for (int r = FixedRows(); r < end; ++r) {
        const int delta = std::min(shrunk[static_cast<std::size_t>(r - FixedRows())], std::max(GetNodeSpan(r) - 1, 0));
        if (delta == 0) continue;
        UpdateNodeSpan(r, -delta);
        UpdateSubNodeCount(r, -delta);
    }
    RemoveFlaggedRows(drop);
    Invalidate();
}
