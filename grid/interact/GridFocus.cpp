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
    FOwner->BaseSetFocus(Message);
    const int col = G.RealCol();
    if (G.HasCheckBox(col, G.Row())) return;
    const bool inView = G.Col() >= G.LeftCol() && G.Col() < G.LeftCol() + G.VisibleColCount() &&
                        G.Row() >= G.TopRow() && G.Row() < G.TopRow() + G.VisibleRowCount();
    // Asked only in always-edit mode: asking may give the cell its properties.
    bool canEdit = G.Navigation().AlwaysEdit() && inView && !FState->EditMode;
    if (canEdit) G.GetCellEditable(col, G.Row(), canEdit);
    if (canEdit) {
        if (TQuillInplaceEdit* editor = FState->NormalEdit) {
            // Not when the focus comes back from the editor itself.
            if (static_cast<HWND>(Message.WParam) != editor->Handle() && FState->EditControl == edNormal) {
                ShowInplaceEdit();
                Message.Result = 0;
                return;
            }
        } else if (!G.MouseActions().DirectEdit() &&
                   !(G.ControlLook().DropDownAlwaysVisible() && G.DoHasComboBox(col, G.Row()))) {
            ShowInplaceEdit();
        }
    }
    if (G.IsMergedCell(G.Col(), G.Row())) G.Invalidate();
}

void TEditController::EnterMessage(TMessage& Message)
{
    if (FocusBlocked()) return;
    FOwner->BaseEnter(Message);
    if (G.Options().Contains(goEditing) || G.MouseActions().RangeSelectAndEdit()) G.Select();
    // The value the coming edit compares with; an edit under way keeps its own.
    if (!FState->Editing) FOwner->StoreOldCellValue(G.Col(), G.Row());
}

void TEditController::Click()
{
    // A cell selected by a left press reports its click at the release.
    if (FOwner->Pointer().HoldClick()) return;
    FOwner->BaseClick();
    if (!FState->Editing) FOwner->StoreOldCellValue(G.Col(), G.Row());
}

void TEditController::KillFocusMessage(TMessage& Message)
{
    if (KillFocusBlocked()) {
        Message.Result = 1;
        return;
    }
    FOwner->BaseKillFocus(Message);
    if (G.IsMergedCell(G.Col(), G.Row())) G.Invalidate();
}

} // namespace grid
