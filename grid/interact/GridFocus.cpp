// The grid's answers to the focus: reopening the editor in always-edit
// mode, remembering the current cell's value when the grid is entered or
// clicked, keeping still while a special editor closes, closing special
// editors when the view scrolls, the repaints that follow enabling and
// colour changes, and the search footer's access keys.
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

void TQuillStringGrid::Select() { (void)HandleSelectCell(Col(), Row()); }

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

namespace grid {

void TEditController::SetFocusMessage(TMessage& Message)
{
    if (FState->InvokedFocusChange) return;
    Owner.BaseSetFocus(Message);
    const int col = Owner.RealColIndex(Owner.Col());
    if (Owner.HasCheckBox(col, Owner.Row())) return;
    const bool inView = Owner.Col() >= Owner.LeftCol() && Owner.Col() < Owner.LeftCol() + Owner.VisibleColCount() &&
                        Owner.Row() >= Owner.TopRow() && Owner.Row() < Owner.TopRow() + Owner.VisibleRowCount();
    // Asked only in always-edit mode: asking may give the cell its properties.
    bool canEdit = Owner.Navigation().AlwaysEdit() && inView && !FState->EditMode;
    if (canEdit) Owner.GetCellEditable(col, Owner.Row(), canEdit);
    if (canEdit) {
        if (TQuillInplaceEdit* editor = FState->NormalEdit) {
            // Not when the focus comes back from the editor itself.
            if (static_cast<HWND>(Message.WParam) != editor->Handle() && FState->EditControl == edNormal) {
                ShowInplaceEdit();
                Message.Result = 0;
                return;
            }
        } else if (!Owner.MouseActions().DirectEdit() &&
                   !(Owner.ControlLook().DropDownAlwaysVisible() && Owner.DoHasComboBox(col, Owner.Row()))) {
            ShowInplaceEdit();
        }
    }
    if (Owner.IsMergedCell(Owner.Col(), Owner.Row())) Owner.Invalidate();
}

void TEditController::EnterMessage(TMessage& Message)
{
    if (FocusBlocked()) return;
    Owner.BaseEnter(Message);
    if (Owner.Options().Contains(goEditing) || Owner.MouseActions().RangeSelectAndEdit()) Owner.Select();
    // The value the coming edit compares with; an edit under way keeps its own.
    if (!FState->Editing) Owner.StoreOldCellValue(Owner.Col(), Owner.Row());
}

void TEditController::Click()
{
    // A cell selected by a left press reports its click at the release.
    if (Owner.Pointer().HoldClick()) return;
    Owner.BaseClick();
    if (!FState->Editing) Owner.StoreOldCellValue(Owner.Col(), Owner.Row());
}

void TEditController::KillFocusMessage(TMessage& Message)
{
    if (KillFocusBlocked()) {
        Message.Result = 1;
        return;
    }
    Owner.BaseKillFocus(Message);
    if (Owner.IsMergedCell(Owner.Col(), Owner.Row())) Owner.Invalidate();
}

} // namespace grid
