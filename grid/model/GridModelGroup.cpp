// Grouping the rows by a column into a one-level outline with header and
// summary rows, sub-groups inside the groups, their removal, and the
// per-group calculations. The rows of all groups (or sub-groups) are
// inserted and removed in one pass each, so the work stays linear in the
// rows however many groups there are.
#include "grid/model/GridModelGroup.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridLines.h"
#include "grid/model/GridModel.h"

namespace grid {

namespace {

// The text no group value is expected to equal (U+00FF U+00FE), so that the
// first data row always opens a group.
constexpr std::string_view GroupSentinel = "\xC3\xBF\xC3\xBE";

// The grid's counts and fixed lines as grouping reads them; the rows hidden
// are the model's own.
TGroupFrame FrameOf(const TGridLines& Lines, const TRowStore& Rows)
{
    return {Lines.FixedCols(),
            Lines.FixedRows(),
            Lines.RowCount(),
            Lines.ColCount(),
            Lines.TotalColCount(),
            Lines.RowCount() + Rows.HiddenCount(),
            Lines.FixedFooters()};
}

// A header's or summary's text goes into the first column after the
// outline's node column that did not leave with the grouped one.
int GroupTextColumn(int GroupColumn) { return GroupColumn == 1 ? 2 : 1; }

// Merges or colours a header (or summary) row from column First on as the
// grouping settings say.
void LookGroupRow(int ARow, int First, bool Header, TGroupingOwner& Owner)
{
    const TGrouping& g = Owner.Grouping;
    const bool merged = Header ? g.MergeHeader() : g.MergeSummary() && g.Summary();
    const TColor color = Header ? g.HeaderColor() : g.SummaryColor();
    const TColor colorTo = Header ? g.HeaderColorTo() : g.SummaryColorTo();
    const TColor textColor = Header ? g.HeaderTextColor() : g.SummaryTextColor();
    if (merged) Owner.MergeRow(ARow, First, color, colorTo, textColor);
    else Owner.ColorRow(ARow, color, colorTo, textColor);
}

// A row's outline cell: a node as the grid's node rows hold it, any other
// row whether it is a summary row.
TOutlineRow OutlineRowOf(int ARow, TGroupingOwner& Owner)
{
    const TGridNodeRows& nodes = Owner.Nodes;
    if (!nodes.IsNode(ARow)) return {false, Owner.IsSummary(ARow)};
    return {true, false, nodes.NodeContracted(ARow), nodes.NodeSpan(ARow), nodes.NodeLevel(ARow)};
}

TOutlineScan OutlineScan(int First, int End, TGroupingOwner& Owner)
{
    return TOutlineScan(First, End, [&Owner](int ARow) { return OutlineRowOf(ARow, Owner); });
}

} // namespace

void TGridModel::Group(int Colindex, std::optional<TGroupingRun>& Run, TGroupingOwner& Owner)
{
    TGroupFrame frame = FrameOf(Owner.Lines, FRows);
    // Column 0 carries the outline's nodes; removing it would lose them.
    if (Colindex < frame.FixedCols || Colindex <= 0 || Colindex >= frame.TotalColCount) return;
    if (FGroup.Column != -1) {
        Owner.UnGroup();
        frame = FrameOf(Owner.Lines, FRows);
    }
    if (frame.RowCount - frame.FixedFooters <= frame.FixedRows) return;
    Run.emplace(FGroup, false);
    const TGrouping& settings = Owner.Grouping;
    FGroup.Column = Colindex;
    FGroup.Width = Owner.Lines.ColWidth(Owner.Lines.DisplColIndex(Colindex));
    if (frame.FixedRows > 0) FGroup.Caption = FRows.DisplText(Colindex, 0);
    if (frame.FixedFooters > 0) FGroup.Footer = FRows.DisplText(Colindex, frame.RowCount - 1);
    Owner.SortForGrouping(Colindex);

    // Runs of equal stored texts are the groups.
    const int first = frame.FixedRows;
    const int last = frame.RowCount - 1 - frame.FixedFooters;
    std::vector<TValueRun> runs = GroupRuns(Colindex, first, last, GroupSentinel);
    if (runs.empty()) {
        Owner.AddNode(first, last);
    } else {
        // A header before each group and, with summaries, a summary row
        // after each; the k-th inserted row lands k rows below its place.
        const bool summary = settings.Summary();
        std::vector<int> before;
        for (std::size_t g = 0; g < runs.size(); ++g) {
            if (summary && g > 0) before.push_back(runs[g].First);
            before.push_back(runs[g].First);
        }
        if (summary) before.push_back(last + 1);
        Owner.InsertRowsBefore(before);
        const int textCol = GroupTextColumn(Colindex);
        std::size_t k = 0;
        for (std::size_t g = 0; g < runs.size(); ++g) {
            if (summary && g > 0) ++k;
            const int header = before[k] + static_cast<int>(k);
            ++k;
            const int next = g + 1 < runs.size() ? runs[g + 1].First : last + 1;
            const int span = next - runs[g].First + 1;
            Owner.SetGridCell(textCol, header, runs[g].Value);
            if (!settings.MergeHeader())
                Owner.ColorRow(header, settings.HeaderColor(), settings.HeaderColorTo(), settings.HeaderTextColor());
            Owner.AddNode(header, span);
            if (!summary) continue;
            Owner.MarkSummaryRow(header + span);
            if (!settings.MergeSummary())
                Owner.ColorRow(header + span, settings.SummaryColor(), settings.SummaryColorTo(),
                               settings.SummaryTextColor());
        }
    }
    // Hidden rows have no header to carry their value; it is kept aside by
    // the row's lasting name for UnGroup.
    frame = FrameOf(Owner.Lines, FRows);
    FGroup.HiddenValues.clear();
    for (int real = 0; real < frame.TotalRowCount; ++real)
        if (FRows.IsHidden(real)) FGroup.HiddenValues[FRows.RowKey(real)] = FRows.Text(Colindex, real);
    Owner.RemoveColumn(Colindex);

    const bool mergeSummary = settings.MergeSummary() && settings.Summary();
    if (settings.MergeHeader() || mergeSummary) {
        frame = FrameOf(Owner.Lines, FRows);
        for (int b = frame.FixedRows; b < frame.RowCount; ++b) {
            const bool header = settings.MergeHeader() && Owner.Nodes.IsNode(b);
            const bool summaryRow = mergeSummary && Owner.IsSummary(b);
            if (header)
                Owner.MergeRow(b, 1, settings.HeaderColor(), settings.HeaderColorTo(), settings.HeaderTextColor());
            else if (summaryRow)
                Owner.MergeRow(b, 1, settings.SummaryColor(), settings.SummaryColorTo(), settings.SummaryTextColor());
        }
    }
}

void TGridModel::UnGroup(std::optional<TGroupingRun>& Run, TGroupingOwner& Owner)
{
    const int column = FGroup.Column;
    if (column <= 0) return;
    Owner.ExpandAll();
    Owner.InsertColumn(column);
    Owner.SetColumnWidth(column, FGroup.Width);
    TGroupFrame frame = FrameOf(Owner.Lines, FRows);
    if (frame.FixedRows > 0) Owner.SetGridCell(column, 0, FGroup.Caption);
    if (frame.FixedFooters > 0) Owner.SetGridCell(column, frame.RowCount - 1, FGroup.Footer);
    Run.emplace(FGroup, true);
    const TGrouping& settings = Owner.Grouping;
    const int textCol = GroupTextColumn(column);
    const bool summary = settings.Summary();
    std::vector<bool> drop(static_cast<std::size_t>(frame.RowCount), false);
    // Undoes a header's or summary's merge or colours; the row goes later.
    const auto dismantle = [&](int ARow, bool Merged, TColor Color, TColor ColorTo) {
        Owner.UnlookRow(ARow, 1, Merged, Color, ColorTo);
        Owner.ClearRow(ARow);
        drop[static_cast<std::size_t>(ARow)] = true;
    };
    std::string value;
    // The group value each shown row of the groups takes.
    std::vector<std::optional<std::string>> groupOf(static_cast<std::size_t>(frame.RowCount));
    for (int r = frame.FixedRows; r <= frame.RowCount - frame.FixedFooters - 1; ++r) {
        if (drop[static_cast<std::size_t>(r)]) continue;
        if (!Owner.Nodes.IsNode(r)) {
            Owner.SetGridCell(column, r, value);
            groupOf[static_cast<std::size_t>(r)] = value;
            continue;
        }
        const int s = r + Owner.Nodes.NodeSpan(r);
        if (summary && s < frame.RowCount && Owner.IsSummary(s))
            dismantle(s, settings.MergeSummary(), settings.SummaryColor(), settings.SummaryColorTo());
        value = FRows.DisplText(textCol, r);
        groupOf[static_cast<std::size_t>(r)] = value;
        Owner.RemoveNode(r);
        dismantle(r, settings.MergeHeader(), settings.HeaderColor(), settings.HeaderColorTo());
    }
    // A row hidden before grouping takes its own value back, shown again or
    // not; a row hidden since takes the value of the group it lies in.
    std::unordered_map<int, const std::string*> keptAt;
    for (const auto& [key, kept] : FGroup.HiddenValues)
        if (const int real = FRows.RealOfKey(key); real >= 0) keptAt[real] = &kept;
    std::vector<std::pair<int, std::string>> hiddenValues;
    std::string inGroup;
    for (int real = 0; real < frame.TotalRowCount; ++real) {
        const auto kept = keptAt.find(real);
        if (!FRows.IsHidden(real)) {
            const int d = FRows.RealToDispl(real);
            if (d < 0 || d >= frame.RowCount || !groupOf[static_cast<std::size_t>(d)]) continue;
            inGroup = *groupOf[static_cast<std::size_t>(d)];
            if (kept != keptAt.end()) Owner.SetGridCell(column, d, *kept->second);
            continue;
        }
        hiddenValues.emplace_back(FRows.RowKey(real), kept != keptAt.end() ? *kept->second : inGroup);
    }
    Owner.RemoveFlaggedRows(drop);
    for (const auto& [key, hiddenValue] : hiddenValues)
        if (const int real = FRows.RealOfKey(key); real >= 0) Owner.StoreHiddenText(column, real, hiddenValue);
    FGroup.HiddenValues.clear();
}

void TGridModel::GroupCalc(int ACol, TGroupCalc Calc, TGroupingOwner& Owner)
{
    const TGroupFrame frame = FrameOf(Owner.Lines, FRows);
    const bool summary = Owner.Grouping.Summary();
    for (int r = frame.FixedRows; r < frame.RowCount;) {
        if (!Owner.Nodes.IsNode(r) || Owner.Nodes.NodeContracted(r)) {
            ++r;
            continue;
        }
        const int span = std::max(Owner.Nodes.NodeSpan(r), 1);
        const int target = summary ? r + span : r;
        const int from = r + 1;
        const int to = r + span - 1;
        if (target < frame.RowCount) {
            if (Calc == TGroupCalc::Count) Owner.SetInts(ACol, target, span - 1);
            else if (Calc != TGroupCalc::None) Owner.SetFloats(ACol, target, Owner.GroupValue(Calc, ACol, from, to));
        }
        // Rows inside the group, inner headers too, are not visited alone.
        r += span;
    }
}

// Sub-groups.

bool TGridModel::SubGroup(int Colindex, TGroupingOwner& Owner)
{
    const TGroupFrame frame = FrameOf(Owner.Lines, FRows);
    // The value goes into the next column, which must exist.
    if (Colindex < frame.FixedCols || Colindex >= frame.ColCount - 1) return false;
    const int headerCol = Colindex + 1;
    // Below the first header, above the footer rows.
    const int first = frame.FixedRows + 1;
    const int end = frame.RowCount - frame.FixedFooters;
    if (first >= end) return false;

    // The runs are found before any row moves: a run ends at a change of
    // value and at every node or summary row.
    const TOutlineScan scan = OutlineScan(frame.FixedRows, end, Owner);
    const std::vector<TValueRun> runs = SubGroupRuns(Colindex, scan, first);
    const bool open = !runs.empty() && runs.back().First + runs.back().Rows == end;
    // Each header makes the nodes holding it one row longer.
    std::vector<int> grown(static_cast<std::size_t>(end - frame.FixedRows), 0);
    std::vector<int> before;
    before.reserve(runs.size() + 1);
    for (const TValueRun& run : runs) {
        scan.CountUp(run.Parent, grown);
        before.push_back(run.First);
    }
    // Only a sub-group left open at the end gets a summary row of its own;
    // the others end at a group's summary row or header.
    const bool summary = open && Owner.Grouping.Summary();
    if (summary) before.push_back(end);
    Owner.InsertRowsBefore(before);

    // Rows moved down by the headers inserted above them.
    std::size_t above = 0;
    for (int r = frame.FixedRows; r < end; ++r) {
        const int delta = grown[static_cast<std::size_t>(r - frame.FixedRows)];
        if (delta == 0) continue;
        while (above < runs.size() && runs[above].First <= r) ++above;
        Owner.GrowNode(r + static_cast<int>(above), delta);
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const TValueRun& run = runs[k];
        const int header = run.First + static_cast<int>(k);
        if (run.ParentLevel != -1) Owner.Nodes.SetNodeLevel(header, run.ParentLevel);
        Owner.SetCells(headerCol, header, run.Value);
        for (int r = header + 1; r <= header + run.Rows; ++r) Owner.SetCells(Colindex, r, "");
        LookGroupRow(header, headerCol, true, Owner);
        Owner.AddNode(header, run.Rows + 1);
        Owner.Nodes.SetNodeColumn(header, Colindex);
    }
    if (summary) {
        const int row = end + static_cast<int>(runs.size());
        Owner.MarkSummaryRow(row);
        LookGroupRow(row, headerCol, false, Owner);
    }
    return true;
}

bool TGridModel::SubUnGroup(int Colindex, TGroupingOwner& Owner)
{
    Owner.ExpandAll();
    const TGroupFrame frame = FrameOf(Owner.Lines, FRows);
    const int end = frame.RowCount - frame.FixedFooters;
    if (frame.FixedRows >= end) return false;
    const TOutlineScan scan = OutlineScan(frame.FixedRows, end, Owner);
    const TGrouping& settings = Owner.Grouping;
    std::vector<int> shrunk(static_cast<std::size_t>(end - frame.FixedRows), 0);
    std::vector<bool> drop(static_cast<std::size_t>(frame.RowCount), false);
    // The value of each header that goes, by its row.
    std::unordered_map<int, std::string> values;
    // Taking a header out changes no other row's node or summary mark, so
    // the scan's reading of them holds throughout.
    for (int r = frame.FixedRows; r < end; ++r) {
        if (scan.Read(r).Node) {
            if (!Owner.Nodes.IsNodeOfColumn(r, Colindex)) continue;
            values[r] = FRows.DisplText(Colindex + 1, r);
            Owner.RemoveNode(r);
            Owner.UnlookRow(r, Colindex + 1, settings.MergeHeader(), settings.HeaderColor(), settings.HeaderColorTo());
            // A header inside another one that goes belongs to that one's node.
            int holder = scan.Enclosing(r);
            while (holder != -1 && drop[static_cast<std::size_t>(holder)]) holder = scan.Enclosing(holder);
            scan.CountUp(holder, shrunk);
            drop[static_cast<std::size_t>(r)] = true;
            continue;
        }
        // Summary rows keep their calculated values; a row no header holds
        // (its group was contracted when the sub-groups were made) keeps its own.
        if (scan.Read(r).Summary) continue;
        int holder = scan.Enclosing(r);
        while (holder != -1 && !drop[static_cast<std::size_t>(holder)]) holder = scan.Enclosing(holder);
        if (holder != -1) Owner.SetCells(Colindex, r, values[holder]);
    }
    // A node keeps at least its own row.
    for (int r = frame.FixedRows; r < end; ++r) {
        const int lost = shrunk[static_cast<std::size_t>(r - frame.FixedRows)];
        if (lost == 0) continue;
        const int delta = std::min(lost, std::max(Owner.Nodes.NodeSpan(r) - 1, 0));
        if (delta != 0) Owner.GrowNode(r, -delta);
    }
    Owner.RemoveFlaggedRows(drop);
    return true;
}

} // namespace grid
