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

void TQuillStringGrid::HandleSetFocus(TMessage& Message)
{
    if (InvokedFocusChange()) return;
    TBaseGrid::HandleSetFocus(Message);
    const int col = RealCol();
    if (HasCheckBox(col, Row())) return;
    const bool inView = Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() && Row() >= TopRow() &&
                        Row() < TopRow() + VisibleRowCount();
    // Asked only in always-edit mode: asking may give the cell its properties.
    bool canEdit = Navigation().AlwaysEdit() && inView && !EditMode();
    if (canEdit) GetCellEditable(col, Row(), canEdit);
    if (canEdit) {
        if (TQuillInplaceEdit* editor = NormalEdit()) {
            // Not when the focus comes back from the editor itself.
            if (static_cast<HWND>(Message.WParam) != editor->Handle() && EditControl() == edNormal) {
                ShowInplaceEdit();
                Message.Result = 0;
                return;
            }
        } else if (!MouseActions().DirectEdit() && !(ControlLook().DropDownAlwaysVisible() && DoHasComboBox(col, Row()))) {
            ShowInplaceEdit();
        }
    }
    if (IsMergedCell(Col(), Row())) Invalidate();
}

void TQuillStringGrid::HandleEnter(TMessage& Message)
{
    if (EditController().FocusBlocked()) return;
    TBaseGrid::HandleEnter(Message);
    if (Options().Contains(goEditing) || MouseActions().RangeSelectAndEdit()) Select();
    // The value the coming edit compares with; an edit under way keeps its own.
    if (!EditController().Editing()) StoreOldCellValue(Col(), Row());
}

void TQuillStringGrid::Click()
{
    // A cell selected by a left press reports its click at the release.
    if (PointerController().HoldClick()) return;
    TBaseGrid::Click();
    if (!EditController().Editing()) StoreOldCellValue(Col(), Row());
}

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

void TQuillStringGrid::HandleKillFocus(TMessage& Message)
{
    if (EditController().KillFocusBlocked()) {
        Message.Result = 1;
        return;
    }
    TBaseGrid::HandleKillFocus(Message);
    if (IsMergedCell(Col(), Row())) Invalidate();
}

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
