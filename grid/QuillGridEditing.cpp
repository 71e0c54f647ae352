// The string grid's editing members: each hands on to the grid's edit
// controller, which owns the edit and its keys.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/model/FloatingFooter.h"

bool TQuillStringGrid::HandleSelectCell(int ACol, int ARow) { return EditController().SelectCell(ACol, ARow); }
void TQuillStringGrid::DoCellChanging(int NewCol, int NewRow, bool& Allow)
{
    EditController().CellChanging(NewCol, NewRow, Allow);
}
void TQuillStringGrid::StoreOldCellValue(int ACol, int ARow) { EditController().RememberOldValue(ACol, ARow); }
void TQuillStringGrid::RestoreCellFromCache() { EditController().RestoreCachedValue(); }
bool TQuillStringGrid::ValidateCell(const std::string& NewValue) { return EditController().Validate(NewValue); }
bool TQuillStringGrid::ValidateCellWide(const std::string& NewValue) { return EditController().ValidateWide(NewValue); }
void TQuillStringGrid::DoneInplaceEdit(unsigned short Key, TShiftState Shift) { EditController().DoneEdit(Key, Shift); }

void TQuillStringGrid::WMKeyDown(TMessage& Message) { EditController().WMKeyDown(Message); }
void TQuillStringGrid::HandleKeyDown(unsigned short& Key, TShiftState Shift) { EditController().KeyDown(Key, Shift); }
void TQuillStringGrid::HandleKeyUp(unsigned short& Key, TShiftState Shift) { EditController().KeyUp(Key, Shift); }
void TQuillStringGrid::HandleKeyPress(char32_t& Key) { EditController().KeyPress(Key); }
void TQuillStringGrid::MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Edit)
{
    EditController().MoveToNextEditCell(ACol, ARow, Force, AutoEdit, Forward, Edit);
}
void TQuillStringGrid::MoveToNextTabCell(bool Backward) { EditController().MoveToNextTabCell(Backward); }
bool TQuillStringGrid::IsTabStopCell(int ACol, int ARow) { return EditController().IsTabStopCell(ACol, ARow); }
int TQuillStringGrid::FirstTabStopColumn(int ARow) { return EditController().FirstTabStopColumn(ARow); }
int TQuillStringGrid::LastTabStopColumn(int ARow) { return EditController().LastTabStopColumn(ARow); }
void TQuillStringGrid::SimulateCellClick(int ACol, int ARow) { EditController().SimulateCellClick(ACol, ARow); }
void TQuillStringGrid::UnitEditChanged(TObject*, const std::string& NewUnit) { EditController().UnitEditChanged(NewUnit); }
void TQuillStringGrid::DateTimePickerChange(TObject* Sender) { EditController().DateTimePickerChange(Sender); }
void TQuillStringGrid::DatePickerChange(TObject* Sender) { EditController().DatePickerChange(Sender); }
void TQuillStringGrid::DatePickerCloseUp(TObject*) { EditController().DatePickerCloseUp(); }
void TQuillStringGrid::DatePickerDropDown(TObject* Sender) { EditController().DatePickerDropDown(Sender); }

int TQuillStringGrid::IncrementalSearchRow(const std::string& UpperText)
{
    return EditController().IncrementalSearchRow(UpperText);
}

bool TQuillStringGrid::CommitEdit() { return EditController().Commit(); }
void TQuillStringGrid::CancelEdit() { EditController().Cancel(); }

// Filter lists, fixed-cell editors and form controls.
bool TQuillStringGrid::HasFilterButton(int ACol, int ARow) { return EditController().HasFilterButton(ACol, ARow); }
void TQuillStringGrid::ShowFilterDropDown(int ACol, int ARow) { EditController().ShowFilterDropDown(ACol, ARow); }
void TQuillStringGrid::HideFilterDropDown() { EditController().HideFilterDropDown(); }
TCustomListBox* TQuillStringGrid::FilterDropDownList() { return EditController().FilterDropDownList(); }
bool TQuillStringGrid::FilterButtonRelease(int X, int Y) { return EditController().FilterButtonRelease(X, Y); }
void TQuillStringGrid::CMWantSpecialKey(TMessage& Message)
{
    // While the filter list is open, Enter and Esc are its, not the form's.
    if (EditController().FilterDropDownOpen()) Message.Result = 1;
    else TBaseGrid::CMWantSpecialKey(Message);
}
void TQuillStringGrid::ShowFixedCellEditor(int ACol, int ARow) { EditController().ShowFixedCellEditor(ACol, ARow); }
TWinControl* TQuillStringGrid::FixedCellEditor() { return EditController().FixedCellEditor(); }
void TQuillStringGrid::FixedCellPress(TMouseButton Button, int X, int Y) { EditController().FixedCellPress(Button, X, Y); }
TWinControl* TQuillStringGrid::CellControlEditor() { return EditController().CellControlEditor(); }
void TQuillStringGrid::EndCellControlEdit() { EditController().EndCellControlEdit(); }
bool TQuillStringGrid::PressCellControl(int X, int Y) { return EditController().PressCellControl(X, Y); }
void TQuillStringGrid::ReleaseCellButton() { EditController().ReleaseCellButton(); }
void TQuillStringGrid::MarkHeldCellButton(grid::TPaintMarks& Marks) const noexcept
{
    if (FEditCtl) FEditCtl->MarkHeldCellButton(Marks);
}

void TQuillStringGrid::DoEllipsClick(const std::string& S, std::string& Result)
{
    std::string text = S;
    if (OnEllipsClick) OnEllipsClick(this, RealColIndex(Col()), Row(), text);
    Result = text;
}

void TQuillStringGrid::StoreEditorText(int ACol, int ARow, const std::string& Value) { SetCells(ACol, ARow, Value); }

void TQuillStringGrid::CloseCellEditor(int ACol, int ARow) { EditController().HideSpecialEditor(ACol, ARow); }

void TQuillStringGrid::HideCellEdit() { CloseCellEditor(Col(), Row()); }

void TQuillStringGrid::HideInplaceEdit()
{
    if (!Edit().EditMode) return;
    (void)CommitEdit();
}

// Where the moves may go.

bool TQuillStringGrid::IsLastDataRow()
{
    return Row() == RowCount() - FixedFooters() - 1 || (Row() == RowCount() - 2 && FloatingFooter().Visible());
}

int TQuillStringGrid::EffectiveFixedCols() { return FixedCols() == 0 && HasNodes() ? 1 : FixedCols(); }

int TQuillStringGrid::VisibleFixedRightCols()
{
    if (NumHiddenColumns() == 0) return FixedRightCols();
    int shown = 0;
    const int total = TotalColCount();
    for (int c = total - 1; c >= std::max(0, total - FixedRightCols()); --c)
        if (!IsHiddenColumn(c)) ++shown;
    return shown;
}

void TQuillStringGrid::MoveToFirstRow()
{
    if (Row() != FixedRows()) StepToRow(FixedRows());
}
