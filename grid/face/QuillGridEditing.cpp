// The string grid's editing members: each hands on to the grid's edit
// controller, which owns the edit and its keys.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/face/GridEditAccess.h"
#include "grid/face/GridSettingsObjectsOf.h"
#include "grid/model/GridShape.h"
#include "grid/files/GridFiles.h"
#include "grid/paint/GridPainter.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/model/FloatingFooter.h"

// The controller is made on first use, with the grid's answers to it.
grid::TEditController& TQuillStringGrid::EditController()
{
    // Nearly every member below calls this, so even reading a setting can make the controller.
    // Members that must not cause that test FEditCtl themselves.
    if (!FEditCtl) {
        // FOwnedSettings is tested after this because the controller can be needed before the
        // settings objects exist; the painter, files and shape are read only once they do.
        FEditCtl.reset(new grid::TEditController(std::make_unique<TEditAccess>(*this), ViewState()));
        // Made before the settings objects, it is handed them with them.
        if (FOwnedSettings)
            FEditCtl->AdoptSettingsObjects(
                grid::SettingsObjectsOf(*this, FPainter->Settings(), FFiles->Settings(), FShape->FixedRowLines()));
    }
    return *FEditCtl;
}
// Deletion is defined here, where EditController.h makes the type complete; code that sees only a
// forward declaration could not delete it properly.
void grid::TEditControllerDeleter::operator()(TEditController* Controller) const noexcept { delete Controller; }
TFocusHelper& TQuillStringGrid::FocusHelper() { return EditController().FocusHelper(); }

// The settings of editing and the editors open now.
TEditorType TQuillStringGrid::DefaultEditor() { return EditController().Settings().DefaultEditor; }
// The value lives in the controller's settings and not in a field of the grid, as with the other
// settings below. Setting it neither repaints nor touches an open editor here.
void TQuillStringGrid::SetDefaultEditor(TEditorType Value) { EditController().Settings().DefaultEditor = Value; }
// Comes from the controller itself and not from its settings, so it can differ from DefaultEditor.
TEditorType TQuillStringGrid::EditControl() { return EditController().EditControl(); }
bool TQuillStringGrid::EditMode() { return EditController().EditMode(); }
bool TQuillStringGrid::AlwaysValidate() { return EditController().Settings().AlwaysValidate; }
void TQuillStringGrid::SetAlwaysValidate(bool Value) { EditController().Settings().AlwaysValidate = Value; }
int TQuillStringGrid::MaxEditLength() { return EditController().Settings().MaxEditLength; }
// Negative lengths are stored as 0: -5 becomes 0, while 40 stays 40. ProvideEditLimit passes the
// stored value on as the limit.
void TQuillStringGrid::SetMaxEditLength(int Value) { EditController().Settings().MaxEditLength = std::max(Value, 0); }
std::string TQuillStringGrid::EditMask() { return EditController().Settings().EditMask; }
// This is the mask for the whole grid; ProvideEditMask starts from it and lets OnGetEditMask
// change it for a single cell.
void TQuillStringGrid::SetEditMask(const std::string& Value) { EditController().Settings().EditMask = Value; }
std::string TQuillStringGrid::ValidChars() { return EditController().Settings().ValidChars; }
// Returned by reference, so a caller changes the set in place and needs no setter, unlike
// ValidChars, which returns a copy.
TValidCharSet& TQuillStringGrid::ValidCharSet() { return EditController().Settings().ValidCharSet; }
void TQuillStringGrid::SetValidChars(const std::string& Value) { EditController().Settings().ValidChars = Value; }
char32_t TQuillStringGrid::PasswordChar() { return EditController().Settings().PasswordChar; }
void TQuillStringGrid::SetPasswordChar(char32_t Value) { EditController().Settings().PasswordChar = Value; }
bool TQuillStringGrid::ExcelStyleDecimalSeparator() { return EditController().Settings().ExcelStyleDecimalSeparator; }
void TQuillStringGrid::SetExcelStyleDecimalSeparator(bool Value)
{
    EditController().Settings().ExcelStyleDecimalSeparator = Value;
}
bool TQuillStringGrid::Lookup() { return EditController().Settings().Lookup; }
void TQuillStringGrid::SetLookup(bool Value) { EditController().Settings().Lookup = Value; }
bool TQuillStringGrid::LookupCaseSensitive() { return EditController().Settings().LookupCaseSensitive; }
void TQuillStringGrid::SetLookupCaseSensitive(bool Value) { EditController().Settings().LookupCaseSensitive = Value; }
bool TQuillStringGrid::LookupHistory() { return EditController().Settings().LookupHistory; }
void TQuillStringGrid::SetLookupHistory(bool Value) { EditController().Settings().LookupHistory = Value; }
std::string TQuillStringGrid::SearchInc() { return EditController().SearchInc(); }
// Being const, it cannot call EditController(), and it has no need to: with no controller there is
// no normal editor, so it returns null.
TQuillInplaceEdit* TQuillStringGrid::NormalEdit() const { return FEditCtl ? FEditCtl->NormalEdit() : nullptr; }
// Unlike NormalEdit, this makes the controller if there is none yet.
TWinControl* TQuillStringGrid::EditCtrl() { return EditController().Specials().OpenControl(); }
// What the balloon a refused value shows under its editor says.
const std::string& TQuillStringGrid::InvalidEntryTitle() { return EditController().Settings().InvalidEntryTitle; }
void TQuillStringGrid::SetInvalidEntryTitle(const std::string& Value)
{
    EditController().Settings().InvalidEntryTitle = Value;
}
const std::string& TQuillStringGrid::InvalidEntryText() { return EditController().Settings().InvalidEntryText; }
void TQuillStringGrid::SetInvalidEntryText(const std::string& Value)
{
    EditController().Settings().InvalidEntryText = Value;
}
TInvalidEntryIcon TQuillStringGrid::InvalidEntryIcon() { return EditController().Settings().InvalidEntryIcon; }
void TQuillStringGrid::SetInvalidEntryIcon(TInvalidEntryIcon Value)
{
    EditController().Settings().InvalidEntryIcon = Value;
}

bool TQuillStringGrid::HandleSelectCell(int ACol, int ARow) { return EditController().SelectCell(ACol, ARow); }
// Allow is passed on by reference, so the controller can change the answer that the caller reads
// afterwards.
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
// Key goes on by reference here, as in HandleKeyUp and HandleKeyPress, so a change the controller
// makes to it reaches the caller.
void TQuillStringGrid::HandleKeyDown(unsigned short& Key, TShiftState Shift) { EditController().KeyDown(Key, Shift); }
void TQuillStringGrid::HandleKeyUp(unsigned short& Key, TShiftState Shift) { EditController().KeyUp(Key, Shift); }
void TQuillStringGrid::HandleKeyPress(char32_t& Key) { EditController().KeyPress(Key); }
// The four flags keep their order in the controller's call. They are all bool, so a swapped pair
// would still compile.
void TQuillStringGrid::MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Edit)
{
    EditController().MoveToNextEditCell(ACol, ARow, Force, AutoEdit, Forward, Edit);
}
void TQuillStringGrid::MoveToNextTabCell(bool Backward) { EditController().MoveToNextTabCell(Backward); }
bool TQuillStringGrid::IsTabStopCell(int ACol, int ARow) { return EditController().IsTabStopCell(ACol, ARow); }
int TQuillStringGrid::FirstTabStopColumn(int ARow) { return EditController().FirstTabStopColumn(ARow); }
int TQuillStringGrid::LastTabStopColumn(int ARow) { return EditController().LastTabStopColumn(ARow); }
void TQuillStringGrid::SimulateCellClick(int ACol, int ARow) { EditController().SimulateCellClick(ACol, ARow); }
// The sender is dropped: the controller is given only the new unit.
void TQuillStringGrid::UnitEditChanged(TObject*, const std::string& NewUnit) { EditController().UnitEditChanged(NewUnit); }
void TQuillStringGrid::DateTimePickerChange(TObject* Sender) { EditController().DateTimePickerChange(Sender); }
void TQuillStringGrid::DatePickerChange(TObject* Sender) { EditController().DatePickerChange(Sender); }
void TQuillStringGrid::DatePickerCloseUp(TObject*) { EditController().DatePickerCloseUp(); }
void TQuillStringGrid::DatePickerDropDown(TObject* Sender) { EditController().DatePickerDropDown(Sender); }

int TQuillStringGrid::IncrementalSearchRow(const std::string& UpperText)
{
    return EditController().IncrementalSearchRow(UpperText);
}

// Gives back the controller's result. Callers that must know whether the commit succeeded should
// use this and not HideInplaceEdit, which discards it.
bool TQuillStringGrid::CommitEdit() { return EditController().Commit(); }

// Filter lists, fixed-cell editors and form controls.
void TQuillStringGrid::ShowFilterDropDown(int ACol, int ARow) { EditController().ShowFilterDropDown(ACol, ARow); }
// Calling this must not make a controller just to close a list. With none made, no list can be
// open through it, but the filter column is still reset to -1; otherwise the whole job is the
// controller's.
void TQuillStringGrid::HideFilterDropDown()
{
    if (FEditCtl) FEditCtl->HideFilterDropDown();
    else SetFilterCol(-1);
}
// Null when no controller has been made, so callers must test the result.
TCustomListBox* TQuillStringGrid::FilterDropDownList() { return FEditCtl ? FEditCtl->FilterDropDownList() : nullptr; }
bool TQuillStringGrid::FilterButtonRelease(int X, int Y) { return EditController().FilterButtonRelease(X, Y); }
// A nonzero result tells the platform that the control wants the key. With the list closed, or no
// controller made, the base grid decides.
void TQuillStringGrid::CMWantSpecialKey(TMessage& Message)
{
    // While the filter list is open, Enter and Esc are its, not the form's.
    if (FEditCtl && FEditCtl->FilterDropDownOpen()) Message.Result = 1;
    else TBaseGrid::CMWantSpecialKey(Message);
}
void TQuillStringGrid::ShowFixedCellEditor(int ACol, int ARow) { EditController().ShowFixedCellEditor(ACol, ARow); }
// Asking does not make the controller; null also covers the case where no editor could have been
// opened yet.
TWinControl* TQuillStringGrid::FixedCellEditor() { return FEditCtl ? FEditCtl->FixedCellEditor() : nullptr; }
void TQuillStringGrid::FixedCellPress(TMouseButton Button, int X, int Y) { EditController().FixedCellPress(Button, X, Y); }
TWinControl* TQuillStringGrid::CellControlEditor() { return FEditCtl ? FEditCtl->CellControlEditor() : nullptr; }
void TQuillStringGrid::EndCellControlEdit()
{
    // A control edit can only have been started through the controller, so without one there is
    // nothing to end.
    if (FEditCtl) FEditCtl->EndCellControlEdit();
}
bool TQuillStringGrid::PressCellControl(int X, int Y) { return EditController().PressCellControl(X, Y); }
// Painting calls for a member that is const and noexcept, so this cannot go through
// EditController(), which may allocate. Without a controller the marks are left as they came.
void TQuillStringGrid::MarkHeldCellButton(grid::TPaintMarks& Marks) const noexcept
{
    if (FEditCtl) FEditCtl->MarkHeldCellButton(Marks);
}

void TQuillStringGrid::DoEllipsClick(const std::string& S, std::string& Result)
{
    // The handler works on a copy, since S is const, and Result is written only after the handler
    // returns. With no handler, Result is simply S.
    std::string text = S;
    // The event is given the real column of the current cell, so a handler sees the same number
    // whether or not columns before it are hidden.
    if (OnEllipsClick) OnEllipsClick(this, RealColIndex(Col()), Row(), text);
    Result = text;
}

void TQuillStringGrid::StoreEditorText(int ACol, int ARow, const std::string& Value) { SetCells(ACol, ARow, Value); }

void TQuillStringGrid::CloseCellEditor(int ACol, int ARow) { EditController().HideSpecialEditor(ACol, ARow); }

// Closes the special editor of the current cell and makes no call to CommitEdit here, in contrast
// to HideInplaceEdit.
void TQuillStringGrid::HideCellEdit() { CloseCellEditor(Col(), Row()); }

void TQuillStringGrid::HideInplaceEdit()
{
    // Outside edit mode there is nothing to commit. In edit mode the commit's result is dropped,
    // so the caller is not told if it fails.
    if (!EditMode()) return;
    (void)CommitEdit();
}

// Where the moves may go.

bool TQuillStringGrid::IsLastDataRow() { return EditController().IsLastDataRow(); }
int TQuillStringGrid::EffectiveFixedCols() { return EditController().EffectiveFixedCols(); }
int TQuillStringGrid::VisibleFixedRightCols() { return EditController().VisibleFixedRightCols(); }

void TQuillStringGrid::MoveToFirstRow()
{
    // Rows count from 0, so FixedRows() is also the index of the first normal row: with 2 fixed
    // rows it is row 2. No step is made when that row is already current.
    if (Row() != FixedRows()) StepToRow(FixedRows());
}

bool TQuillStringGrid::HasFilterButton(int ACol, int ARow) { return EditController().ShowsFilterButton(ACol, ARow); }
