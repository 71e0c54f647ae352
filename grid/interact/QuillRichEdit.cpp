// The grid's rich edit: raised and lowered selections (Ctrl+Shift+= and
// Ctrl+=), the row grown to the content's request and the keys that leave
// the cell.
#include "grid/interact/QuillRichEdit.h"

#include "grid/interact/EditController.h"
#include "grid/interact/EditorHosts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

TQuillRichEdit::TQuillRichEdit(TComponent* AOwner) : TRichEdit(AOwner), FHost(grid::RichEditHostOf(AOwner))
{
    if (!FHost) throw EInvalidOperation("The rich edit needs a grid as owner");
    FGrid = FHost->Grid();
    SetVisible(false);
    SetParent(&FHost->Window());
}

TQuillRichEdit::~TQuillRichEdit() = default;

TQuillRichEdit::TQuillRichEdit(TComponent* AOwner, grid::TEditController& Edit) : TQuillRichEdit(AOwner)
{
    FEdit = &Edit;
}

void TQuillRichEdit::HandleRequestResize(const TRect& Requested)
{
    const int width = Requested.Width(), height = Requested.Height();
    if (!IsInplace()) {
        FReqWidth = width;
        FReqHeight = height;
    }
    if (IsInplace() && FHost->GrowsRowWhileTyping() && !FLocked) {
        FReqWidth = width;
        FReqHeight = height;
        if (FHost->RowNeedsGrowing(height)) {
            SetHeight(height + 9);
            FHost->GrowRow(height);
        }
    }
    TRichEdit::HandleRequestResize(Requested);
}

void TQuillRichEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TRichEdit::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
        // Single-line cells: the key moves the grid's cell cursor.
        if (IsInplace() && FHost->SingleLineCells()) {
            if (FEdit->Commit()) FEdit->DoneEdit(Key, Shift);
        }
        break;
    case VK_ESCAPE:
        if (IsInplace()) FEdit->Cancel();
        break;
    case VK_TAB:
        if (IsInplace() && FEdit->Commit()) FEdit->DoneEdit(Key, Shift);
        break;
    case VK_OEM_PLUS:
        // Ctrl+Shift+= raises the selection, Ctrl+= lowers it; again sets it back.
        if (!ctrl) return;
        if (shift) IsSelSuperscript() ? SelNormal() : SelSuperscript();
        else IsSelSubscript() ? SelNormal() : SelSubscript();
        break;
    default: return;
    }
    Key = 0;
}

void TQuillRichEdit::HandleKillFocus(TMessage& Message)
{
    // The focus going back to the grid ends the edit, storing the text,
    // unless the grid itself is moving the focus.
    if (IsInplace()) FHost->FocusLeftTo(static_cast<HWND>(Message.WParam));
    TRichEdit::HandleKillFocus(Message);
}
