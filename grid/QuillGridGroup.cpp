// Grouping the string grid's rows by a column into a one-level outline with
// header and summary rows, ungrouping, and the per-group calculations. The
// rows of all groups are inserted and removed in one pass each, so grouping
// stays linear in the rows however many groups there are.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/base/CellProperties.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// The text no group value is expected to equal (U+00FF U+00FE), so that the
// first data row always opens a group.
constexpr std::string_view GroupSentinel = "\xC3\xBF\xC3\xBE";

} // namespace

// Rows in bulk.

void TQuillStringGrid::InsertRowsBefore(const std::vector<int>& Before)
{
    if (Before.empty()) return;
    CloseEditor();
    const int shown = RowCount();
    // Before must be ascending, so its front is the topmost insertion and no row above it needs a
    // change notice.
    const int first = std::clamp(Before.front(), 0, shown);
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(shown) + Before.size());
    std::size_t next = 0;
    // Merges old heights with default ones. With four shown rows and Before {1, 3} the result is
    // h0, default, h1, h2, default, h3. The extra pass at d == shown lets an entry equal to the
    // row count append at the end, and a repeated entry gives adjacent new rows.
    for (int d = 0; d <= shown; ++d) {
        for (; next < Before.size() && Before[next] <= d; ++next) heights.push_back(DefaultRowHeight());
        if (d < shown) heights.push_back(RowHeights(d));
    }
    // The old heights were read above because this call changes the model's rows while the axis
    // still has the old ones.
    FModel->Rows().InsertShownRowsBefore(Before);
    SetShownRowSizes(heights);
    FMaxRowCount = std::max(FMaxRowCount, RowCount());
    DoCellsChanged({0, first, ColCount() - 1, RowCount() - 1});
}

// Drop is indexed by display row, and rows past its end are kept. Everything that needs the
// display-to-real mapping is gathered first, then the records go in one pass and the axis is
// resized last.
void TQuillStringGrid::RemoveFlaggedRows(const std::vector<bool>& Drop)
{
    CloseEditor();
    std::vector<int> kept, displ, reals;
    std::vector<bool> dropReal(static_cast<std::size_t>(FModel->Rows().Total()), false);
    for (int r = 0; r < RowCount(); ++r) {
        if (r >= static_cast<int>(Drop.size()) || !Drop[static_cast<std::size_t>(r)]) {
            kept.push_back(RowHeights(r));
            continue;
        }
        const int real = RealRowIndex(r);
        dropReal[static_cast<std::size_t>(real)] = true;
        // The row's objects are released while its real index still points at it.
        FreeRowObjects(real);
        displ.push_back(r);
        reals.push_back(real);
    }
    DropRowFlags(displ, reals);
    (void)FModel->Rows().RemoveRows(0, FModel->Rows().Total(), [&](int real, const grid::TRowRecord&) {
        // The model tests real rows, hence the second flag list; hidden rows are never flagged in
        // it and so stay.
        return static_cast<bool>(dropReal[static_cast<std::size_t>(real)]);
    });
    SetShownRowSizes(kept);
    DoCellsChanged({0, FixedRows(), ColCount() - 1, RowCount()});
}

// A colour of clNone leaves that part of the row's look as it is.
void TQuillStringGrid::ColorGroupRow(int ARow, TColor Color, TColor ColorTo, TColor TextColor)
{
    if (Color != clNone) SetRowColor(ARow, ColorToRGB(Color));
    if (ColorTo != clNone) SetRowColorTo(ARow, ColorToRGB(ColorTo));
    if (TextColor != clNone) SetRowFontColor(ARow, ColorToRGB(TextColor));
}

// Grouping.

void TQuillStringGrid::Group(int Colindex)
{
    // Column 0 carries the outline's nodes; removing it would lose them.
    if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= TotalColCount()) return;
    // Only one grouping exists at a time, so the old column is put back before another is taken
    // out.
    if (FGroupColumn != -1) UnGroup();
    if (RowCount() - FFixedFooters <= FixedRows()) return;
    FIsGrouping = true;
    // Runs on each way out, an exception included, so the grouping flag cannot stay set.
    rtl::ScopeExit endGrouping([this] {
        FIsGrouping = false;
        Invalidate();
    });
    FGroupColumn = Colindex;
    // Width, caption and footer text are saved now because the column is removed further down;
    // UnGroup puts them back.
    FGroupWidth = ColWidths(DisplColIndex(Colindex));
    if (FixedRows() > 0) FGroupCaption = Cells(Colindex, 0);
    if (FFixedFooters > 0) FGroupFooter = Cells(Colindex, RowCount() - 1);
    if (FSortSettings->AutoSortForGrouping()) {
        FSortSettings->SetColumn(Colindex);
        QSort();
    }

    // Runs of equal stored texts are the groups.
    const int first = FixedRows();
    const int last = RowCount() - 1 - FFixedFooters;
    std::vector<int> starts;
    std::vector<std::string> values;
    for (grid::TValueRun& run : FModel->GroupRuns(Colindex, first, last, GroupSentinel)) {
        starts.push_back(run.First);
        values.push_back(std::move(run.Value));
    }
    if (starts.empty()) {
        AddNode(RealRowIndex(first), last);
    } else {
        // A header before each group and, with summaries, a summary row
        // after each; the k-th inserted row lands k rows below its place.
        const bool summary = FGrouping->Summary();
        // With groups starting at rows 1 and 4, last = 5 and summaries on, before becomes {1, 4,
        // 4, 6}. The headers then land on 1 + 0 = 1 and 4 + 2 = 6, the summaries on 5 and 9.
        std::vector<int> before;
        for (std::size_t g = 0; g < starts.size(); ++g) {
            if (summary && g > 0) before.push_back(starts[g]);
            before.push_back(starts[g]);
        }
        if (summary) before.push_back(last + 1);
        InsertRowsBefore(before);
        // The group text goes to column 1, or to column 2 when column 1 is the grouped one; after
        // the removal that column 2 is column 1.
        const int textCol = Colindex == 1 ? 2 : 1;
        const bool colorSummary = !(FGrouping->MergeSummary() && summary);
        std::size_t k = 0;
        for (std::size_t g = 0; g < starts.size(); ++g) {
            // Skips the previous group's summary entry, which precedes this header in the list.
            if (summary && g > 0) ++k;
            const int header = before[k] + static_cast<int>(k);
            ++k;
            const int next = g + 1 < starts.size() ? starts[g + 1] : last + 1;
            // The span counts the header and its data rows but not the summary: rows 1 to 3 give 4
            // - 1 + 1 = 4, so header + span is the summary row.
            const int span = next - starts[g] + 1;
            SetGridCell(textCol, header, values[g]);
            // Merged headers get their colours after the merge, at the end of the method.
            if (!FGrouping->MergeHeader())
                ColorGroupRow(header, FGrouping->HeaderColor(), FGrouping->HeaderColorTo(), FGrouping->HeaderTextColor());
            AddNode(RealRowIndex(header), span);
            if (!summary) continue;
            MarkSummaryRow(RealRowIndex(header + span));
            if (colorSummary)
                ColorGroupRow(header + span, FGrouping->SummaryColor(), FGrouping->SummaryColorTo(),
                              FGrouping->SummaryTextColor());
        }
    }
    // Hidden rows have no header to carry their value; it is kept aside, in
    // row order, for UnGroup.
    FGroupHiddenValues.clear();
    for (int real = 0; real < TotalRowCount(); ++real)
        if (IsHiddenRow(real)) FGroupHiddenValues.push_back(FModel->Rows().Text(Colindex, real));
    // Removed only after the headers and the kept-aside values have been taken from it.
    RemoveCols(Colindex, 1);

    // Merging waits for the column removal so that ColCount() - 1 is the final width. Column 0
    // stays outside the merge.
    const bool mergeSummary = FGrouping->MergeSummary() && FGrouping->Summary();
    if (FGrouping->MergeHeader() || mergeSummary)
        for (int b = FixedRows(); b < RowCount(); ++b) {
            const bool header = FGrouping->MergeHeader() && IsNode(b);
            const bool summaryRow = mergeSummary && IsSummary(b);
            if (!header && !summaryRow) continue;
            MergeCells(1, b, ColCount() - 1, 1);
            SetColors(1, b, ColorToRGB(header ? FGrouping->HeaderColor() : FGrouping->SummaryColor()));
            SetColorsTo(1, b, ColorToRGB(header ? FGrouping->HeaderColorTo() : FGrouping->SummaryColorTo()));
            SetFontColors(1, b, ColorToRGB(header ? FGrouping->HeaderTextColor() : FGrouping->SummaryTextColor()));
        }
    // Removing the column can leave the focus outside the grid.
    if (Col() < 0 || Col() >= ColCount() || Row() < 0 || Row() >= RowCount()) FocusCell(FixedCols(), FixedRows(), true);
    if (FixedRows() < RowCount()) StepToRow(FixedRows());
}

void TQuillStringGrid::UnGroup()
{
    if (FGroupColumn <= 0) return;
    // The loop below visits shown rows only, so nodes are opened before values are handed back.
    ExpandAll();
    InsertCols(FGroupColumn, 1);
    SetColWidths(DisplColIndex(FGroupColumn), FGroupWidth);
    if (FixedRows() > 0) SetGridCell(FGroupColumn, 0, FGroupCaption);
    if (FFixedFooters > 0) SetGridCell(FGroupColumn, RowCount() - 1, FGroupFooter);
    FIsGrouping = true;
    rtl::ScopeExit endGrouping([this] {
        FIsGrouping = false;
        // Reset only on leaving, since the steps below still need the column number.
        FGroupColumn = -1;
        Invalidate();
    });
    const int textCol = FGroupColumn == 1 ? 2 : 1;
    const bool summary = FGrouping->Summary();
    // Rows are only flagged during the walk and removed together afterwards, which keeps display
    // indexes and node spans valid meanwhile.
    std::vector<bool> drop(static_cast<std::size_t>(RowCount()), false);
    // Undoes a header's or summary's merge or colours; the row goes later.
    const auto dismantle = [&](int ARow, bool Merged, TColor Color, TColor ColorTo) {
        if (Merged) SplitCells(1, ARow);
        else {
            if (Color != clNone) SetRowColor(ARow, clNone);
            if (ColorTo != clNone) SetRowColorTo(ARow, clNone);
        }
        ClearRect(0, ARow, TotalColCount() - 1, ARow);
        drop[static_cast<std::size_t>(ARow)] = true;
    };
    std::string value;
    // Carries the latest header's text down to the data rows under it. A header on row 1 with span
    // 4 flags its summary on row 5, fills rows 2 to 4, and the walk then skips row 5.
    for (int r = FixedRows(); r <= RowCount() - FFixedFooters - 1; ++r) {
        if (drop[static_cast<std::size_t>(r)]) continue;
        if (!IsNode(r)) {
            SetGridCell(FGroupColumn, r, value);
            continue;
        }
        const int s = r + GetNodeSpan(r);
        if (summary && s < RowCount() && IsSummary(s))
            dismantle(s, FGrouping->MergeSummary(), FGrouping->SummaryColor(), FGrouping->SummaryColorTo());
        // The text and the span must be read before the node is removed and the row cleared.
        value = Cells(textCol, r);
        RemoveNode(RealRowIndex(r));
        dismantle(r, FGrouping->MergeHeader(), FGrouping->HeaderColor(), FGrouping->HeaderColorTo());
    }
    RemoveFlaggedRows(drop);
    std::size_t kept = 0;
    // Matches saved values to hidden rows by order alone, so it relies on the same rows being
    // hidden as when Group stored them.
    for (int real = 0; real < TotalRowCount() && kept < FGroupHiddenValues.size(); ++real)
        if (IsHiddenRow(real)) StoreCellText(FGroupColumn, real, FGroupHiddenValues[kept++]);
    FGroupHiddenValues.clear();
}

void TQuillStringGrid::SetGroupColumn(int Value)
{
    // -1 ungroups and a positive value groups; 0 and other negatives do nothing.
    if (Value == -1) UnGroup();
    else if (Value > 0) Group(Value);
}

// Writes one result per group into its summary row, or into the header when summaries are off.
// Nodes for which GetNodeState is true are passed over.
void TQuillStringGrid::GroupCalc(int ACol, int Method)
{
    for (int r = FixedRows(); r < RowCount();) {
        if (!IsNode(r) || GetNodeState(r)) {
            ++r;
            continue;
        }
        // At least 1, so that the loop always advances.
        const int span = std::max(GetNodeSpan(r), 1);
        const int target = FGrouping->Summary() ? r + span : r;
        // A header on row 1 with span 4 covers data rows 2 to 4 and has its summary on row 5.
        const int from = r + 1;
        const int to = r + span - 1;
        if (target < RowCount()) {
            switch (Method) {
            case 1: SetFloats(ACol, target, ColumnSum(ACol, from, to)); break;
            case 2: SetFloats(ACol, target, ColumnAvg(ACol, from, to)); break;
            case 3: SetFloats(ACol, target, ColumnMin(ACol, from, to)); break;
            case 4: SetFloats(ACol, target, ColumnMax(ACol, from, to)); break;
            // The span includes the header, so one less is the number of data rows.
            case 5: SetInts(ACol, target, span - 1); break;
            case 6: {
                // Without a handler the group shows 0.
                double result = 0;
                if (OnGroupCalc) OnGroupCalc(this, ACol, from, to, result);
                SetFloats(ACol, target, result);
                break;
            }
            case 7: SetFloats(ACol, target, ColumnDistinct(ACol, from, to)); break;
            case 8: SetFloats(ACol, target, ColumnStdDev(ACol, from, to)); break;
            default: break;
            }
        }
        // Rows inside the group, inner headers too, are not visited alone.
        r += span;
    }
}
