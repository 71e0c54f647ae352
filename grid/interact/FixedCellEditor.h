// The editor the grid lays over a fixed (header) cell: a plain edit or a
// combo, opened by a click or double click as MouseActions says. Enter and
// the loss of the focus store the text once OnCellValidate accepts it; Esc
// drops it.
#pragma once

#include <memory>
#include <string>

#include "grid/interact/FormControlEditors.h"
#include "grid/interact/OverlayEditor.h"

class TEdit;
class TComboBox;
class TWinControl;

namespace grid {

class TEditController;
struct TEditRoles;

class TFixedCellEditor final : public TOverlayEditorOwner {
public:
    TFixedCellEditor(const TEditRoles& Owner, TEditController& Controller);
    ~TFixedCellEditor() override;

    // Opens over the fixed cell (display column, row).
    void Open(int ACol, int ARow);
    // Validates and stores the open editor's text and closes it; False, with
    // the editor kept open and focused, when the validation refused it.
    bool Stop();
    void Cancel();
    // The open editor control, null when none is open.
    TWinControl* Shown() const;
    // The two editor controls, made on first use.
    TGridTransEdit& EditControl();
    TGridTransCombo& ComboControl();
    // The real column and the row being edited.
    int Col() const noexcept { return FCol; }
    int Row() const noexcept { return FRow; }

private:
    bool OverlayKey(unsigned short Key) override;
    void OverlayFocusLost() override;
    std::string Text() const;
    // Each change of the text: OnEditChange with the cell and the text.
    void FixedEditChange(TObject* Sender);
    const TEditRoles& Owner;
    TEditController& FController;
    std::unique_ptr<TOverlayEditor<TGridTransEdit>> FEdit;
    std::unique_ptr<TOverlayEditor<TGridTransCombo>> FCombo;
    int FCol = -1;
    int FRow = -1;
    bool FStopping = false;
};

} // namespace grid
