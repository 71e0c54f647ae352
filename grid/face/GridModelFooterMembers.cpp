// The footer row's running totals, which the model keeps. The footer
// calculates while the floating footer shows the last row.
#include "grid/QuillGrid.h"

#include <cmath>

#include "grid/base/CellProperties.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridModel.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/FooterTotals.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

struct TQuillStringGrid::TFooterAccess final : grid::TFooterOwner {
    explicit TFooterAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}
    bool Calculates() const
    {
        const TFloatingFooter& footer = Grid.FloatingFooter();
        return footer.Visible() && footer.FooterStyle() == fsFixedLastRow && footer.EnableCalculation() &&
               Grid.FixedFooters() > 0 && Grid.RowCount() > Grid.FixedRows();
    }
    // The frame of a calculating footer.
    grid::TFooterFrame Frame() const
    {
        return {true, Grid.FixedRows(), Grid.RowCount(), Grid.FloatingFooter().CalculateHiddenRows(), Grid.AllColCount()};
    }
    grid::TFooterFrame FooterFrame() const override { return Calculates() ? Frame() : grid::TFooterFrame{}; }
    grid::TFooterCell FooterCell(int ACol) const override
    {
        // Asked only while the footer calculates: its settings are read once
        // per written or edited cell, by FooterFrame.
        const TCellProperties* props = Grid.FindProps(ACol, Grid.RowCount() - 1);
        return props ? grid::TFooterCell{props, props->CalcType()} : grid::TFooterCell{};
    }
    grid::TFooterCellValue FooterCellValue(int ACol, int AReal, TColumnCalcType Calc) override
    {
        return Grid.FooterCellValue(ACol, AReal, Calc);
    }
    // A value is written only when its text changes: most edits leave most
    // footer cells as they were.
    void ShowFooterCount(int ACol, int Count) override
    {
        if (Changes(ACol, IntToStr(Count))) Grid.SetInts(ACol, Grid.RowCount() - 1, Count);
    }
    // Most edits leave the minimum, the maximum and the distinct count as
    // they were: their text is not formatted again.
    void ShowFooterNumber(int ACol, double Value, grid::TShownFooterNumber& Shown) override
    {
        const TFormatSettings& settings = FormatSettings();
        const std::array<char, 2> separators{settings.DecimalSeparator, settings.ThousandSeparator};
        const std::array<int, 3> currencyLayout{settings.CurrencyFormat, settings.NegCurrFormat, settings.CurrencyDecimals};
        const bool same = Shown.Known && Shown.Value == Value && std::signbit(Shown.Value) == std::signbit(Value) &&
                          Shown.Format == Grid.FloatFormat() && Shown.Separators == separators &&
                          Shown.Currency == settings.CurrencyString && Shown.CurrencyLayout == currencyLayout;
        if (!same)
            Shown = {true,     Value, Grid.FloatFormat(), separators, settings.CurrencyString, currencyLayout,
                     Format(Grid.FloatFormat(), {Value})};
        if (Changes(ACol, Shown.Text)) Grid.SetCellEx(ACol, Grid.RowCount() - 1, Shown.Text);
    }
    void ShowFooterText(int ACol, const std::string& Text) override
    {
        if (Grid.Cells(ACol, Grid.RowCount() - 1) != Text) Grid.SetCells(ACol, Grid.RowCount() - 1, Text);
    }
    // Whether Text differs from what the footer cell holds where SetCellEx
    // writes it.
    bool Changes(int ACol, const std::string& Text) const
    {
        const TPoint base = Grid.BaseCell(ACol, Grid.RowCount() - 1);
        return Grid.GetGridCell(base.X, base.Y) != Text;
    }
    std::string FooterCalcText(int ACol, int ARow) override
    {
        std::string value;
        if (Grid.OnFooterCalc) Grid.OnFooterCalc(&Grid, ACol, ARow, value);
        else if (Grid.FloatingFooter().OnCalcFooter) Grid.FloatingFooter().OnCalcFooter(&Grid, ACol, ARow, value);
        return value;
    }
    TQuillStringGrid& Grid;
};

void TQuillStringGrid::UpdateFooterValues(int ACol)
{
    TFooterAccess access(*this);
    Model().UpdateFooter(ACol, access);
}

void TQuillStringGrid::FooterCellsChanged()
{
    TFooterAccess access(*this);
    Model().FooterCellsChanged(access);
}

void TQuillStringGrid::StoreCellText(int ACol, int AReal, const std::string& Value)
{
    TFooterAccess access(*this);
    Model().StoreCellText(ACol, AReal, Value, access);
}

bool TQuillStringGrid::FooterCalculates() { return TFooterAccess(*this).Calculates(); }

void TQuillStringGrid::FooterCellEdited(int ACol, int ARow)
{
    TFooterAccess access(*this);
    Model().FooterCellEdited(ACol, ARow, access.FooterFrame(), access);
}

void TQuillStringGrid::NotifyCellEdited(int ACol, int ARow)
{
    Model().NoticeInStep([&] { DoCellsChanged(Rect(ACol, ARow, ACol, ARow)); });
}

void TQuillStringGrid::FooterRowMoved(int FromIndex, int ToIndex)
{
    TFooterAccess access(*this);
    Model().FooterRowMoved(FromIndex, ToIndex, access);
}

void TQuillStringGrid::FooterRowsChanging(int ARow, int ACount, grid::TRowChange Change)
{
    TFooterAccess access(*this);
    Model().FooterRowsChanging(ARow, ACount, Change, access);
}

void TQuillStringGrid::ChangeFooterArea(const TRect& Area, const std::function<void()>& Change)
{
    TFooterAccess access(*this);
    Model().ChangeFooterArea(Area.Left, Area.Top, Area.Right, Area.Bottom, Change, access);
}

// The string grid's side of its footer values: what a cell counts, a
// changed cell's footer and scroll bar, and merges that change which cells
// count. The model shows the values (above).

grid::TFooterCellValue TQuillStringGrid::FooterCellValue(int ACol, int AReal, TColumnCalcType Calc)
{
    // Cells covered by a merged area count once, at their base cell.
    if (!IsHiddenRow(AReal) && IsMergedNonBaseCell(ACol, DisplRowIndex(AReal))) return {false, false, 0, {}};
    return grid::TFooterTotals::ValueOf(AllCells(ACol, AReal), Calc);
}

void TQuillStringGrid::CellTextChanged(int ACol, int ARow)
{
    FooterCellEdited(ACol, ARow);
    if (HasAutoRangeScrollBar(ACol, ARow)) CellGraphicObjects().FitScrollRange(ACol, ARow);
}

// Merging or splitting changes which cells of the area count.
void TQuillStringGrid::MergeCells(int ACol, int ARow, int SpanX, int SpanY)
{
    ChangeFooterArea({ACol, ARow, ACol + SpanX - 1, ARow + SpanY - 1},
                     [&] { TBaseGrid::MergeCells(ACol, ARow, SpanX, SpanY); });
}

void TQuillStringGrid::SplitCells(int ACol, int ARow)
{
    ChangeFooterArea(FullCell(ACol, ARow), [&] { TBaseGrid::SplitCells(ACol, ARow); });
}
