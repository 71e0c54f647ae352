// The string grid's dimensions, row blocks, moves and the parked selection.
#include "grid/QuillGrid.h"
#include "grid/model/FooterTotals.h"
#include "grid/model/FloatingFooter.h"

#include <algorithm>

#include "grid/settings/MouseActions.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/model/GridModel.h"
#include "grid/paint/GridLooks.h"

// Dimensions.

void TQuillStringGrid::SetRowCount(int Value)
{
    if (TCustomGrid::RowCount() <= TCustomGrid::FixedRows() && FixedRowAlways() && FSelHidden) UnHideSelection();
    const int oldCount = RowCount();
    // The footer strip shows the last row: its content stays the last row's.
    const bool carryFooter = FFloatingFooter && FFloatingFooter->Visible() && oldCount > 0 && Value > 0 &&
                             Value != oldCount;
    std::vector<std::string> footerTexts;
    const int oldLast = carryFooter ? RealRowIndex(oldCount - 1) : -1;
    if (carryFooter)
        for (int c = 0; c < AllColCount(); ++c) footerTexts.push_back(AllCells(c, oldLast));
    TCustomGrid::SetRowCount(Value);
    RestoreChosenFixedRows();
    NoteRowCount(Value);
    FNormalRowCount = Value;
    RepaintFooterPanel();
    if (!carryFooter || RowCount() != Value) return;
    // The footer cells' property objects (their calculations) go to the new
    // last row; what that row held takes the former footer row's place,
    // which is a normal row now or lies beyond the counts.
    const int newLast = RealRowIndex(RowCount() - 1);
    grid::TRowStore& rows = FModel->Rows();
    for (int c = 0; c < static_cast<int>(footerTexts.size()) && c < AllColCount(); ++c) {
        TObject* footer = rows.Object(c, oldLast);
        TObject* displaced = rows.Object(c, newLast);
        rows.SetObject(c, newLast, footer);
        rows.SetObject(c, oldLast, displaced);
        if (auto* props = dynamic_cast<TCellProperties*>(footer)) props->SetOwnerRow(RowCount() - 1);
        if (auto* props = dynamic_cast<TCellProperties*>(displaced)) props->SetOwnerRow(oldCount - 1);
        if (oldLast < newLast) SetAllCells(c, oldLast, "");
        SetAllCells(c, newLast, footerTexts[static_cast<std::size_t>(c)]);
    }
    CalcFooter(-1);
}

void TQuillStringGrid::SetColCount(int Value)
{
    TCustomGrid::SetColCount(Value);
    RestoreChosenFixedCols();
    NoteColCount(Value);
    RepaintFooterPanel();
    // An integral height depends on whether the columns need the horizontal bar.
    SetBounds(Left(), Top(), Width(), Height());
}

void TQuillStringGrid::SetDefaultRowHeight(int Value)
{
    TCustomGrid::SetDefaultRowHeight(Value);
    if (FFloatingFooter) FFloatingFooter->SetHeight(DefaultRowHeight());
}

void TQuillStringGrid::SetFixedColWidth(int Value)
{
    if (ComponentState().Contains(csLoading) || Value == DefaultColWidth()) return;
    for (int c = 0; c < TCustomGrid::FixedCols(); ++c) SetColWidths(c, Value);
}

void TQuillStringGrid::SetRow(int Value)
{
    StepToRow(Value);
    if (MouseActions().DisjunctRowSelect()) UpdateRowSelectFromSelection(false);
}

void TQuillStringGrid::StepToRow(int Value)
{
    if (Col() < 0 || Col() >= ColCount()) FocusCell(FixedCols(), Value, true);
    TCustomGrid::SetRow(Value);
    ReportRowUpdate();
    SyncPartnerCell();
    if (Row() == RowCount() - 1) ScrollAboveSearchFooter();
}

void TQuillStringGrid::SetCol(int Value)
{
    TCustomGrid::SetCol(Value);
    SyncPartnerCell();
}

void TQuillStringGrid::SetTopRow(int Value)
{
    if (Value >= TCustomGrid::FixedRows() && Value <= RowCount() - 1) TCustomGrid::SetTopRow(Value);
}

TRect TQuillStringGrid::UsedCells()
{
    TRect used{ColCount(), RowCount(), -1, -1};
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (!GetCellEx(RealColIndex(c), r).empty()) {
                used.Left = std::min(used.Left, c);
                used.Top = std::min(used.Top, r);
                used.Right = std::max(used.Right, c);
                used.Bottom = std::max(used.Bottom, r);
            }
    return used.Right < 0 ? TRect{0, 0, 0, 0} : used;
}

void TQuillStringGrid::SetShowSelection(bool Value)
{
    if (Value == FShowSel) return;
    FShowSel = Value;
    Invalidate();
}

void TQuillStringGrid::SetWordWrap(bool Value)
{
    TBaseGrid::SetWordWrap(Value);
    if (TQuillInplaceEdit* editor = NormalEdit()) editor->SetWordWrap(Value);
    if (UpdateCount() == 0) Invalidate();
}

// Row blocks.

void TQuillStringGrid::InsertRowBlock(int ARow, int ACount, bool AUpdate)
{
    if (ACount < 1 || ARow < 0) return;
    if (FSelHidden) UnHideSelection();
    ARow = std::min(ARow, RowCount());
    // New rows go before the shown row ARow; a hidden row just above it
    // keeps its place between its old neighbours.
    const int real = ARow < RowCount() ? RealRowIndex(ARow) : FModel->Rows().Total();
    FModel->Rows().InsertRows(real, ACount);
    InsertRowFlags(ARow, real, ACount);
    InsertShownRowSizes(ARow, std::vector<int>(static_cast<std::size_t>(ACount), DefaultRowHeight()));
    FooterRowsChanging(ARow, ACount, grid::TRowChange::Inserted);
    if (AUpdate) InsertRowControls(real, ACount);
    NoteRowCount(RowCount());
    if (!FDestroying) DoCellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
}

void TQuillStringGrid::DeleteRowBlock(int ARow, int ACount, bool AUpdate)
{
    if (ARow < 0 || ARow >= RowCount() || ACount < 1) return;
    CloseEditor();
    ACount = std::min(ACount, RowCount() - ARow);
    if (AUpdate) DeleteRowControls(ARow, ACount);
    const int savedRow = Row();
    const int savedTop = TopRow();
    const int savedFixed = FixedRows();
    // The platform keeps at least one row: deleting them all empties the first.
    const bool keepOne = ACount == RowCount();
    FooterRowsChanging(ARow, ACount, grid::TRowChange::Removing);
    const int firstReal = RealRowIndex(ARow + (keepOne ? 1 : 0));
    const int lastReal = RealRowIndex(ARow + ACount - 1);
    if (keepOne) {
        FreeRowObjects(RealRowIndex(ARow));
        FModel->Rows().Row(RealRowIndex(ARow)).Texts.Clear();
        --ACount;
    }
    if (ACount > 0) {
        std::vector<int> displ, reals;
        for (int d = ARow + (keepOne ? 1 : 0); d < ARow + (keepOne ? 1 : 0) + ACount; ++d) {
            displ.push_back(d);
            reals.push_back(RealRowIndex(d));
        }
        DropRowFlags(displ, reals);
        // Hidden rows inside the block stay; they move up with the rows after it.
        (void)FModel->Rows().RemoveRows(firstReal, lastReal + 1,
                                    [](int, const grid::TRowRecord& row) { return !row.Hidden; });
        RemoveShownRowSizes(ARow + (keepOne ? 1 : 0), ACount);
    }
    if (savedRow < RowCount() && RowCount() > savedFixed) {
        SetTopRow(savedTop);
        if (savedRow >= FixedRows()) TCustomGrid::SetRow(savedRow);
    } else if (RowCount() > savedFixed) {
        TCustomGrid::SetRow(RowCount() - 1);
    } else {
        HideSelection();
    }
    CellControlsUpdate(false);
    DoCellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
}

void TQuillStringGrid::RemoveRowRange(int ARow, int ACount)
{
    if (ARow < 0 || ARow >= RowCount() || ACount < 1) return;
    const int last = std::min(ARow + ACount, RowCount()) - 1;
    for (int d = ARow; d <= last; ++d) FreeRowObjects(RealRowIndex(d));
    DeleteRowBlock(ARow, ACount, true);
}

void TQuillStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    InsertRowBlock(RowIndex, RCount, UpdateCellControls);
}

// Moves and lookups.

void TQuillStringGrid::MoveRow(int FromIndex, int ToIndex) { TCustomGrid::MoveRow(FromIndex, ToIndex); }

int TQuillStringGrid::ColumnByHeader(std::string_view AValue) const
{
    const int row0 = RealRowIndex(0);
    for (int c = 0; c < TotalColCount(); ++c)
        if (AllGridCells(c, row0) == AValue) return c;
    return -1;
}

void TQuillStringGrid::ScrollInView(int ColIndex, int RowIndex)
{
    if (ColIndex < 0 || RowIndex < 0 || ColIndex >= ColCount() || RowIndex >= RowCount()) return;
    int left = LeftCol();
    int top = TopRow();
    if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VisibleColCount()) {
        SetCol(ColIndex);
        left = std::max(ColIndex - VisibleColCount() / 2, FixedCols());
    }
    if (RowIndex < TopRow() || RowIndex >= TopRow() + VisibleRowCount()) {
        StepToRow(RowIndex);
        top = std::max(RowIndex - VisibleRowCount() / 2, FixedRows());
    }
    left = std::min(left, ColCount() - VisibleColCount() + 1);
    if (FixedCols() + VisibleColCount() < ColCount()) SetLeftCol(left);
    top = std::min(top, RowCount() - VisibleRowCount() + 1);
    if (FixedRows() + VisibleRowCount() < RowCount()) SetTopRow(top);
}

void TQuillStringGrid::HideSelection()
{
    const TGridRect current = Selection();
    FOldSelection = current;
    SetSelection({ColCount(), RowCount(), ColCount(), RowCount()});
    FSelHidden = true;
}

void TQuillStringGrid::UnHideSelection()
{
    FSelHidden = false;
    if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
        SetSelection(FOldSelection);
        return;
    }
    const int top = FixedRowAlways() && FixedRows() == RowCount() ? 0 : FixedRows();
    const int left = FixedColAlways() && FixedCols() == ColCount() ? 0 : FixedCols();
    SetSelection({left, top, left, top});
}

void TQuillStringGrid::UpdateEditMode() { (void)HandleSelectCell(Col(), Row()); }
