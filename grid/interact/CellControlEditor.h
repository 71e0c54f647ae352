// The one editor a form control in an HTML cell gets while it is edited: an
// edit for EDIT, PASSWORD and MASK controls, a combo for COMBO controls.
// When it closes, its text becomes the control's VALUE in the cell.
#pragma once

#include <memory>
#include <string>

#include "grid/interact/FormControlEditors.h"
#include "grid/interact/OverlayEditor.h"
#include "platform/graphics/Types.h"

class TEdit;
class TComboBox;
class TWinControl;

namespace grid {

class TEditController;
struct TEditRoles;

class TCellControlEditor final : public TOverlayEditorOwner {
public:
    TCellControlEditor(const TEditRoles& Owner, TEditController& Controller);
    ~TCellControlEditor() override;

    // Opens the editor of the control ID of type Type in cell (real column
    // ACol, row ARow) over the control's rectangle R; other types open nothing.
    void Open(const std::string& CellText, const std::string& Type, int ARow, int ACol, const TRect& R,
              const std::string& Value, const std::string& ID);
    // Writes the editor's text into the control's VALUE and closes it;
    // nothing when no editor is open.
    void End();
    // The open editor control, null when none is open.
    TWinControl* Shown() const;

private:
    bool OverlayKey(unsigned short Key) override;
    void OverlayFocusLost() override;
    void Close();
    // Tab: the value is stored and the input moves on.
    void TabOut();
    // An item picked in the combo: OnControlComboSelect with the control's cell, item and text.
    void ControlComboSelect(TObject* Sender);
    const TEditRoles& FOwner;
    TEditController& FController;
    std::unique_ptr<TOverlayEditor<TControlEdit>> FEdit;
    std::unique_ptr<TOverlayEditor<TControlCombo>> FCombo;
    bool FEditing = false;
    TPoint FCell{-1, -1};
    std::string FID;
    std::string FType;
};

} // namespace grid
