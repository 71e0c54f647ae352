// The in-place editor: hand-over of navigation keys and characters to the
// grid, and the change notice that stores the text in the cell.
#include "platform/ui/grids/InplaceEdit.h"

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/grids/Grids.h"

// Text runs both ways between this edit and its grid: UpdateContents pulls the current cell's
// mask, limit and text, and Change pushes edits back through UpdateText. FLoading keeps the two
// apart, so that loading a cell is not stored as typing. Navigation keys go to the grid when the
// caret has no use for them.
TInplaceEdit::TInplaceEdit(TCustomGrid* AGrid) : TCustomEdit(AGrid), FGrid(AGrid)
{
    SetBorderStyle(bsNone);
    SetTabStop(false);
    SetVisible(false);
    SetParent(AGrid);
}

TInplaceEdit::~TInplaceEdit() = default;

void TInplaceEdit::UpdateContents()
{
    FEditMask = FGrid->ProvideEditMask(FGrid->Col(), FGrid->Row());
    SetMaxLength(FGrid->ProvideEditLimit());
    FLoading = true;
    // Clears the flag also when ProvideEditText throws; left set, it would keep later typing from
    // the cell.
    const rtl::ScopeExit loaded([this] { FLoading = false; });
    SetText(FGrid->ProvideEditText(FGrid->Col(), FGrid->Row()));
    SetModified(false);
    SelectAll();
}

void TInplaceEdit::Move(const TRect& Loc)
{
    Place(Loc);
    Show();
    Invalidate();
}

void TInplaceEdit::HandleBoundsChanged(const TRect& Loc) { SetBoundsRect(Loc); }

void TInplaceEdit::Hide()
{
    if (!Visible()) return;
    // Read before hiding, which can take the focus away; an edit without it must not pull it to
    // the grid.
    bool hadFocus = Focused();
    SetVisible(false);
    if (hadFocus && FGrid->CanFocus()) FGrid->SetFocus();
}

void TInplaceEdit::Change()
{
    if (FLoading) return;
    FGrid->UpdateText();
    TCustomEdit::Change();
}

void TInplaceEdit::SendToGrid(unsigned short& Key, TShiftState Shift)
{
    // The grid moves (which closes this edit); the key is used up here.
    FGrid->KeyDown(Key, Shift);
    Key = 0;
}

void TInplaceEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomEdit::KeyDown(Key, Shift);
    const int length = static_cast<int>(FText32.size());
    // With 3 characters and no selection, Right at caret 3 goes to the grid, at 2 it stays here.
    const bool plain = !Shift.Contains(ssShift) && SelLength() == 0;
    switch (Key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
        SendToGrid(Key, Shift);
        break;
    case VK_TAB:
        if (FGrid->Options().Contains(goTabs) && !Shift.Contains(ssAlt)) SendToGrid(Key, Shift);
        break;
    case VK_LEFT:
        if (plain && SelStart() == 0) SendToGrid(Key, Shift);
        break;
    case VK_RIGHT:
        if (plain && SelStart() == length) SendToGrid(Key, Shift);
        break;
    default:
        break;
    }
}

void TInplaceEdit::KeyPress(char32_t& Key)
{
    // A grid that clears Key keeps the character out of the text.
    FGrid->KeyPress(Key);
    if (Key != 0) TCustomEdit::KeyPress(Key);
}

void TInplaceEdit::HandleGetDlgCode(TMessage& Message)
{
    TCustomEdit::HandleGetDlgCode(Message);
    Message.Result |= DLGC_WANTALLKEYS;
    if (FGrid->Options().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
}
