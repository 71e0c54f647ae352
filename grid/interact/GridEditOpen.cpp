// Opening a cell's editor: the kind a cell gets, the normal editor the
// platform grid shows and the special editors the grid opens itself, the
// text an editor starts from, and the editor buttons a cell shows with no
// editor open.
#include <algorithm>

#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/model/ControlLook.h"
#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/EditState.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/interact/SpecialEditors.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/paint/PaintSettings.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/ScopeExit.h"
#include "render/HTMLUtils.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

// ACol is a real column index. It is turned into a display index because BaseCell works on
// displayed columns, then the base cell's column is turned back for the queries, so any part of a
// merged cell gets its base cell's answer.
bool TEditController::IsCellEditable(int ACol, int ARow)
{
    const TPoint base = Owner.Layout.BaseCell(Owner.Layout.DisplColIndex(ACol), ARow);
    const int col = Owner.Layout.RealColIndex(base.X);
    bool canEdit = true;
    Owner.Queries.GetCellEditable(col, base.Y, canEdit);
    bool fixed = false;
    Owner.Queries.DoIsFixedCell(col, base.Y, fixed);
    // A fixed cell is refused even when GetCellEditable left canEdit true.
    return canEdit && !fixed;
}

bool TEditController::HasClickableControl(int ACol, int ARow)
{
    // The bound is TotalColCount, not ColCount, because ACol is a real index that also counts
    // hidden columns.
    if (ACol >= Owner.Layout.TotalColCount() || ARow >= Owner.Layout.RowCount()) return false;
    return KindTraits(Owner.Kinds.GetCellType(ACol, ARow)).Clickable;
}

bool TEditController::IsEditorNone(int ACol, int ARow)
{
    // Starting from edNormal means that a handler which leaves the type alone does not count as
    // asking for no editor.
    TEditorType editor = edNormal;
    return Owner.Events.RaiseGetEditorType(ACol, ARow, editor) && editor == edNone;
}

void TEditController::ShowInplaceEdit()
{
    const TPoint base = Owner.Layout.BaseCell(View.Col(), View.Row());
    // A cell with a clickable control opens no editor, and returning here also leaves the scroll
    // position alone.
    if (HasClickableControl(Owner.Layout.RealColIndex(base.X), base.Y)) return;
    // A current cell above or left of the scrolled area is brought into view before the editor
    // opens on it.
    if (View.Row() < View.TopRow()) Owner.Steps.SetTopRow(View.Row());
    if (View.Col() < View.LeftCol()) Owner.Base.SetLeftCol(View.Col());
    Owner.Base.ShowEditor();
}

bool TEditController::ShowsComboButton(int ACol, int ARow)
{
    // Once a handler answers, its answer is final, even a false one; the editor kind is looked at
    // only without one.
    if (bool has = false; Owner.Events.RaiseHasComboBox(ACol, ARow, has)) return has;
    if (!Prefs().ControlLook.DropDownAlwaysVisible()) return false;
    TEditorType editor = Settings().DefaultEditor;
    Owner.Kinds.GetEditorTypeForShow(ACol, ARow, editor);
    return editor == edComboEdit || editor == edComboList;
}

bool TEditController::ShowsSpinButtons(int ACol, int ARow)
{
    // Fixed cells are refused before the event is raised, so a handler cannot give them spin
    // buttons.
    if (ACol < Owner.Layout.FixedCols() || ARow < Owner.Layout.FixedRows()) return false;
    if (bool has = false; Owner.Events.RaiseHasSpinEdit(ACol, ARow, has)) return has;
    if (!Prefs().ControlLook.SpinButtonsAlwaysVisible()) return false;
    TEditorType editor = Settings().DefaultEditor;
    Owner.Kinds.GetEditorTypeForStore(ACol, ARow, editor);
    return editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit || editor == edDateSpinEdit;
}

std::string TEditController::StartText(int ACol, int ARow)
{
    // Here ACol is a display column already. The text comes from the base cell, while the event
    // below gets the coordinates as passed.
    const TPoint base = Owner.Layout.BaseCell(ACol, ARow);
    std::string text = Owner.Model.Rows().DisplText(Owner.Layout.RealColIndex(base.X), base.Y);
    // The handler may replace the text, so the markup test has to follow it and judge the final
    // string.
    Owner.Events.RaiseGetEditText(ACol, ARow, text);
    // Only text the grid draws as markup loses its tags: a plain "a<b and c>d"
    // would otherwise come back from the editor as "ad".
    const bool drawnAsMarkup = ClassifyCellText(text, Prefs().Paint.EnableHTML) == ctkHTML;
    return Owner.Model.CellTexts().EditWithTags || !drawnAsMarkup ? text : StripHTMLMarkup(text);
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
    // Only the index is recorded; when the text is not found, the earlier choice stays.
    FState->ComboIdx = i;
    return true;
}

} // namespace grid
