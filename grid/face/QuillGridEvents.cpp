// The questions the string grid asks through overridable operations: each
// gives the grid's default answer and then lets its event change it.
#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"

// Puts the grid's questions and notices to the application through its events, each tested for a
// handler before it is called. Answers travel in reference parameters: the caller, or the member
// itself, sets the default, and it stands when no handler changes it. Several events, this one
// among them, take the row before the column although the member takes the column first, so check
// the order before adding a call. Other members are empty hooks or pass the work to the edit
// controller.
void TQuillStringGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit)
{
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TQuillStringGrid::DoButtonClick(int ACol, int ARow)
{
    if (OnButtonClick) OnButtonClick(this, ACol, ARow);
}

void TQuillStringGrid::DoColorSelect(TColor Color, const std::string& Value)
{
    // The event names no cell of its own choosing: it reports the current one, so it must be
    // raised before the current cell moves.
    if (OnColorSelect) OnColorSelect(this, Col(), Row(), Color, Value);
}

void TQuillStringGrid::DoImageSelect(int Index)
{
    if (OnImageSelect) OnImageSelect(this, Col(), Row(), Index);
}

void TQuillStringGrid::DoExpandClick(int ACol, int ARow, bool Expanded)
{
    // The handler runs before the height is worked out, so whatever it changes in the cell can
    // still count in GetExpandHeight.
    if (OnExpandClick) OnExpandClick(this, ACol, ARow, Expanded);
    SetRowHeights(ARow, GetExpandHeight(ACol, ARow, Expanded));
}

void TQuillStringGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    // Row first, then column, in this event. Both alignments come in holding the caller's
    // defaults.
    if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TQuillStringGrid::GetEditorTypeForStore(int ACol, int ARow, TEditorType& AEditor)
{
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

void TQuillStringGrid::GetEditorTypeForShow(int ACol, int ARow, TEditorType& AEditor)
{
    // Raises the same event as GetEditorTypeForStore, so a handler cannot tell the two questions
    // apart; only an override can answer them differently.
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TQuillStringGrid::IsEditorNone(int ACol, int ARow) { return EditController().IsEditorNone(ACol, ARow); }

void TQuillStringGrid::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TQuillStringGrid::DoGetWordWrap(int ACol, int ARow, bool& WordWrap)
{
    if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, WordWrap);
}

void TQuillStringGrid::DoComboCloseUp(int ACol, int ARow)
{
    // Row before column, as in DoComboDropDown; OnCheckBoxClick and OnButtonClick take the column
    // first.
    if (OnComboCloseUp) OnComboCloseUp(this, ARow, ACol);
}

void TQuillStringGrid::DoComboDropDown(int ACol, int ARow)
{
    if (OnComboDropDown) OnComboDropDown(this, ARow, ACol);
}

void TQuillStringGrid::DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values)
{
    if (OnFixedEdit) OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

bool TQuillStringGrid::DoCanShowFixedDropDown(int ACol)
{
    // The default is set here and not by the caller: without a handler the drop-down may show.
    bool canShow = true;
    if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, canShow);
    return canShow;
}

// Rows the keys add and remove.

void TQuillStringGrid::DoCheckBoxClick(int ACol, int ARow, bool State)
{
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
}

// Grows the grid by one row at the end, from 10 rows to 11, without asking DoCanAddRow; that
// question is left to the caller.
void TQuillStringGrid::AppendRow() { SetRowCount(RowCount() + 1); }


void TQuillStringGrid::DoCanInsertRow(int ARow, bool& CanInsert)
{
    if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

void TQuillStringGrid::DoCanAddRow(bool& CanAdd)
{
    if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

// Does nothing by default, like the three hooks after it; a descendant overrides them to act.
void TQuillStringGrid::EditorKeyDown(unsigned short&, TShiftState) {}
void TQuillStringGrid::EditorWMKeyDown(TMessage&) {}
void TQuillStringGrid::F2KeyPressed() {}
void TQuillStringGrid::AdjustSelectAll(TGridRect&) {}


// Without nodes the row goes to InsertRows as shown. With nodes, a negative parent row marks a row
// outside any node, which gets a normal row; otherwise a child row is inserted.
void TQuillStringGrid::InsertGridRow(int ARow)
{
    // ARow is shown; the node members take the real row, hidden rows above counted.
    if (!HasNodes()) InsertRows(ARow, 1, true);
    else if (GetParentRow(ARow) < 0) InsertNormalRow(RealRowIndex(ARow));
    else InsertChildRow(RealRowIndex(ARow), 0);
}

void TQuillStringGrid::DoAutoDeleteRow(int ARow) { EditController().AutoDeleteRow(ARow); }

// Hooks of the settings objects' changes.

void TQuillStringGrid::MouseActionsChanged() {}

void TQuillStringGrid::NavigationChanged() {}

void TQuillStringGrid::ColumnHeadersChanging() {}

// True while the form is being edited in the designer, which lets the mouse actions tell design
// time from run time.
bool TQuillStringGrid::MouseActionsIsDesigning() { return ComponentState().Contains(csDesigning); }

void TQuillStringGrid::MouseActionsInvalidate() { Invalidate(); }

void TQuillStringGrid::HandleAppearanceChange() { Invalidate(); }

void TQuillStringGrid::ShowEditHint(const std::string&, TPoint, int) {}

// The mode is ignored and the answer is false unless a descendant overrides this.
bool TQuillStringGrid::SetCellSelectMode(bool) { return false; }
void TQuillStringGrid::EditCellClick(int, int) {}
