// Opening a cell's editor: the editing state, the kind a cell gets, the
// normal editor the platform grid shows and the special editors the grid
// opens itself, the text an editor starts from, the editor buttons a cell
// shows with no editor open, and the settings and queries editing depends on.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/ControlLook.h"
#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/interact/SpecialEditors.h"
#include "platform/rtl/ScopeExit.h"
#include "render/HTMLUtils.h"
#include "platform/ui/VirtualKeys.h"

bool TQuillStringGrid::IsNormalKind(TEditorType Kind) const noexcept { return grid::IsNormalEditorKind(Kind); }

void TQuillStringGrid::GetCellEditable(int ACol, int ARow, bool& CanEdit)
{
    // Past the last column there is no cell to ask the application about.
    if (ACol >= TotalColCount()) {
        CanEdit = true;
        return;
    }
    if (ARow < RowCount() && ReadOnly(ACol, ARow)) CanEdit = false;
    DoCanEditCell(ACol, ARow, CanEdit);
}

bool TQuillStringGrid::IsCellEditable(int ACol, int ARow) { return EditController().IsCellEditable(ACol, ARow); }

bool TQuillStringGrid::IsEditable(int ACol, int ARow)
{
    const bool gridEdits =
        Options().Contains(goEditing) || MouseActions().RangeSelectAndEdit() || EditController().EditDisabled();
    return gridEdits && IsCellEditable(ACol, ARow);
}

bool TQuillStringGrid::HasClickableControl(int ACol, int ARow)
{
    return EditController().HasClickableControl(ACol, ARow);
}

TInplaceEdit* TQuillStringGrid::HandleCreateEditor()
{
    auto* editor = new TQuillInplaceEdit(this, EditController());
    EditController().AdoptNormalEdit(editor);
    return editor;
}

int TQuillStringGrid::ProvideEditLimit() { return MaxEditLength(); }

std::string TQuillStringGrid::ProvideEditMask(int ACol, int ARow)
{
    std::string mask = EditMask();
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, mask);
    return mask;
}

void TQuillStringGrid::DoGetEditorProp(int ACol, int ARow)
{
    if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, nullptr);
}

bool TQuillStringGrid::HandleCanEditShow() { return EditController().CanEditShow(); }

void TQuillStringGrid::OpenCellEditor(int ACol, int ARow) { EditController().OpenSpecialEditor(ACol, ARow); }

void TQuillStringGrid::ShowInplaceEdit() { EditController().ShowInplaceEdit(); }

void TQuillStringGrid::ShowCellEdit() { Perform(WM_KEYDOWN, VK_F2, 0); }

bool TQuillStringGrid::EditorWantsTab()
{
    return Options().Contains(goTabs) || OnCellValidate != nullptr || OnCellValidateWide != nullptr;
}

// The combo list shared by every combo-box cell.
void TQuillStringGrid::ClearComboString() { EditController().ComboItems().Clear(); }
void TQuillStringGrid::AddComboString(const std::string& S) { EditController().ComboItems().Add(S); }

bool TQuillStringGrid::RemoveComboString(const std::string& S) { return EditController().RemoveComboItem(S); }
bool TQuillStringGrid::SetComboSelectionString(const std::string& S) { return EditController().SelectComboItem(S); }

void TQuillStringGrid::SetComboSelection(int Idx) { EditController().SetComboIndex(Idx); }
int TQuillStringGrid::GetComboCount() { return EditController().ComboItems().Count(); }

void TQuillStringGrid::AddComboStringObject(const std::string& S, TObject* AObject)
{
    EditController().ComboItems().AddObject(S, AObject);
}

void TQuillStringGrid::SetComboIndex(int ACol, int ARow, int Value)
{
    DoGetEditorProp(ACol, ARow);
    // An index outside the list raises the list's own index error.
    SetCellEx(ACol, ARow, EditController().ComboItems().Strings(Value));
}

int TQuillStringGrid::GetComboIndex(int ACol, int ARow)
{
    DoGetEditorProp(ACol, ARow);
    return EditController().ComboItems().IndexOf(GetCellEx(ACol, ARow));
}

namespace grid {

bool TEditController::IsCellEditable(int ACol, int ARow)
{
    const TPoint base = Owner.BaseCell(Owner.DisplColIndex(ACol), ARow);
    const int col = Owner.RealColIndex(base.X);
    bool canEdit = true;
    Owner.GetCellEditable(col, base.Y, canEdit);
    bool fixed = false;
    Owner.DoIsFixedCell(col, base.Y, fixed);
    return canEdit && !fixed;
}

bool TEditController::HasClickableControl(int ACol, int ARow)
{
    if (ACol >= Owner.TotalColCount() || ARow >= Owner.RowCount()) return false;
    switch (Owner.GetCellType(ACol, ARow)) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox:
    case ctRadio: case ctRadioButton: case ctButton: case ctBitButton:
        return true;
    default:
        return false;
    }
}

bool TEditController::IsEditorNone(int ACol, int ARow)
{
    if (!Owner.HandlesGetEditorType()) return false;
    TEditorType editor = edNormal;
    Owner.RaiseGetEditorType(ACol, ARow, editor);
    return editor == edNone;
}

void TEditController::ShowInplaceEdit()
{
    const TPoint base = Owner.BaseCell(Owner.Col(), Owner.Row());
    if (HasClickableControl(Owner.RealColIndex(base.X), base.Y)) return;
    if (Owner.Row() < Owner.TopRow()) Owner.SetTopRow(Owner.Row());
    if (Owner.Col() < Owner.LeftCol()) Owner.SetLeftCol(Owner.Col());
    Owner.ShowEditor();
}

bool TEditController::ShowsComboButton(int ACol, int ARow)
{
    if (Owner.HandlesHasComboBox()) {
        bool has = false;
        Owner.RaiseHasComboBox(ACol, ARow, has);
        return has;
    }
    if (!Owner.ControlLook().DropDownAlwaysVisible()) return false;
    TEditorType editor = Settings().DefaultEditor;
    Owner.GetEditorTypeForShow(ACol, ARow, editor);
    return editor == edComboEdit || editor == edComboList;
}

bool TEditController::ShowsSpinButtons(int ACol, int ARow)
{
    if (ACol < Owner.FixedCols() || ARow < Owner.FixedRows()) return false;
    if (Owner.HandlesHasSpinEdit()) {
        bool has = false;
        Owner.RaiseHasSpinEdit(ACol, ARow, has);
        return has;
    }
    if (!Owner.ControlLook().SpinButtonsAlwaysVisible()) return false;
    TEditorType editor = Settings().DefaultEditor;
    Owner.GetEditorTypeForStore(ACol, ARow, editor);
    return editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit || editor == edDateSpinEdit;
}

std::string TEditController::StartText(int ACol, int ARow)
{
    const TPoint base = Owner.BaseCell(ACol, ARow);
    std::string text = Owner.GetGridCell(Owner.RealColIndex(base.X), base.Y);
    Owner.RaiseGetEditText(ACol, ARow, text);
    return Owner.EditWithTags() ? text : StripHTMLMarkup(text);
}

bool TEditController::RemoveComboItem(const std::string& S)
{
    const int i = FState->ComboItems.IndexOf(S);
    if (i < 0) return false;
    FState->ComboItems.Delete(i);
    return true;
}

bool TEditController::SelectComboItem(const std::string& S)
{
    const int i = FState->ComboItems.IndexOf(S);
    if (i < 0) return false;
    FState->ComboIdx = i;
    return true;
}

} // namespace grid
