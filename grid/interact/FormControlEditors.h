// The small editors the grid lays over parts of itself: TControlEdit and
// TControlCombo edit the EDIT, PASSWORD, MASK and COMBO form controls of
// HTML cells; TGridTransEdit and TGridTransCombo edit fixed cells. Their
// owner (the cell-control or fixed-cell editor of grid/interact) stores
// the text; these classes decide which keys they keep.
#pragma once

#include <functional>

#include "grid/editcontrols/SarnComboBox.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MaskEdit.h"

// The edit of an EDIT, PASSWORD or MASK control: Tab goes to the next form
// control of the cell, Return ends the edit; a MASK control's PROP is the
// edit mask.
class TControlEdit : public TMaskEdit {
    VISTRA_CLASS(TControlEdit, TMaskEdit)
    using TMaskEdit::TMaskEdit;

    // Tab was pressed: the owner stores the value and moves on.
    std::function<void()> OnTab;

protected:
    void CMWantSpecialKey(TMessage& Message) override;
    void KeyPress(char32_t& Key) override;
};

// The combo of a COMBO control: Tab goes to the next form control.
class TControlCombo : public TSarnComboBox {
    VISTRA_CLASS(TControlCombo, TSarnComboBox)
    using TSarnComboBox::TSarnComboBox;

    std::function<void()> OnTab;

protected:
    void CMWantSpecialKey(TMessage& Message) override;
    void KeyPress(char32_t& Key) override;
};

// The editors of a fixed cell: the real column and the row edited, and
// ending the edit through the grid's validation.
class TGridTransEdit : public TEdit {
    VISTRA_CLASS(TGridTransEdit, TEdit)
    using TEdit::TEdit;

    int Col = -1;
    int Row = -1;
    // Ends editing: True when it ended, False when the validation refused the text.
    bool StopEdit() { return OnStopEdit ? OnStopEdit() : (Hide(), true); }
    std::function<bool()> OnStopEdit;

protected:
    void KeyPress(char32_t& Key) override;
};

class TGridTransCombo : public TComboBox {
    VISTRA_CLASS(TGridTransCombo, TComboBox)
    using TComboBox::TComboBox;

    int Col = -1;
    int Row = -1;
    bool StopEdit() { return OnStopEdit ? OnStopEdit() : (Hide(), true); }
    std::function<bool()> OnStopEdit;

protected:
    void KeyPress(char32_t& Key) override;
};
