// The string grid's dimensions, row ranges, moves and lookups.
#include "grid/QuillGrid.h"
#include "grid/model/FloatingFooter.h"

#include "grid/settings/MouseActions.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/paint/GridLooks.h"

// Dimensions.

void TQuillStringGrid::SetColCount(int Value)
{
    // Comes first because the steps below work with the new count.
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
    // Reads the height back instead of passing Value, so the footer gets what the base class
    // accepted.
    FloatingFooter().SetHeight(DefaultRowHeight());
}

void TQuillStringGrid::SetFixedColWidth(int Value)
{
    // A value equal to the default column width changes nothing, nor does any value while the grid
    // is loading.
    if (ComponentState().Contains(csLoading) || Value == DefaultColWidth()) return;
    for (int c = 0; c < TCustomGrid::FixedCols(); ++c) SetColWidths(c, Value);
}

void TQuillStringGrid::SetRow(int Value)
{
    StepToRow(Value);
    // Only here do the row flags follow the selection; StepToRow leaves them out, which is why
    // sorting calls it directly.
    if (MouseActions().DisjunctRowSelect()) UpdateRowSelectFromSelection(false);
}

void TQuillStringGrid::StepToRow(int Value)
{
    // A current column outside the grid, such as 5 of 5, is first replaced by the first column
    // that is not fixed.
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
    // Out-of-range values are ignored, not clamped: with 1 fixed row and 10 rows, 1 to 9 pass and
    // 0 or 10 do nothing.
    if (Value >= TCustomGrid::FixedRows() && Value <= RowCount() - 1) TCustomGrid::SetTopRow(Value);
}

void TQuillStringGrid::SetWordWrap(bool Value)
{
    TBaseGrid::SetWordWrap(Value);
    if (TQuillInplaceEdit* editor = NormalEdit()) editor->SetWordWrap(Value);
    if (UpdateCount() == 0) Invalidate();
}

// Row ranges.

void TQuillStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    InsertRowBlock(RowIndex, RCount, UpdateCellControls);
    if (RCount > 0) grid::ShiftFloatingPictures(FloatingPictures(), &grid::TFloatingPicture::Row, RowIndex, RCount);
}

// Moves and lookups.

void TQuillStringGrid::MoveRow(int FromIndex, int ToIndex) { TCustomGrid::MoveRow(FromIndex, ToIndex); }

void TQuillStringGrid::ScrollInView(int ColIndex, int RowIndex) { PointerController().ScrollInView(ColIndex, RowIndex); }

// Called for its effects on the current cell; the answer is dropped.
void TQuillStringGrid::UpdateEditMode() { (void)HandleSelectCell(Col(), Row()); }
