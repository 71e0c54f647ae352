// The grid's answers to the focus: reopening the editor in always-edit
// mode, remembering the current cell's value when the grid is entered or
// clicked, and the repaints that follow enabling and colour changes.
#include "grid/QuillGrid.h"
#include "grid/interact/PointerController.h"
#include "grid/base/MouseActions.h"
#include "grid/base/NavigationSettings.h"
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/model/ControlLook.h"

void TQuillStringGrid::Select() { (void)HandleSelectCell(Col(), Row()); }

bool TQuillStringGrid::InvokedFocusChange() { return Edit().InvokedFocusChange; }
void TQuillStringGrid::SetInvokedFocusChange(bool Value) { Edit().InvokedFocusChange = Value; }

void TQuillStringGrid::DoStartBlockFocus()
{
    if (OnStartBlockFocus) OnStartBlockFocus(this);
}

void TQuillStringGrid::DoEndBlockFocus()
{
    if (OnEndBlockFocus) OnEndBlockFocus(this);
}

void TQuillStringGrid::WMSetFocus(TMessage& Message)
{
    grid::TEditState& s = Edit();
    if (s.InvokedFocusChange) return;
    TBaseGrid::WMSetFocus(Message);
    const int col = RealCol();
    if (HasCheckBox(col, Row())) return;
    const bool inView = Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() && Row() >= TopRow() &&
                        Row() < TopRow() + VisibleRowCount();
    // Asked only in always-edit mode: asking may give the cell its properties.
    bool canEdit = Navigation().AlwaysEdit() && inView && !s.EditMode;
    if (canEdit) GetCellEditable(col, Row(), canEdit);
    if (canEdit) {
        if (TQuillInplaceEdit* editor = s.NormalEdit) {
            // Not when the focus comes back from the editor itself.
            if (static_cast<HWND>(Message.WParam) != editor->Handle() && s.EditControl == edNormal) {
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

void TQuillStringGrid::CMEnter(TMessage& Message)
{
    const grid::TEditState& s = Edit();
    if (s.BlockFocus || s.BlockKill) return;
    TBaseGrid::CMEnter(Message);
    if (Options().Contains(goEditing) || MouseActions().RangeSelectAndEdit()) Select();
    // The value the coming edit compares with; an edit under way keeps its own.
    if (!Edit().Editing) StoreOldCellValue(Col(), Row());
}

void TQuillStringGrid::Click()
{
    // A cell selected by a left press reports its click at the release.
    if (PointerController().HoldClick()) return;
    TBaseGrid::Click();
    if (!Edit().Editing) StoreOldCellValue(Col(), Row());
}

void TQuillStringGrid::CMEnabledChanged(TMessage& Message)
{
    TBaseGrid::CMEnabledChanged(Message);
    Invalidate();
}

void TQuillStringGrid::CMColorChanged(TMessage& Message)
{
    TBaseGrid::CMColorChanged(Message);
    Invalidate();
}
