// The string grid's focus members: its focus messages handed to the edit
// controller, the repaints that follow enabling and colour changes, closing
// special editors when the view scrolls, and the search footer's access keys.
#include "grid/QuillGrid.h"
#include "grid/interact/SearchPanelController.h"
#include "grid/model/FloatingFooter.h"
#include "grid/interact/PointerController.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/model/ControlLook.h"

bool TQuillStringGrid::InvokedFocusChange() { return EditController().InvokedFocusChange(); }
void TQuillStringGrid::SetInvokedFocusChange(bool Value) { EditController().SetInvokedFocusChange(Value); }

void TQuillStringGrid::DoStartBlockFocus()
{
    if (OnStartBlockFocus) OnStartBlockFocus(this);
}

void TQuillStringGrid::DoEndBlockFocus()
{
    if (OnEndBlockFocus) OnEndBlockFocus(this);
}

void TQuillStringGrid::HandleSetFocus(TMessage& Message) { EditController().SetFocusMessage(Message); }
void TQuillStringGrid::HandleEnter(TMessage& Message) { EditController().EnterMessage(Message); }
void TQuillStringGrid::HandleClick() { EditController().Click(); }

void TQuillStringGrid::HandleEnabledChanged(TMessage& Message)
{
    TBaseGrid::HandleEnabledChanged(Message);
    Invalidate();
}

void TQuillStringGrid::HandleColorChanged(TMessage& Message)
{
    // The platform repaints the grid; the floating footer is a panel of its own.
    TBaseGrid::HandleColorChanged(Message);
    if (FloatingFooter().Visible()) RepaintFooterPanel();
}

void TQuillStringGrid::HandleDialogChar(TMessage& Message)
{
    if (SearchPanel() && SearchPanelController().AccessKey(static_cast<char32_t>(Message.WParam))) Message.Result = 1;
    else TBaseGrid::HandleDialogChar(Message);
}

void TQuillStringGrid::HandleKillFocus(TMessage& Message) { EditController().KillFocusMessage(Message); }

void TQuillStringGrid::HandleExit(TMessage& Message)
{
    if (EditController().KillFocusBlocked()) return;
    TBaseGrid::HandleExit(Message);
}

void TQuillStringGrid::CloseEditorOnScroll()
{
    if (EditController().SpecialEditorOpen()) HideInplaceEdit();
}

void TQuillStringGrid::DisableEditing()
{
    TGridOptions options = Options();
    options.Exclude(goEditing);
    SetOptions(options);
}
