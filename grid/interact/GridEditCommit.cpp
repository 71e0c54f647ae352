// Ending an edit: validating the edited value before it is stored, closing
// the editor, and telling the application that editing is done.
#include "grid/base/GridUndoRedo.h"
#include "grid/util/StringGridCheck.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

namespace grid {

void TEditController::RememberOldValue(int ACol, int ARow)
{
    TEditState& s = *FState;
    s.OldCol = ACol;
    s.OldRow = ARow;
    const int col = Owner.Layout.RealColIndex(ACol);
    s.OldCellText = col < Owner.Layout.TotalColCount() && ARow < Owner.Layout.RowCount()
                        ? Owner.Model.Rows().DisplText(col, ARow)
                        : std::string();
    s.PastedCellText.reset();
}

void TEditController::EditorStoredPaste(const std::string& Text)
{
    if (FState->EditMode) FState->PastedCellText = Text;
}

void TEditController::RestoreCachedValue()
{
    if (Owner.CellValues.CurrentCell() != FState->CellCache) Owner.CellValues.SetCurrentCell(FState->CellCache);
}

bool TEditController::Validate(const std::string& NewValue)
{
    TEditState& s = *FState;
    if (!s.Editing || s.Validating) return true;
    s.Editing = false;
    s.Validating = true;
    const rtl::ScopeExit validated([&s] { s.Validating = false; });
    bool valid = true;
    const TPoint base = Owner.Layout.BaseCell(s.OldCol, s.OldRow);
    const int col = Owner.Layout.RealColIndex(base.X);
    const int row = base.Y;
    s.NewCellText = NewValue;
    // An editor closed on the very text it was given changes nothing, even
    // where that text is not the stored one (markup stripped from an HTML
    // cell, the form OnGetEditText gave it).
    // A paste into the editor has written the cell already: that is a change too.
    const bool written = Owner.Model.Rows().DisplText(col, row) != s.OldCellText;
    const bool changed =
        NewValue != s.OldCellText && (written || NewValue != Owner.Base.ProvideEditText(s.OldCol, s.OldRow));
    if (changed || s.AlwaysValidate) {
        // The handler must not start an Enter move of its own.
        const bool advance = Prefs().Navigation.AdvanceOnEnter();
        Prefs().Navigation.SetAdvanceOnEnter(false);
        const rtl::ScopeExit restored([this, advance] { Prefs().Navigation.SetAdvanceOnEnter(advance); });
        std::string value = NewValue;
        TQuillStringGridCheck* checker = Owner.Checker;
        if (checker && checker->AutoCorrect()) value = checker->Correct(col, row, value);
        Owner.Events.RaiseCellValidate(col, row, value, valid);
        if (checker && checker->AutoMarkError()) value = checker->MarkError(col, row, value);
        // A changed value marks its row modified where fixed columns show the
        // mark; a refused one changed nothing.
        if (valid && value != s.OldCellText && Owner.Layout.FixedCols() > 0)
            Owner.CellValues.SetRowModified(Owner.Layout.RealRowIndex(row), true);
        if (valid) {
            if (changed || value != NewValue) {
                if (value != s.OldCellText) s.GridModified = true;
                if (Owner.Base.UndoRedo()) Owner.Base.UndoRedo()->RegisterChange(col, row, s.OldCellText, value);
                Owner.Steps.SetCells(col, row, value);
                if (changed) Owner.GridSteps.NotifyCellEdited(col, row);
            }
            Owner.CellValues.CellValueChanged(col, row);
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
        ShowRefusalBalloon();
        return false;
    }
    Owner.GridSteps.StoreOldCellValue(View.Col(), View.Row());
    return true;
}

bool TEditController::ValidateWide(const std::string& NewValue)
{
    TEditState& s = *FState;
    if (!s.Editing || s.Validating) return true;
    s.Editing = false;
    s.Validating = true;
    const rtl::ScopeExit validated([&s] { s.Validating = false; });
    bool valid = true;
    const TPoint base = Owner.Layout.BaseCell(s.OldCol, s.OldRow);
    const int col = Owner.Layout.RealColIndex(base.X);
    const int row = base.Y;
    s.NewCellText = NewValue;
    const bool changed = NewValue != s.OldCellText;
    if (changed || s.AlwaysValidate) {
        const bool advance = Prefs().Navigation.AdvanceOnEnter();
        Prefs().Navigation.SetAdvanceOnEnter(false);
        const rtl::ScopeExit restored([this, advance] { Prefs().Navigation.SetAdvanceOnEnter(advance); });
        std::string value = NewValue;
        Owner.Events.RaiseCellValidateWide(col, row, value, valid);
        // Modified goes by what was typed, whatever the handler made of it;
        // a refused value changed nothing.
        if (changed && valid) {
            s.GridModified = true;
            if (Prefs().ShowModified.Enabled() && Owner.Layout.FixedCols() > 0)
                Owner.CellValues.SetRowModified(Owner.Layout.RealRowIndex(s.OldRow), true);
        }
        if (valid) {
            // A text beyond Latin-1 is edited like any other: Undo takes the change back and
            // whoever follows the cells hears of it.
            if (value != s.OldCellText) {
                if (Owner.Base.UndoRedo()) Owner.Base.UndoRedo()->RegisterChange(col, row, s.OldCellText, value);
                Owner.CellValues.SetWideCells(col, row, rtl::Utf8ToUtf16(value));
                if (changed) Owner.GridSteps.NotifyCellEdited(col, row);
            }
            s.NewCellText = value;
        } else {
            s.LastValidation = false;
            s.NewCellText = value == NewValue ? NewValue : s.OldCellText;
            s.Editing = true;
        }
        // Whatever the verdict, with what the cell holds now.
        Owner.CellValues.CellValueChanged(col, row);
    }
    Owner.GridSteps.StoreOldCellValue(View.Col(), View.Row());
    return valid;
}

void TEditController::DoneEdit(unsigned short Key, TShiftState Shift)
{
    TEditState& s = *FState;
    s.BlockFocus = true;
    const rtl::ScopeExit unblock([&s] { s.BlockFocus = false; });
    s.Editing = false;
    (void)Commit();
    if (Key == VK_DOWN && Prefs().Navigation.AppendOnArrowDown() &&
        View.Row() == Owner.Layout.RowCount() - Owner.Layout.FixedFooters() - 1)
        AppendRowOnArrowDown();
    if (Key == VK_TAB) {
        if (Owner.Base.Options().Contains(goTabs)) MoveToNextTabCell(Shift.Contains(ssShift));
    } else if (Key >= VK_LEFT && Key <= VK_DOWN) {
        unsigned short key = Key;
        Owner.BaseSteps.KeyDown(key, Shift);
    }
    if (Owner.Focus.CanFocus()) Owner.Focus.SetFocus();
    s.SwallowEnterChar = Key == VK_RETURN;
    if (Key == VK_RETURN) MoveToNextEditCell(View.Col(), View.Row(), false, true, true, false);
}

} // namespace grid
