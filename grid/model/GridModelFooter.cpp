// The footer row's running totals behind each footer cell, moved by edits,
// by rows coming and going and by merges, so that a footer reads its whole
// column again only when what it counts changed some other way.
#include "grid/model/GridModel.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/rtl/ScopeExit.h"

namespace grid {

bool TGridModel::InFooterRange(int AReal, const TFooterFrame& Frame) const
{
    // The rows between the fixed rows and the footer row by real index,
    // hidden ones only when they count.
    return AReal >= Frame.FixedRows && AReal < FRows.DisplToReal(Frame.RowCount - 1) &&
           (Frame.CountsHidden || !FRows.IsHidden(AReal));
}

int TGridModel::FooterHiddenLeftOut(const TFooterFrame& Frame) const
{
    // Hiding or showing a row changes the totals only while hidden rows are left out.
    return Frame.CountsHidden ? 0 : FRows.HiddenCount();
}

TFooterColumn TGridModel::FooterColumn(int ACol, const TFooterFrame& Frame, const TFooterOwner& Owner)
{
    return {Frame, Frame.Calculates ? Owner.FooterCell(ACol) : TFooterCell{}};
}

TFooterTotals* TGridModel::KeptFooterTotals(int ACol, int AddedRows, const TFooterColumn& Column)
{
    const auto kept = FFooterTotals.find(ACol);
    if (kept == FFooterTotals.end()) return nullptr;
    TFooterTotals& totals = kept->second;
    // Totals of another footer cell, calculation or row set are stale, and
    // overflowed ones can give no result.
    const TFooterCell& cell = Column.Cell;
    const TFooterFrame& Frame = Column.Frame;
    if (!totals.Overflowed() && cell.Identity && cell.Identity == totals.Footer && cell.Calc == totals.Calc() &&
        totals.Rows + AddedRows == Frame.RowCount + FRows.HiddenCount() && totals.Hidden == FooterHiddenLeftOut(Frame) &&
        totals.First == Frame.FixedRows)
        return &totals;
    FFooterTotals.erase(kept);
    return nullptr;
}

void TGridModel::UpdateFooter(int ACol, TFooterOwner& Owner)
{
    const TFooterFrame frame = Owner.FooterFrame();
    if (!frame.Calculates) return;
    if (ACol != -1) {
        CalculateFooter(ACol, Owner);
        return;
    }
    for (int c = 0; c < frame.Columns; ++c) CalculateFooter(c, Owner);
}

void TGridModel::CalculateFooter(int ACol, TFooterOwner& Owner)
{
    CalculateFooter(ACol, FooterColumn(ACol, Owner.FooterFrame(), Owner), Owner);
}

void TGridModel::CalculateFooter(int ACol, const TFooterColumn& Column, TFooterOwner& Owner)
{
    FFooterTotals.erase(ACol);
    const TFooterCell& cell = Column.Cell;
    if (!cell.Identity) return;
    if (TFooterTotals::Tracks(cell.Calc)) {
        const TFooterFrame& frame = Column.Frame;
        std::vector<TFooterCellValue> values;
        const int end = FRows.DisplToReal(frame.RowCount - 1);
        for (int r = frame.FixedRows; r < end; ++r)
            if (InFooterRange(r, frame)) values.push_back(Owner.FooterCellValue(ACol, r, cell.Calc));
        TFooterTotals& totals = FFooterTotals.try_emplace(ACol, cell.Calc, values).first->second;
        totals.Footer = cell.Identity;
        totals.Rows = frame.RowCount + FRows.HiddenCount();
        totals.Hidden = FooterHiddenLeftOut(frame);
        totals.First = frame.FixedRows;
    }
    ShowFooterValue(ACol, cell.Calc, Column.Frame, Owner);
}

double TGridModel::FooterResult(int ACol) const
{
    const auto kept = FFooterTotals.find(ACol);
    return kept == FFooterTotals.end() ? 0 : kept->second.Result();
}

void TGridModel::RefreshFooter(TFooterOwner& Owner)
{
    const TFooterFrame frame = Owner.FooterFrame();
    if (!frame.Calculates) return;
    for (int c = 0; c < frame.Columns; ++c) {
        const TFooterColumn column = FooterColumn(c, frame, Owner);
        const TFooterCell& cell = column.Cell;
        if (!cell.Identity) continue;
        if (!TFooterTotals::Tracks(cell.Calc) || KeptFooterTotals(c, 0, column)) ShowFooterValue(c, cell.Calc, frame, Owner);
        else CalculateFooter(c, column, Owner);
    }
}

void TGridModel::FooterCellsChanged(TFooterOwner& Owner)
{
    if (std::exchange(FFooterInStep, false)) RefreshFooter(Owner);
    else UpdateFooter(-1, Owner);
}

void TGridModel::FooterCellEdited(int ACol, int ARow, const TFooterFrame& Frame, TFooterOwner& Owner)
{
    // The footer cell is asked only for a counted row (an edit of the footer
    // row itself is the footer showing a value).
    if (!Frame.Calculates || ARow < Frame.FixedRows || ARow >= Frame.RowCount - 1) return;
    const TFooterColumn column = FooterColumn(ACol, Frame, Owner);
    const TFooterCell& cell = column.Cell;
    if (!cell.Identity) return;
    // The count is of rows, which an edit leaves alone.
    if (cell.Calc == acNONE || cell.Calc == acSPREAD || cell.Calc == acCOUNT) return;
    if (TFooterTotals::Tracks(cell.Calc) && KeptFooterTotals(ACol, 0, column))
        ShowFooterValue(ACol, cell.Calc, Frame, Owner);
    else CalculateFooter(ACol, column, Owner);
}

void TGridModel::StoreCellText(int ACol, int AReal, const std::string& Value, TFooterOwner& Owner)
{
    TFooterTotals* totals = nullptr;
    TFooterColumn column;
    if (!FFooterTotals.empty() && !FFooterAreaOut) {
        column = FooterColumn(ACol, Owner.FooterFrame(), Owner);
        totals = KeptFooterTotals(ACol, 0, column);
        if (totals && !InFooterRange(AReal, column.Frame)) totals = nullptr;
    }
    if (totals) totals->Remove(Owner.FooterCellValue(ACol, AReal, totals->Calc()));
    FRows.SetText(ACol, AReal, Value);
    if (!totals) return;
    totals->Add(Owner.FooterCellValue(ACol, AReal, totals->Calc()));
    // No cell edit follows for a hidden row to show the footer.
    if (FRows.IsHidden(AReal)) ShowKeptFooterValue(ACol, *totals, column, Owner);
}

void TGridModel::FooterRowMoved(int FromIndex, int ToIndex, TFooterOwner& Owner)
{
    if (FFooterTotals.empty()) return;
    const TFooterFrame frame = Owner.FooterFrame();
    const auto counted = [&frame](int ARow) { return ARow >= frame.FixedRows && ARow < frame.RowCount - 1; };
    // A move among the counted rows leaves every statistic as it was.
    if (counted(FromIndex) && counted(ToIndex)) return;
    UpdateFooter(-1, Owner);
}

void TGridModel::FooterRowsChanging(int ARow, int ACount, TRowChange Change, TFooterOwner& Owner)
{
    if (FFooterTotals.empty()) return;
    const bool inserted = Change == TRowChange::Inserted;
    const TFooterFrame frame = Owner.FooterFrame();
    // Rows between the fixed rows and the footer row keep the footer in
    // place; others change what the footer is and leave it to a full pass.
    const bool normalRows = ARow >= frame.FixedRows && ARow + ACount <= frame.RowCount - 1;
    std::vector<int> columns;
    for (const auto& kept : FFooterTotals) columns.push_back(kept.first);
    for (const int c : columns) {
        TFooterTotals* totals = KeptFooterTotals(c, inserted ? ACount : 0, FooterColumn(c, frame, Owner));
        if (!totals) continue;
        if (!normalRows) {
            FFooterTotals.erase(c);
            continue;
        }
        for (int d = ARow; d < ARow + ACount; ++d) {
            const TFooterCellValue value = Owner.FooterCellValue(c, FRows.DisplToReal(d), totals->Calc());
            if (inserted) totals->Add(value);
            else totals->Remove(value);
        }
        totals->Rows += inserted ? ACount : -ACount;
    }
    FFooterInStep = true;
}

void TGridModel::FooterAreaChanging(int Left, int Top, int Right, int Bottom, bool Leaving, TFooterOwner& Owner)
{
    if (FFooterTotals.empty()) return;
    for (int c = Left; c <= Right; ++c) {
        const TFooterFrame frame = Owner.FooterFrame();
        const TFooterColumn column = FooterColumn(c, frame, Owner);
        TFooterTotals* totals = KeptFooterTotals(c, 0, column);
        if (!totals) continue;
        for (int d = std::max(Top, 0); d <= Bottom && d < frame.RowCount; ++d) {
            const int real = FRows.DisplToReal(d);
            if (!InFooterRange(real, frame)) continue;
            const TFooterCellValue value = Owner.FooterCellValue(c, real, totals->Calc());
            if (Leaving) totals->Remove(value);
            else totals->Add(value);
        }
        if (!Leaving) ShowKeptFooterValue(c, *totals, column, Owner);
    }
}

void TGridModel::ChangeFooterArea(int Left, int Top, int Right, int Bottom, const std::function<void()>& Change,
                                  TFooterOwner& Owner)
{
    FooterAreaChanging(Left, Top, Right, Bottom, true, Owner);
    {
        FFooterAreaOut = true;
        const rtl::ScopeExit areaBack([this] { FFooterAreaOut = false; });
        Change();
    }
    FooterAreaChanging(Left, Top, Right, Bottom, false, Owner);
}

void TGridModel::ShowKeptFooterValue(int ACol, const TFooterTotals& Totals, const TFooterColumn& Column,
                                     TFooterOwner& Owner)
{
    if (Totals.Overflowed()) CalculateFooter(ACol, Column, Owner);
    else ShowFooterValue(ACol, Totals.Calc(), Column.Frame, Owner);
}

void TGridModel::ShowFooterValue(int ACol, TColumnCalcType Calc, const TFooterFrame& Frame, TFooterOwner& Owner)
{
    // The hidden rows the footer counts come before its row in the count.
    const int footerRow = Frame.RowCount - 1 + (Frame.CountsHidden ? FRows.HiddenCount() : 0);
    switch (Calc) {
    case acCOUNT: Owner.ShowFooterCount(ACol, footerRow - Frame.FixedRows); break;
    case acCUSTOM: Owner.ShowFooterText(ACol, Owner.FooterCalcText(ACol, footerRow)); break;
    case acNONE:
    case acSPREAD: break;
    default: {
        const auto kept = FFooterTotals.find(ACol);
        TShownFooterNumber unkept;
        Owner.ShowFooterNumber(ACol, FooterResult(ACol), kept == FFooterTotals.end() ? unkept : kept->second.Shown);
        break;
    }
    }
}

void TGridModel::NoticeInStep(const std::function<void()>& Notice)
{
    FFooterInStep = true;
    const rtl::ScopeExit done([this] { FFooterInStep = false; });
    Notice();
}

} // namespace grid
