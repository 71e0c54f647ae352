// The string grid's members on opening a cell's editor: whether a cell may
// be edited, the normal editor the platform grid makes, the edit mask and
// limit, and the shared combo list; each hands on to the edit controller.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/ControlLook.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/EditState.h"
#include "grid/interact/EditorHosts.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/interact/SpecialEditors.h"
#include "platform/rtl/ScopeExit.h"
#include "render/HTMLUtils.h"
#include "platform/ui/VirtualKeys.h"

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
    auto* editor = new TQuillInplaceEdit(grid::InplaceEditHostOf(*this), EditController());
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
