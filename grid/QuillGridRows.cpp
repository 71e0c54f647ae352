// The string grid's dimensions, row ranges, moves and lookups.
#include "grid/QuillGrid.h"
#include "grid/model/FloatingFooter.h"

#include <algorithm>

#include "grid/settings/MouseActions.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/paint/GridLooks.h"

// Dimensions.

void TQuillStringGrid::SetRowCount(int Value)
{
    // With no normal rows left, a hidden selection is brought back before the count changes.
    if (TCustomGrid::RowCount() <= TCustomGrid::FixedRows() && FixedRowAlways() && SelectionHidden()) UnHideSelection();
    const int oldCount = RowCount();
    // The footer strip shows the last row: its content stays the last row's.
    const bool carryFooter = FloatingFooter().Visible() && oldCount > 0 && Value > 0 && Value != oldCount;
    // The footer's texts are copied before the count changes: going from 10 rows to 8, row 9 can
    // no longer be read afterwards.
    std::vector<std::string> footerTexts;
    const int oldLast = carryFooter ? RealRowIndex(oldCount - 1) : -1;
    if (carryFooter)
        for (int c = 0; c < AllColCount(); ++c) footerTexts.push_back(AllCells(c, oldLast));
    TCustomGrid::SetRowCount(Value);
    RestoreChosenFixedRows();
    NoteRowCount(Value);
    FNormalRowCount = Value;
    RepaintFooterPanel();
    // The base grid may have ended with another count than asked for; then nothing is carried.
    if (!carryFooter || RowCount() != Value) return;
    // The former footer row is a normal row now or lies beyond the counts.
    CarryFooterRow(oldLast, oldCount - 1, RealRowIndex(RowCount() - 1), RowCount() - 1, footerTexts);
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
    // The height is read back instead of using Value, so the footer gets what the base grid really
    // took.
    FloatingFooter().SetHeight(DefaultRowHeight());
}

void TQuillStringGrid::SetFixedColWidth(int Value)
{
    // Nothing happens while the form loads, nor for the default column width.
    if (ComponentState().Contains(csLoading) || Value == DefaultColWidth()) return;
    for (int c = 0; c < TCustomGrid::FixedCols(); ++c) SetColWidths(c, Value);
}

void TQuillStringGrid::SetRow(int Value)
{
    StepToRow(Value);
    // This is all SetRow adds to StepToRow: with disjunct selection, the rows now selected get
    // their flags and the other flags stay.
    if (MouseActions().DisjunctRowSelect()) UpdateRowSelectFromSelection(false);
}

void TQuillStringGrid::StepToRow(int Value)
{
    // With the column out of range, the first normal column is focused before the row is set.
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
    // A row among the fixed ones or past the end is ignored, so callers can pass a computed row
    // unchecked.
    if (Value >= TCustomGrid::FixedRows() && Value <= RowCount() - 1) TCustomGrid::SetTopRow(Value);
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
    // An open inplace editor must wrap like the cell beneath it.
    if (TQuillInplaceEdit* editor = NormalEdit()) editor->SetWordWrap(Value);
    if (UpdateCount() == 0) Invalidate();
}

// Row ranges.

void TQuillStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    InsertRowBlock(RowIndex, RCount, UpdateCellControls);
}

// Moves and lookups.

void TQuillStringGrid::MoveRow(int FromIndex, int ToIndex) { TCustomGrid::MoveRow(FromIndex, ToIndex); }

void TQuillStringGrid::ScrollInView(int ColIndex, int RowIndex)
{
    // A cell outside the grid is ignored.
    if (ColIndex < 0 || RowIndex < 0 || ColIndex >= ColCount() || RowIndex >= RowCount()) return;
    int left = LeftCol();
    int top = TopRow();
    if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VisibleColCount()) {
        SetCol(ColIndex);
        // The column is put about the middle: column 20 with 8 visible gives a left column of 16.
        // The focus moves only when the cell was out of view.
        left = std::max(ColIndex - VisibleColCount() / 2, FixedCols());
    }
    if (RowIndex < TopRow() || RowIndex >= TopRow() + VisibleRowCount()) {
        // StepToRow and not SetRow, so scrolling a row into view does not flag it as selected.
        StepToRow(RowIndex);
        top = std::max(RowIndex - VisibleRowCount() / 2, FixedRows());
    }
    // Keeps the view from running far past the end: with 24 columns and 8 visible, a wish for 19
    // becomes 17.
    left = std::min(left, ColCount() - VisibleColCount() + 1);
    // Scrolls only when there are more columns than fit; the rows below follow the same rule.
    if (FixedCols() + VisibleColCount() < ColCount()) SetLeftCol(left);
    top = std::min(top, RowCount() - VisibleRowCount() + 1);
    if (FixedRows() + VisibleRowCount() < RowCount()) SetTopRow(top);
}

// Runs the select handling again for the current cell; the answer is not needed.
void TQuillStringGrid::UpdateEditMode() { (void)HandleSelectCell(Col(), Row()); }
