// The cell editor as the pointer works it: whether an edit is under way, the
// editors a press opens and the close of the open one, the form controls,
// links and filter buttons a press or a release works, and the editor's side
// of a double click. The edit controller answers it itself.
#pragma once

#include "platform/ui/Controls.h"

namespace grid {

class TPointerEditing {
public:
    // Whether an editor is open; whether the grid took goEditing away on a
    // cell that may not be edited.
    virtual bool EditMode() const noexcept = 0;
    virtual bool EditDisabled() const noexcept = 0;
    // While set, every selection is accepted at once (a double click's select-cell check).
    virtual void SetForceSelect(bool Value) noexcept = 0;
    // The open special editor closes, when it does, without telling the end
    // of its edit (the posted notice would close the next editor opened).
    virtual void ClearEditActive() noexcept = 0;
    // The cell (display column) the coming edit compares with.
    virtual void SetEditCell(int ACol, int ARow) noexcept = 0;
    // The current cell's in-place editor, and a fixed cell's editor (display column).
    virtual void ShowInplaceEdit() = 0;
    virtual void ShowFixedCellEditor(int ACol, int ARow) = 0;
    // Closes the editor under way, committing its value; it stays open when
    // the value was refused.
    virtual void CloseEditor() = 0;
    // A press that opens a fixed cell's editor by MouseActions.
    virtual void FixedCellPress(TMouseButton Button, int X, int Y) = 0;
    // A left release on a filter button opens its list; True when it lay on one.
    virtual bool FilterButtonRelease(int X, int Y) = 0;
    // A press on a link in the cell (display column) opens it.
    virtual void PressCellLink(int ACol, int ARow, int X, int Y) = 0;
    // A left press on a form control of an HTML cell works it; True when it did.
    virtual bool PressCellControl(int X, int Y) = 0;
    // A left release lets a held BUTTON control come up.
    virtual void ReleaseCellButton() = 0;
    // Check boxes, radio buttons and cell buttons (real column) are worked
    // by click and key, never by an editor.
    virtual bool HasClickableControl(int ACol, int ARow) = 0;
    // A double click fitted a column to its content: the release that follows sorts nothing.
    virtual bool ColumnFitByDoubleClick() const noexcept = 0;
    virtual void SetColumnFitByDoubleClick(bool Value) = 0;

protected:
    ~TPointerEditing() = default;
};

} // namespace grid
