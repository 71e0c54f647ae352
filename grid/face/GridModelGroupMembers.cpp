// Grouping and sub-grouping: the model groups the rows, asking the grid
// through its public members; the grid repaints and moves its current row
// around each step.
#include "grid/QuillGrid.h"

#include <optional>

#include "grid/NodeRows.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/ScopeExit.h"

// Grouping asks the grid through its public members, so that a derived
// grid's overrides (UnGroup, QSort, InsertCols, RemoveCols, ClearRect ...)
// and the events they fire take part.
class TQuillStringGrid::TGroupingAccess final : public grid::TGroupingOwner {
public:
    explicit TGroupingAccess(TQuillStringGrid& AGrid)
        : TGroupingOwner(AGrid.Grouping(), *AGrid.FLayout, *AGrid.FNodes), Grid(AGrid)
    {
    }

    void UnGroup() override { Grid.UnGroup(); }
    void SortForGrouping(int ACol) override
    {
        TSortSettings& sort = Grid.SortSettings();
        if (!sort.AutoSortForGrouping()) return;
        sort.SetColumn(ACol);
        Grid.QSort();
    }
    void SetColumnWidth(int ACol, int Width) override { Grid.SetColWidths(Grid.DisplColIndex(ACol), Width); }
    void InsertColumn(int ACol) override { Grid.InsertCols(ACol, 1); }
    void RemoveColumn(int ACol) override { Grid.RemoveCols(ACol, 1); }

    void SetGridCell(int ACol, int ARow, const std::string& Value) override { Grid.SetGridCell(ACol, ARow, Value); }
    void SetCells(int ACol, int ARow, const std::string& Value) override { Grid.SetCells(ACol, ARow, Value); }
    void StoreHiddenText(int ACol, int AReal, const std::string& Value) override
    {
        Grid.StoreCellText(ACol, AReal, Value);
    }
    void ClearRow(int ARow) override { Grid.ClearRect(0, ARow, Grid.TotalColCount() - 1, ARow); }

    void InsertRowsBefore(const std::vector<int>& Before) override { Grid.InsertRowsBefore(Before); }
    void RemoveFlaggedRows(const std::vector<bool>& Drop) override { Grid.RemoveFlaggedRows(Drop); }

    bool IsSummary(int ARow) override { return Grid.IsSummary(ARow); }
    void ExpandAll() override { Grid.ExpandAll(); }
    void AddNode(int ARow, int Span) override { Grid.AddNode(Grid.RealRowIndex(ARow), Span); }
    void RemoveNode(int ARow) override { Grid.RemoveNode(Grid.RealRowIndex(ARow)); }
    void GrowNode(int ARow, int Delta) override
    {
        Grid.UpdateNodeSpan(ARow, Delta);
        Grid.UpdateSubNodeCount(ARow, Delta);
    }
    void MarkSummaryRow(int ARow) override { Grid.MarkSummaryRow(Grid.RealRowIndex(ARow)); }

    void ColorRow(int ARow, TColor Color, TColor ColorTo, TColor TextColor) override
    {
        if (Color != clNone) Grid.SetRowColor(ARow, ColorToRGB(Color));
        if (ColorTo != clNone) Grid.SetRowColorTo(ARow, ColorToRGB(ColorTo));
        if (TextColor != clNone) Grid.SetRowFontColor(ARow, ColorToRGB(TextColor));
    }
    void MergeRow(int ARow, int First, TColor Color, TColor ColorTo, TColor TextColor) override
    {
        Grid.MergeCells(First, ARow, Grid.ColCount() - First, 1);
        Grid.SetColors(First, ARow, ColorToRGB(Color));
        Grid.SetColorsTo(First, ARow, ColorToRGB(ColorTo));
        Grid.SetFontColors(First, ARow, ColorToRGB(TextColor));
    }
    void UnlookRow(int ARow, int First, bool Merged, TColor Color, TColor ColorTo) override
    {
        if (Merged) {
            Grid.SplitCells(First, ARow);
            return;
        }
        if (Color != clNone) Grid.SetRowColor(ARow, clNone);
        if (ColorTo != clNone) Grid.SetRowColorTo(ARow, clNone);
    }

    double GroupValue(grid::TGroupCalc Calc, int ACol, int From, int To) override
    {
        switch (Calc) {
        case grid::TGroupCalc::Sum: return Grid.ColumnSum(ACol, From, To);
        case grid::TGroupCalc::Avg: return Grid.ColumnAvg(ACol, From, To);
        case grid::TGroupCalc::Min: return Grid.ColumnMin(ACol, From, To);
        case grid::TGroupCalc::Max: return Grid.ColumnMax(ACol, From, To);
        case grid::TGroupCalc::Custom: {
            double result = 0;
            if (Grid.OnGroupCalc) Grid.OnGroupCalc(&Grid, ACol, From, To, result);
            return result;
        }
        case grid::TGroupCalc::Distinct: return Grid.ColumnDistinct(ACol, From, To);
        case grid::TGroupCalc::StdDev: return Grid.ColumnStdDev(ACol, From, To);
        default: return 0;
        }
    }
    void SetFloats(int ACol, int ARow, double Value) override { Grid.SetFloats(ACol, ARow, Value); }
    void SetInts(int ACol, int ARow, int Value) override { Grid.SetInts(ACol, ARow, Value); }

    // After grouping: the first row below the fixed rows becomes current,
    // with the focus put back inside the grid first when FocusInside and the
    // current cell is outside it.
    void StepToFirstRow(bool FocusInside)
    {
        if (FocusInside && (Grid.Col() < 0 || Grid.Col() >= Grid.ColCount() || Grid.Row() < 0 || Grid.Row() >= Grid.RowCount()))
            Grid.FocusCell(Grid.FixedCols(), Grid.FixedRows(), true);
        if (Grid.FixedRows() < Grid.RowCount()) Grid.StepToRow(Grid.FixedRows());
    }

private:
    TQuillStringGrid& Grid;
};

namespace {

// Once a grouping run started the grid repaints, after the run ended, also
// when grouping fails.
[[nodiscard]] auto RepaintAfterRun(std::optional<grid::TGroupingRun>& Run, TQuillStringGrid& Grid)
{
    return rtl::ScopeExit([&Run, &Grid] {
        if (!Run) return;
        Run.reset();
        Grid.Invalidate();
    });
}

} // namespace

int TQuillStringGrid::GroupColumn() const noexcept { return Model().GroupColumn(); }
bool TQuillStringGrid::IsGrouping() const noexcept { return Model().IsGrouping(); }

void TQuillStringGrid::Group(int Colindex)
{
    TGroupingAccess access(*this);
    std::optional<grid::TGroupingRun> run;
    const auto repaint = RepaintAfterRun(run, *this);
    Model().Group(Colindex, run, access);
    if (!run) return;
    access.StepToFirstRow(true);
    ForgetUndoHistory();
}

void TQuillStringGrid::ForgetUndoHistory()
{
    // No step records the column and the header rows grouping takes away or puts in: a step
    // recorded before would be undone into another column or row.
    if (TQuillGridUndoRedo* history = UndoRedo()) history->Reset();
}

void TQuillStringGrid::UnGroup()
{
    TGroupingAccess access(*this);
    std::optional<grid::TGroupingRun> run;
    const auto repaint = RepaintAfterRun(run, *this);
    Model().UnGroup(run, access);
    if (run) ForgetUndoHistory();
}

void TQuillStringGrid::SetGroupColumn(int Value)
{
    if (Value == -1) UnGroup();
    else if (Value > 0) Group(Value);
}

void TQuillStringGrid::GroupCalc(int ACol, int Method)
{
    const auto calc = Method >= 1 && Method <= 8 ? static_cast<grid::TGroupCalc>(Method) : grid::TGroupCalc::None;
    TGroupingAccess access(*this);
    Model().GroupCalc(ACol, calc, access);
}

// Sub-grouping writes a cell of nearly every row: inside one update bracket
// the grid repaints once, when the bracket ends, rather than cell by cell.
void TQuillStringGrid::SubGroup(int Colindex)
{
    TGroupingAccess access(*this);
    BeginUpdate();
    const rtl::ScopeExit endUpdate([this] { EndUpdate(); });
    if (Model().SubGroup(Colindex, access)) access.StepToFirstRow(false);
}

void TQuillStringGrid::SubUnGroup(int Colindex)
{
    TGroupingAccess access(*this);
    BeginUpdate();
    const rtl::ScopeExit endUpdate([this] { EndUpdate(); });
    (void)Model().SubUnGroup(Colindex, access);
}
