// The string grid's editing members: each hands on to the grid's edit
// controller, which owns the edit and its keys.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/GridEditAccess.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/model/FloatingFooter.h"

// The controller is made on first use, with the grid's answers to it.
grid::TEditController& TQuillStringGrid::EditController()
{
    // FEditCtl owns the one controller, and later calls return the same object. Methods that go
    // through EditController() or Edit() may therefore create it, while those that test FEditCtl
    // themselves answer without creating it.
    if (!FEditCtl) FEditCtl.reset(new grid::TEditController(*this, std::make_unique<TEditAccess>(*this)));
    return *FEditCtl;
}
// The editing properties below all read and write this one state, so none of them keeps a copy in
// the grid that could drift from what the controller uses.
grid::TEditState& TQuillStringGrid::Edit() { return EditController().State(); }
// Reads FEditCtl directly instead of calling Edit(), because creating the controller can throw and
// an exception leaving a noexcept method ends the program. Before the first use the answer is 0.
int TQuillStringGrid::ZoomFactor() const noexcept { return FEditCtl ? FEditCtl->State().ZoomFactor : 0; }
TFocusHelper& TQuillStringGrid::FocusHelper() { return *Edit().FocusHelper; }

// The settings of editing and the editors open now.
TEditorType TQuillStringGrid::DefaultEditor() { return Edit().DefaultEditor; }
void TQuillStringGrid::SetDefaultEditor(TEditorType Value) { Edit().DefaultEditor = Value; }
TEditorType TQuillStringGrid::EditControl() { return Edit().EditControl; }
bool TQuillStringGrid::EditMode() { return Edit().EditMode; }
bool TQuillStringGrid::AlwaysValidate() { return Edit().AlwaysValidate; }
void TQuillStringGrid::SetAlwaysValidate(bool Value) { Edit().AlwaysValidate = Value; }
int TQuillStringGrid::MaxEditLength() { return Edit().MaxEditLength; }
// A negative length is stored as 0, so -5 reads back as 0.
void TQuillStringGrid::SetMaxEditLength(int Value) { Edit().MaxEditLength = std::max(Value, 0); }
std::string TQuillStringGrid::EditMask() { return Edit().EditMask; }
void TQuillStringGrid::SetEditMask(const std::string& Value) { Edit().EditMask = Value; }
std::string TQuillStringGrid::ValidChars() { return Edit().ValidChars; }
// Hands out the set itself, not a copy, so a caller's change takes effect at once.
TValidCharSet& TQuillStringGrid::ValidCharSet() { return Edit().ValidCharSet; }
void TQuillStringGrid::SetValidChars(const std::string& Value) { Edit().ValidChars = Value; }
char32_t TQuillStringGrid::PasswordChar() { return Edit().PasswordChar; }
void TQuillStringGrid::SetPasswordChar(char32_t Value) { Edit().PasswordChar = Value; }
bool TQuillStringGrid::ExcelStyleDecimalSeparator() { return Edit().ExcelStyleDecimalSeparator; }
void TQuillStringGrid::SetExcelStyleDecimalSeparator(bool Value) { Edit().ExcelStyleDecimalSeparator = Value; }
bool TQuillStringGrid::Lookup() { return Edit().Lookup; }
void TQuillStringGrid::SetLookup(bool Value) { Edit().Lookup = Value; }
bool TQuillStringGrid::LookupCaseSensitive() { return Edit().LookupCaseSensitive; }
void TQuillStringGrid::SetLookupCaseSensitive(bool Value) { Edit().LookupCaseSensitive = Value; }
bool TQuillStringGrid::LookupHistory() { return Edit().LookupHistory; }
void TQuillStringGrid::SetLookupHistory(bool Value) { Edit().LookupHistory = Value; }
std::string TQuillStringGrid::SearchInc() { return Edit().SearchInc; }
// Null until the controller exists: without it no edit has been made, and asking for one does not
// create it.
TQuillInplaceEdit* TQuillStringGrid::NormalEdit() const { return FEditCtl ? FEditCtl->State().NormalEdit : nullptr; }
TWinControl* TQuillStringGrid::EditCtrl() { return Edit().Specials->OpenControl(); }
// What the balloon a refused value shows under its editor says.
const std::string& TQuillStringGrid::InvalidEntryTitle() { return Edit().InvalidEntryTitle; }
void TQuillStringGrid::SetInvalidEntryTitle(const std::string& Value) { Edit().InvalidEntryTitle = Value; }
const std::string& TQuillStringGrid::InvalidEntryText() { return Edit().InvalidEntryText; }
void TQuillStringGrid::SetInvalidEntryText(const std::string& Value) { Edit().InvalidEntryText = Value; }
TInvalidEntryIcon TQuillStringGrid::InvalidEntryIcon() { return Edit().InvalidEntryIcon; }
void TQuillStringGrid::SetInvalidEntryIcon(TInvalidEntryIcon Value) { Edit().InvalidEntryIcon = Value; }

bool TQuillStringGrid::HandleSelectCell(int ACol, int ARow) { return EditController().SelectCell(ACol, ARow); }
// Allow is passed on by reference, so a refusal by the controller reaches the caller.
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
// Key goes on by reference here and in the two methods below, so a key the controller changes is
// changed for the caller too.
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
void TQuillStringGrid::ShowFilterDropDown(int ACol, int ARow) { EditController().ShowFilterDropDown(ACol, ARow); }
// The filter column is reset even when there is no controller. It is reset before the list closes,
// so whatever runs during closing no longer finds the old column.
void TQuillStringGrid::HideFilterDropDown()
{
    SetFilterCol(-1);
    if (FEditCtl) FEditCtl->CloseFilterList();
}
// Gives null when no controller exists, as then no list can have been opened; the question alone
// does not create one.
TCustomListBox* TQuillStringGrid::FilterDropDownList() { return FEditCtl ? FEditCtl->FilterDropDownList() : nullptr; }
bool TQuillStringGrid::FilterButtonRelease(int X, int Y) { return EditController().FilterButtonRelease(X, Y); }
// Before the controller exists, and while the filter list is closed, the base grid decides about
// the key.
void TQuillStringGrid::CMWantSpecialKey(TMessage& Message)
{
    // While the filter list is open, Enter and Esc are its, not the form's.
    if (FEditCtl && FEditCtl->FilterDropDownOpen()) Message.Result = 1;
    else TBaseGrid::CMWantSpecialKey(Message);
}
void TQuillStringGrid::ShowFixedCellEditor(int ACol, int ARow) { EditController().ShowFixedCellEditor(ACol, ARow); }
TWinControl* TQuillStringGrid::FixedCellEditor() { return FEditCtl ? FEditCtl->FixedCellEditor() : nullptr; }
void TQuillStringGrid::FixedCellPress(TMouseButton Button, int X, int Y) { EditController().FixedCellPress(Button, X, Y); }
TWinControl* TQuillStringGrid::CellControlEditor() { return FEditCtl ? FEditCtl->CellControlEditor() : nullptr; }
// Without a controller there is no cell control being edited, so there is nothing to end.
void TQuillStringGrid::EndCellControlEdit()
{
    if (FEditCtl) FEditCtl->EndCellControlEdit();
}
bool TQuillStringGrid::PressCellControl(int X, int Y) { return EditController().PressCellControl(X, Y); }
void TQuillStringGrid::ReleaseCellButton()
{
    if (FEditCtl) FEditCtl->ReleaseCellButton();
}
// Must stay free of EditController(): this method is const and noexcept, and creating the
// controller would fit neither. With no controller, Marks is left as it came.
void TQuillStringGrid::MarkHeldCellButton(grid::TPaintMarks& Marks) const noexcept
{
    if (FEditCtl) FEditCtl->MarkHeldCellButton(Marks);
}

void TQuillStringGrid::DoEllipsClick(const std::string& S, std::string& Result)
{
    // The handler works on a copy, and Result is written only after it returns, so S and Result
    // may be the same string. With no handler the text comes back unchanged.
    std::string text = S;
    // The handler gets the real column, so its index still fits when hidden columns make the
    // display column differ.
    if (OnEllipsClick) OnEllipsClick(this, RealColIndex(Col()), Row(), text);
    Result = text;
}

void TQuillStringGrid::StoreEditorText(int ACol, int ARow, const std::string& Value) { SetCells(ACol, ARow, Value); }

void TQuillStringGrid::CloseCellEditor(int ACol, int ARow) { EditController().HideSpecialEditor(ACol, ARow); }

void TQuillStringGrid::HideCellEdit() { CloseCellEditor(Col(), Row()); }

void TQuillStringGrid::HideInplaceEdit()
{
    // Outside edit mode there is nothing to commit. When there is, the result of CommitEdit is
    // dropped, so a caller that must know whether the value was accepted has to call CommitEdit
    // itself.
    if (!Edit().EditMode) return;
    (void)CommitEdit();
}

// Where the moves may go.

bool TQuillStringGrid::IsLastDataRow()
{
    // With 10 rows and 2 fixed footers the last data row is 10 - 2 - 1 = 7. While the floating
    // footer is visible, row 10 - 2 = 8 is accepted as well.
    return Row() == RowCount() - FixedFooters() - 1 || (Row() == RowCount() - 2 && FloatingFooter().Visible());
}

// Nodes keep their glyph in column 0, so a grid with nodes but no fixed columns counts that one as
// fixed. A grid that has fixed columns keeps its own number.
int TQuillStringGrid::EffectiveFixedCols() { return FixedCols() == 0 && HasNodes() ? 1 : FixedCols(); }

// Counts the fixed columns at the right that are not hidden. With nothing hidden, the setting
// itself is the answer and no walk is needed.
int TQuillStringGrid::VisibleFixedRightCols()
{
    if (NumHiddenColumns() == 0) return FixedRightCols();
    int shown = 0;
    const int total = TotalColCount();
    // Goes by real column from the last one leftwards. With 8 columns and 3 fixed at the right it
    // looks at 7, 6 and 5, and gives 2 if column 6 is hidden. The lower limit of 0 stops the walk
    // when the setting exceeds the number of columns.
    for (int c = total - 1; c >= std::max(0, total - FixedRightCols()); --c)
        if (!IsHiddenColumn(c)) ++shown;
    return shown;
}

void TQuillStringGrid::MoveToFirstRow()
{
    // FixedRows() is also the index of the first row below the fixed ones. When that row is
    // already current, no step is made, so nothing that a step sets off happens.
    if (Row() != FixedRows()) StepToRow(FixedRows());
}
