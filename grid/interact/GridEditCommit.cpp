// Ending an edit: validating the edited value before it is stored, closing
// the editor, and telling the application that editing is done.
#include "grid/QuillGrid.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/util/StringGridCheck.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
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

namespace grid {

void TEditController::RememberOldValue(int ACol, int ARow)
{
    TEditState& s = *FState;
    s.OldCol = ACol;
    s.OldRow = ARow;
    const int col = G.RealColIndex(ACol);
    s.OldCellText = col < G.TotalColCount() && ARow < G.RowCount() ? G.GetGridCell(col, ARow) : std::string();
}

void TEditController::RestoreCachedValue()
{
    if (G.CurrentCell() != FState->CellCache) G.SetCurrentCell(FState->CellCache);
}

bool TEditController::Validate(const std::string& NewValue)
{
    TEditState& s = *FState;
    if (!s.Editing || s.Validating) return true;
    s.Editing = false;
    s.Validating = true;
    const rtl::ScopeExit validated([&s] { s.Validating = false; });
    bool valid = true;
    const TPoint base = G.BaseCell(s.OldCol, s.OldRow);
    const int col = G.RealColIndex(base.X);
    const int row = base.Y;
    s.NewCellText = NewValue;
    // An editor closed on the very text it was given changes nothing, even
    // where that text is not the stored one (markup stripped from an HTML
    // cell, the form OnGetEditText gave it).
    // A paste into the editor has written the cell already: that is a change too.
    const bool written = G.GetGridCell(col, row) != s.OldCellText;
    const bool changed =
        NewValue != s.OldCellText && (written || NewValue != FOwner->ProvideEditText(s.OldCol, s.OldRow));
    if (changed || s.AlwaysValidate) {
        // The handler must not start an Enter move of its own.
        const bool advance = G.Navigation().AdvanceOnEnter();
        G.Navigation().SetAdvanceOnEnter(false);
        const rtl::ScopeExit restored([this, advance] { G.Navigation().SetAdvanceOnEnter(advance); });
        std::string value = NewValue;
        TQuillStringGridCheck* checker = G.CellChecker();
        if (checker && checker->AutoCorrect()) value = checker->Correct(col, row, value);
        if (G.OnCellValidate) G.OnCellValidate(&G, col, row, value, valid);
        if (checker && checker->AutoMarkError()) value = checker->MarkError(col, row, value);
        // A changed value marks its row modified where fixed columns show the
        // mark; a refused one changed nothing.
        if (valid && value != s.OldCellText && G.FixedCols() > 0) G.SetRowModified(G.RealRowIndex(row), true);
        if (valid) {
            if (changed || value != NewValue) {
                if (value != s.OldCellText) s.GridModified = true;
                if (G.UndoRedo()) G.UndoRedo()->RegisterChange(col, row, s.OldCellText, value);
                G.SetCells(col, row, value);
                if (changed) FOwner->NotifyCellEdited(col, row);
            }
            G.CellValueChanged(col, row);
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
    FOwner->StoreOldCellValue(G.Col(), G.Row());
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
    const TPoint base = G.BaseCell(s.OldCol, s.OldRow);
    const int col = G.RealColIndex(base.X);
    const int row = base.Y;
    s.NewCellText = NewValue;
    const bool changed = NewValue != s.OldCellText;
    if (changed || s.AlwaysValidate) {
        const bool advance = G.Navigation().AdvanceOnEnter();
        G.Navigation().SetAdvanceOnEnter(false);
        const rtl::ScopeExit restored([this, advance] { G.Navigation().SetAdvanceOnEnter(advance); });
        std::string value = NewValue;
        if (G.OnCellValidateWide) G.OnCellValidateWide(&G, col, row, value, valid);
        // Modified goes by what was typed, whatever the handler made of it;
        // a refused value changed nothing.
        if (changed && valid) {
            s.GridModified = true;
            if (G.ShowModified().Enabled() && G.FixedCols() > 0) G.SetRowModified(G.RealRowIndex(s.OldRow), true);
        }
        if (valid) {
            if (value != s.OldCellText) G.SetWideCells(col, row, rtl::Utf8ToUtf16(value));
            s.NewCellText = value;
        } else {
            s.LastValidation = false;
            s.NewCellText = value == NewValue ? NewValue : s.OldCellText;
            s.Editing = true;
        }
        // Whatever the verdict, with what the cell holds now.
        G.CellValueChanged(col, row);
    }
    FOwner->StoreOldCellValue(G.Col(), G.Row());
    return valid;
}

void TEditController::DoneEdit(unsigned short Key, TShiftState Shift)
{
    TEditState& s = *FState;
    s.BlockFocus = true;
    const rtl::ScopeExit unblock([&s] { s.BlockFocus = false; });
    s.Editing = false;
    G.HideInplaceEdit();
    if (Key == VK_DOWN && G.Navigation().AppendOnArrowDown() && G.Row() == G.RowCount() - G.FixedFooters() - 1)
        AppendRowOnArrowDown();
    if (Key == VK_TAB) {
        if (G.Options().Contains(goTabs)) G.MoveToNextTabCell(Shift.Contains(ssShift));
    } else if (Key >= VK_LEFT && Key <= VK_DOWN) {
        unsigned short key = Key;
        FOwner->KeyDown(key, Shift);
    }
    if (G.CanFocus()) G.SetFocus();
    s.SwallowEnterChar = Key == VK_RETURN;
    if (Key == VK_RETURN) G.MoveToNextEditCell(G.Col(), G.Row(), false, true, true, false);
}

} // namespace grid
