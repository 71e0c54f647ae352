// The edit controller's answers to the focus: reopening the editor in
// always-edit mode, remembering the current cell's value when the grid is
// entered or clicked, and keeping still while a special editor closes.
#include "grid/interact/SearchPanelController.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/FloatingFooter.h"
#include "grid/interact/PointerController.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/model/ControlLook.h"

namespace grid {

void TEditController::SetFocusMessage(TMessage& Message)
{
    if (FState->InvokedFocusChange) return;
    Owner.BaseSteps.BaseSetFocus(Message);
    const int col = Owner.Layout.RealColIndex(View.Col());
    if (Owner.Graphics.HasCheckBox(col, View.Row())) return;
    const bool inView = View.Col() >= View.LeftCol() && View.Col() < View.LeftCol() + Owner.Layout.VisibleColCount() &&
                        View.Row() >= View.TopRow() && View.Row() < View.TopRow() + Owner.Layout.VisibleRowCount();
    // Asked only in always-edit mode: asking may give the cell its properties.
    bool canEdit = Prefs().Navigation.AlwaysEdit() && inView && !FState->EditMode;
    if (canEdit) Owner.Queries.GetCellEditable(col, View.Row(), canEdit);
    if (canEdit) {
        if (TQuillInplaceEdit* editor = FState->NormalEdit) {
            // Not when the focus comes back from the editor itself.
            if (static_cast<HWND>(Message.WParam) != editor->Handle() && FState->EditControl == edNormal) {
                ShowInplaceEdit();
                Message.Result = 0;
                return;
            }
        } else if (!Prefs().MouseActions.DirectEdit() && !(Prefs().ControlLook.DropDownAlwaysVisible() &&
                                                           Owner.Kinds.DoHasComboBox(col, View.Row()))) {
            ShowInplaceEdit();
        }
    }
    if (Owner.Place.IsMergedCell(View.Col(), View.Row())) Owner.Repaints.Invalidate();
}

void TEditController::EnterMessage(TMessage& Message)
{
    if (FocusBlocked()) return;
    Owner.BaseSteps.BaseEnter(Message);
    if (Owner.Base.Options().Contains(goEditing) || Prefs().MouseActions.RangeSelectAndEdit())
        Owner.Base.Select();
    // The value the coming edit compares with; an edit under way keeps its own.
    if (!FState->Editing) Owner.GridSteps.StoreOldCellValue(View.Col(), View.Row());
}

void TEditController::Click()
{
    // A cell selected by a left press reports its click at the release.
    if (Owner.Pointer.HoldClick()) return;
    Owner.BaseSteps.BaseClick();
    if (!FState->Editing) Owner.GridSteps.StoreOldCellValue(View.Col(), View.Row());
}

void TEditController::KillFocusMessage(TMessage& Message)
{
    if (KillFocusBlocked()) {
        Message.Result = 1;
        return;
    }
    Owner.BaseSteps.BaseKillFocus(Message);
    if (Owner.Place.IsMergedCell(View.Col(), View.Row())) Owner.Repaints.Invalidate();
}

} // namespace grid
