// Ending an edit: validating the edited value before it is stored, closing
// the editor, and telling the application that editing is done.
#include "grid/QuillGrid.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/util/StringGridCheck.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/interact/SpecialEditors.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/MessageQueue.h"

unsigned grid::GridEditDoneMessage()
{
    static const unsigned message = RegisterWindowMessage(GridEditDoneMessageName);
    return message;
}

void TQuillStringGrid::StoreOldCellValue(int ACol, int ARow)
{
    grid::TEditState& s = Edit();
    s.OldCol = ACol;
    s.OldRow = ARow;
    const int col = RealColIndex(ACol);
    s.OldCellText = col < TotalColCount() && ARow < RowCount() ? GetGridCell(col, ARow) : std::string();
}

void TQuillStringGrid::RestoreCellFromCache()
{
    if (CurrentCell() != Edit().CellCache) SetCurrentCell(Edit().CellCache);
}

bool TQuillStringGrid::ValidateCell(const std::string& NewValue)
{
    grid::TEditState& s = Edit();
    if (!s.Editing || s.Validating) return true;
    s.Editing = false;
    s.Validating = true;
    const rtl::ScopeExit validated([&s] { s.Validating = false; });
    bool valid = true;
    const TPoint base = BaseCell(s.OldCol, s.OldRow);
    const int col = RealColIndex(base.X);
    const int row = base.Y;
    s.NewCellText = NewValue;
    // An editor closed on the very text it was given changes nothing, even
    // where that text is not the stored one (markup stripped from an HTML
    // cell, the form OnGetEditText gave it).
    const bool changed = NewValue != s.OldCellText && NewValue != ProvideEditText(s.OldCol, s.OldRow);
    if (changed || s.AlwaysValidate) {
        // The handler must not start an Enter move of its own.
        const bool advance = Navigation().AdvanceOnEnter();
        Navigation().SetAdvanceOnEnter(false);
        const rtl::ScopeExit restored([this, advance] { Navigation().SetAdvanceOnEnter(advance); });
        std::string value = NewValue;
        TQuillStringGridCheck* checker = CellChecker();
        if (checker && checker->AutoCorrect()) value = checker->Correct(col, row, value);
        if (OnCellValidate) OnCellValidate(this, col, row, value, valid);
        if (checker && checker->AutoMarkError()) value = checker->MarkError(col, row, value);
        // A changed value marks its row modified where fixed columns show the
        // mark; a refused one changed nothing.
        if (valid && value != s.OldCellText && FixedCols() > 0) SetRowModified(RealRowIndex(row), true);
        if (valid) {
            if (changed || value != NewValue) {
                if (value != s.OldCellText) s.GridModified = true;
                if (UndoRedo()) UndoRedo()->RegisterChange(col, row, s.OldCellText, value);
                SetCells(col, row, value);
                if (changed) NotifyCellEdited(col, row);
            }
            s.NewCellText = value;
        } else {
            // A refused value is never stored. The editor keeps what was
            // typed, or the old text when the handler changed it.
            s.LastValidation = false;
            s.NewCellText = value == NewValue ? NewValue : s.OldCellText;
            s.Editing = true;
        }
    }
    if (!valid) {
        EditController().ShowRefusalBalloon();
        return false;
    }
    StoreOldCellValue(Col(), Row());
    return true;
}

bool TQuillStringGrid::ValidateCellWide(const std::string& NewValue)
{
    grid::TEditState& s = Edit();
    if (!s.Editing || s.Validating) return true;
    s.Editing = false;
    s.Validating = true;
    const rtl::ScopeExit validated([&s] { s.Validating = false; });
    bool valid = true;
    const TPoint base = BaseCell(s.OldCol, s.OldRow);
    const int col = RealColIndex(base.X);
    const int row = base.Y;
    s.NewCellText = NewValue;
    const bool changed = NewValue != s.OldCellText;
    if (changed || s.AlwaysValidate) {
        const bool advance = Navigation().AdvanceOnEnter();
        Navigation().SetAdvanceOnEnter(false);
        const rtl::ScopeExit restored([this, advance] { Navigation().SetAdvanceOnEnter(advance); });
        std::string value = NewValue;
        if (OnCellValidateWide) OnCellValidateWide(this, col, row, value, valid);
        // Modified goes by what was typed, whatever the handler made of it;
        // a refused value changed nothing.
        if (changed && valid) {
            s.GridModified = true;
            if (ShowModified().Enabled() && FixedCols() > 0) SetRowModified(RealRowIndex(s.OldRow), true);
        }
        if (valid) {
            if (value != s.OldCellText) SetWideCells(col, row, rtl::Utf8ToUtf16(value));
            s.NewCellText = value;
        } else {
            s.LastValidation = false;
            s.NewCellText = value == NewValue ? NewValue : s.OldCellText;
            s.Editing = true;
        }
    }
    StoreOldCellValue(Col(), Row());
    return valid;
}

bool TQuillStringGrid::CommitEdit() { return EditController().Commit(); }
void TQuillStringGrid::CancelEdit() { EditController().Cancel(); }

void TQuillStringGrid::DoEllipsClick(const std::string& S, std::string& Result)
{
    std::string text = S;
    if (OnEllipsClick) OnEllipsClick(this, RealColIndex(Col()), Row(), text);
    Result = text;
}

void TQuillStringGrid::StoreEditorText(int ACol, int ARow, const std::string& Value) { SetCells(ACol, ARow, Value); }

void TQuillStringGrid::CloseCellEditor(int ACol, int ARow)
{
    if (!FDestroying) EditController().HideSpecialEditor(ACol, ARow);
}

void TQuillStringGrid::HideCellEdit() { CloseCellEditor(Col(), Row()); }

void TQuillStringGrid::HideInplaceEdit()
{
    if (!Edit().EditMode) return;
    (void)CommitEdit();
}

void TQuillStringGrid::DoneInplaceEdit(unsigned short Key, TShiftState Shift)
{
    grid::TEditState& s = Edit();
    s.BlockFocus = true;
    const rtl::ScopeExit unblock([&s] { s.BlockFocus = false; });
    s.Editing = false;
    HideInplaceEdit();
    if (Key == VK_DOWN && Navigation().AppendOnArrowDown() && Row() == RowCount() - FFixedFooters - 1)
        AppendRowOnArrowDown();
    if (Key == VK_TAB) {
        if (Options().Contains(goTabs)) MoveToNextTabCell(Shift.Contains(ssShift));
    } else if (Key >= VK_LEFT && Key <= VK_DOWN) {
        unsigned short key = Key;
        HandleKeyDown(key, Shift);
    }
    if (CanFocus()) SetFocus();
    s.SwallowEnterChar = Key == VK_RETURN;
    if (Key == VK_RETURN) MoveToNextEditCell(Col(), Row(), false, true, true, false);
}
