// The grid's members whose work is the model's: each hands it on, with the
// grid answering the model's questions through its own members.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/base/CellProperties.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/ScopeExit.h"

// Grouping asks the grid through its public members, so that a derived
// grid's overrides (UnGroup, QSort, InsertCols, RemoveCols, ClearRect ...)
// and the events they fire take part.
class TQuillStringGrid::TGroupingAccess final : public grid::TGroupingOwner {
public:
    explicit TGroupingAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    grid::TGroupFrame GroupFrame() const override
    {
        return {Grid.FixedCols(),     Grid.FixedRows(),     Grid.RowCount(),    Grid.ColCount(),
                Grid.TotalColCount(), Grid.TotalRowCount(), Grid.FixedFooters()};
    }
    const TGrouping& GroupSettings() const override { return Grid.Grouping(); }

    void UnGroup() override { Grid.UnGroup(); }
    void SortForGrouping(int ACol) override
    {
        TSortSettings& sort = Grid.SortSettings();
        if (!sort.AutoSortForGrouping()) return;
        sort.SetColumn(ACol);
        Grid.QSort();
    }
    int ColumnWidth(int ACol) const override { return Grid.ColWidths(Grid.DisplColIndex(ACol)); }
    void SetColumnWidth(int ACol, int Width) override { Grid.SetColWidths(Grid.DisplColIndex(ACol), Width); }
    void InsertColumn(int ACol) override { Grid.InsertCols(ACol, 1); }
    void RemoveColumn(int ACol) override { Grid.RemoveCols(ACol, 1); }

    std::string CellText(int ACol, int ARow) override { return Grid.Cells(ACol, ARow); }
    void SetGridCell(int ACol, int ARow, const std::string& Value) override { Grid.SetGridCell(ACol, ARow, Value); }
    void SetCells(int ACol, int ARow, const std::string& Value) override { Grid.SetCells(ACol, ARow, Value); }
    void StoreHiddenText(int ACol, int AReal, const std::string& Value) override
    {
        Grid.StoreCellText(ACol, AReal, Value);
    }
    void ClearRow(int ARow) override { Grid.ClearRect(0, ARow, Grid.TotalColCount() - 1, ARow); }

    void InsertRowsBefore(const std::vector<int>& Before) override { Grid.InsertRowsBefore(Before); }
    void RemoveFlaggedRows(const std::vector<bool>& Drop) override { Grid.RemoveFlaggedRows(Drop); }

    bool IsNode(int ARow) override { return Grid.IsNode(ARow); }
    bool IsSummary(int ARow) override { return Grid.IsSummary(ARow); }
    int NodeSpan(int ARow) override { return Grid.GetNodeSpan(ARow); }
    grid::TOutlineRow OutlineRow(int ARow) override { return Grid.OutlineRow(ARow); }
    void ExpandAll() override { Grid.ExpandAll(); }
    void AddNode(int ARow, int Span) override { Grid.AddNode(Grid.RealRowIndex(ARow), Span); }
    void RemoveNode(int ARow) override { Grid.RemoveNode(Grid.RealRowIndex(ARow)); }
    void GrowNode(int ARow, int Delta) override
    {
        Grid.UpdateNodeSpan(ARow, Delta);
        Grid.UpdateSubNodeCount(ARow, Delta);
    }
    void SetNodeLevel(int ARow, int Level) override { Grid.GetCellProperties(0, ARow)->SetNodeLevel(Level); }
    void SetNodeColumn(int ARow, int ACol) override { Grid.NodeGraphic(ARow)->SetCellVar(ACol); }
    bool IsNodeOfColumn(int ARow, int ACol) override { return Grid.NodeGraphic(ARow)->CellVar() == Variant(ACol); }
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

    void StepToFirstRow(bool FocusInside) override
    {
        if (FocusInside && (Grid.Col() < 0 || Grid.Col() >= Grid.ColCount() || Grid.Row() < 0 || Grid.Row() >= Grid.RowCount()))
            Grid.FocusCell(Grid.FixedCols(), Grid.FixedRows(), true);
        if (Grid.FixedRows() < Grid.RowCount()) Grid.StepToRow(Grid.FixedRows());
    }
    void Invalidate() override { Grid.Invalidate(); }

private:
    TQuillStringGrid& Grid;
};

// Rows in bulk.

void TQuillStringGrid::InsertRowsBefore(const std::vector<int>& Before)
{
    if (Before.empty()) return;
    CloseEditor();
    const int shown = RowCount();
    const int first = std::clamp(Before.front(), 0, shown);
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(shown) + Before.size());
    std::size_t next = 0;
    for (int d = 0; d <= shown; ++d) {
        for (; next < Before.size() && Before[next] <= d; ++next) heights.push_back(DefaultRowHeight());
        if (d < shown) heights.push_back(RowHeights(d));
    }
    FModel->Rows().InsertShownRowsBefore(Before);
    SetShownRowSizes(heights);
    NoteRowCount(RowCount());
    DoCellsChanged({0, first, ColCount() - 1, RowCount() - 1});
}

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
        FreeRowObjects(real);
        displ.push_back(r);
        reals.push_back(real);
    }
    DropRowFlags(displ, reals);
    (void)FModel->Rows().RemoveRows(0, FModel->Rows().Total(), [&](int real, const grid::TRowRecord&) {
        return static_cast<bool>(dropReal[static_cast<std::size_t>(real)]);
    });
    SetShownRowSizes(kept);
    DoCellsChanged({0, FixedRows(), ColCount() - 1, RowCount()});
}

// Grouping.

int TQuillStringGrid::GroupColumn() const noexcept { return FModel->GroupColumn(); }
bool TQuillStringGrid::IsGrouping() const noexcept { return FModel->IsGrouping(); }

void TQuillStringGrid::Group(int Colindex)
{
    TGroupingAccess access(*this);
    FModel->Group(Colindex, access);
}

void TQuillStringGrid::UnGroup()
{
    TGroupingAccess access(*this);
    FModel->UnGroup(access);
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
    FModel->GroupCalc(ACol, calc, access);
}

void TQuillStringGrid::SubGroup(int Colindex)
{
    TGroupingAccess access(*this);
    FModel->SubGroup(Colindex, access);
}

void TQuillStringGrid::SubUnGroup(int Colindex)
{
    TGroupingAccess access(*this);
    FModel->SubUnGroup(Colindex, access);
}

// Statistics and numbering read the cells as the grid shows them and write
// numbers through the grid.
class TQuillStringGrid::TStatisticsAccess final : public grid::TStatisticsOwner {
public:
    explicit TStatisticsAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    grid::TStatisticsFrame StatisticsFrame() const override
    {
        return {Grid.FixedCols(),      Grid.FixedRows(),    Grid.ColCount(),         Grid.RowCount(),
                Grid.FixedRightCols(), Grid.FixedFooters(), Grid.ShowsStoredTexts()};
    }
    std::string ShownText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    std::string RealText(int ACol, int AReal) override { return Grid.AllCells(ACol, AReal); }
    bool IsMergedNonBaseCell(int ACol, int ARow) override { return Grid.IsMergedNonBaseCell(ACol, ARow); }
    bool IsBaseCell(int ACol, int ARow) override { return Grid.IsBaseCell(ACol, ARow); }
    void SetInts(int ACol, int ARow, int Value) override { Grid.SetInts(ACol, ARow, Value); }

private:
    TQuillStringGrid& Grid;
};

// Statistics and numbering.

std::vector<double> TQuillStringGrid::ColumnValues(int ACol, int FromRow, int ToRow)
{
    TStatisticsAccess access(*this);
    return FModel->ColumnValues(ACol, FromRow, ToRow, access);
}

std::vector<double> TQuillStringGrid::RowValues(int ARow, int FromCol, int ToCol)
{
    TStatisticsAccess access(*this);
    return FModel->RowValues(ARow, FromCol, ToCol, access);
}

double TQuillStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    TStatisticsAccess access(*this);
    return FModel->ColumnDistinct(ACol, FromRow, ToRow, access);
}

void TQuillStringGrid::AutoNumberCol(int ACol)
{
    TStatisticsAccess access(*this);
    FModel->AutoNumberCol(ACol, access);
}

void TQuillStringGrid::AutoNumberRow(int ARow)
{
    TStatisticsAccess access(*this);
    FModel->AutoNumberRow(ARow, access);
}

int TQuillStringGrid::AutoNumberStart() const noexcept { return FModel->AutoNumber().Start; }
void TQuillStringGrid::SetAutoNumberStart(int Value) noexcept { FModel->AutoNumber().Start = Value; }
int TQuillStringGrid::AutoNumberOffset() const noexcept { return FModel->AutoNumber().Offset; }
void TQuillStringGrid::SetAutoNumberOffset(int Value) noexcept { FModel->AutoNumber().Offset = Value; }
TSortDirection TQuillStringGrid::AutoNumberDirection() const noexcept { return FModel->AutoNumber().Direction; }
void TQuillStringGrid::SetAutoNumberDirection(TSortDirection Value) noexcept { FModel->AutoNumber().Direction = Value; }

// Cell texts.

const std::string& TQuillStringGrid::CheckTrue() const noexcept { return FModel->CellTexts().CheckTrue; }
void TQuillStringGrid::SetCheckTrue(const std::string& Value) { FModel->CellTexts().CheckTrue = Value; }
const std::string& TQuillStringGrid::CheckFalse() const noexcept { return FModel->CellTexts().CheckFalse; }
void TQuillStringGrid::SetCheckFalse(const std::string& Value) { FModel->CellTexts().CheckFalse = Value; }
const std::string& TQuillStringGrid::FloatFormat() const noexcept { return FModel->CellTexts().FloatFormat; }
void TQuillStringGrid::SetFloatFormat(const std::string& Value) { FModel->CellTexts().FloatFormat = Value; }
bool TQuillStringGrid::ShowNullDates() const noexcept { return FModel->CellTexts().ShowNullDates; }
void TQuillStringGrid::SetShowNullDates(bool Value) noexcept { FModel->CellTexts().ShowNullDates = Value; }
bool TQuillStringGrid::URLShowInText() const noexcept { return FModel->CellTexts().URLShowInText; }
bool TQuillStringGrid::EditWithTags() const noexcept { return FModel->CellTexts().EditWithTags; }
void TQuillStringGrid::SetEditWithTags(bool Value) noexcept { FModel->CellTexts().EditWithTags = Value; }

// The footer row's running totals. The footer calculates while the floating
// footer shows the last row.
struct TQuillStringGrid::TFooterAccess final : grid::TFooterOwner {
    explicit TFooterAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}
    bool Calculates() const
    {
        const TFloatingFooter& footer = Grid.FloatingFooter();
        return footer.Visible() && footer.FooterStyle() == fsFixedLastRow && footer.EnableCalculation() &&
               Grid.FixedFooters() > 0 && Grid.RowCount() > Grid.FixedRows();
    }
    grid::TFooterFrame FooterFrame() const override
    {
        // Asked for every cell written; without a calculating footer the
        // rest is never read.
        if (!Calculates()) return {};
        return {true, Grid.FixedRows(), Grid.RowCount(), Grid.FloatingFooter().CalculateHiddenRows(), Grid.AllColCount()};
    }
    grid::TFooterCell FooterCell(int ACol) const override
    {
        const TCellProperties* props = Calculates() ? Grid.FindProps(ACol, Grid.RowCount() - 1) : nullptr;
        return props ? grid::TFooterCell{props, props->CalcType()} : grid::TFooterCell{};
    }
    grid::TFooterCellValue FooterCellValue(int ACol, int AReal, TColumnCalcType Calc) override
    {
        return Grid.FooterCellValue(ACol, AReal, Calc);
    }
    void ShowFooterValue(int ACol, TColumnCalcType Calc, double Result) override
    {
        Grid.ShowFooterValue(ACol, Calc, Result);
    }
    TQuillStringGrid& Grid;
};

void TQuillStringGrid::UpdateFooterValues(int ACol)
{
    TFooterAccess access(*this);
    FModel->UpdateFooter(ACol, access);
}

void TQuillStringGrid::FooterCellsChanged()
{
    TFooterAccess access(*this);
    FModel->FooterCellsChanged(access);
}

void TQuillStringGrid::StoreCellText(int ACol, int AReal, const std::string& Value)
{
    TFooterAccess access(*this);
    FModel->StoreCellText(ACol, AReal, Value, access);
}

void TQuillStringGrid::FooterCellEdited(int ACol, int ARow)
{
    TFooterAccess access(*this);
    FModel->FooterCellEdited(ACol, ARow, access);
}

void TQuillStringGrid::NotifyCellEdited(int ACol, int ARow)
{
    FModel->SetFooterInStep(true);
    // A handler that skips the footer leaves no claim behind for the next change.
    const rtl::ScopeExit done([this] { FModel->SetFooterInStep(false); });
    DoCellsChanged(Rect(ACol, ARow, ACol, ARow));
}

void TQuillStringGrid::FooterRowMoved(int FromIndex, int ToIndex)
{
    TFooterAccess access(*this);
    FModel->FooterRowMoved(FromIndex, ToIndex, access);
}

void TQuillStringGrid::FooterRowsChanging(int ARow, int ACount, grid::TRowChange Change)
{
    TFooterAccess access(*this);
    FModel->FooterRowsChanging(ARow, ACount, Change, access);
}

void TQuillStringGrid::FooterAreaChanging(const TRect& Area, bool Leaving)
{
    TFooterAccess access(*this);
    FModel->FooterAreaChanging(Area.Left, Area.Top, Area.Right, Area.Bottom, Leaving, access);
}

void TQuillStringGrid::ChangeFooterArea(const TRect& Area, const std::function<void()>& Change)
{
    FooterAreaChanging(Area, true);
    {
        FModel->SetFooterAreaOut(true);
        const rtl::ScopeExit areaBack([this] { FModel->SetFooterAreaOut(false); });
        Change();
    }
    FooterAreaChanging(Area, false);
}
