// The editor controls the string grid opens itself over a cell for the
// kinds its normal text editor does not serve: spin edits, combo boxes,
// edits with a button, unit edits, date and time pickers, a check box and a
// push button. Each is made
// on first use, reused for every cell, and reports back to the grid through
// one contract: Enter, Tab and the focus leaving commit the value through
// the grid's validation, Esc closes without storing, and a refused value
// keeps the editor open on what was typed. Kinds the grid has no control
// for come from the factory a library above it registers.
#pragma once

#include "grid/util/QuillUtilDates.h"

#include <map>
#include <string>

#include "grid/util/GridEnums.h"
#include "platform/ui/EditControls.h"

class TCustomComboBox;

namespace grid {

class ICellEditorLink;
class TGridDatePickerBase;
class TEditController;
struct TEditRoles;

class TSpecialEditors {
public:
    TSpecialEditors(const TEditRoles& Owner, TEditController& Controller);
    ~TSpecialEditors();

    // Opens the control of the kind over the cell (display column), loads
    // it and hands it the character that started the edit. False when the
    // kind has no control here.
    bool Open(TEditorType Kind, int ACol, int ARow, char32_t StartChar);
    // The value of the open editor as the cell will store it.
    std::string Value() const;
    // Shows a refused value again, all of it selected.
    void ShowRefused(const std::string& Text);
    // Drops the open editor's list, calendar or popup.
    void DropDownOpenEditor();
    // Hides the open editor; nothing is stored.
    void Close();
    TWinControl* OpenControl() const noexcept { return FOpen; }
    // The control of a kind, made on first use.
    TWinControl* Control(TEditorType Kind);
    // An editor that takes the focus after the click that opened it (with
    // MouseActions.CaretPositioning) puts its caret under the pointer, once.
    void PlaceCaretUnderPointer(TCustomEdit& Editor);
    void DetachGrid() noexcept;

    // Called by the controls: a key that may end the edit (true when it was
    // used), and the focus leaving for the window Target.
    bool EditorKey(unsigned short Key, TShiftState Shift);
    void EditorLostFocus(HWND Target);
    bool WantsTab() const;
    // The check box and the button leave the cell by the arrow keys.
    bool WantsArrows() const noexcept { return FKind == edCheckBox || FKind == edButton; }
    // Up and Down leave these editors, so they must reach them.
    bool WantsUpDown() const noexcept;
    // The button editor was clicked (by the mouse or Space).
    void ButtonClicked();
    // The button of an edit-button editor was clicked (by the mouse or F4):
    // OnEllipsClick may give the field a new text.
    void EditButtonClicked(TWinControl& Editor);
    // The spin editor's buttons, and its value keys (Page Up, Page Down,
    // Home, End): true when the key was a value key.
    void SpinClicked(TWinControl& Spin, bool Up);
    bool SpinValueKey(TWinControl& Spin, unsigned short Key);
    // The check box's own key table; true when the key ended the edit.
    bool CheckBoxKey(unsigned short Key, TShiftState Shift);
    // The button editor hands an arrow to the grid, which moves, and then
    // closes; Esc takes back what its clicks wrote and reaches the grid.
    // True when the key was one of those.
    bool ButtonKey(unsigned short Key);
    // Left or Right at the end of an editor's text: the edit, validated,
    // walks to the neighbour cell.
    void WalkFromEditor(bool Forward);
    // The combo editor's choice changed (by its list, keys or the wheel).
    void ComboSelected(TWinControl& Combo);
    // The close posted when the focus left.
    void ClosePosted();
    static unsigned CloseMessage();

private:
    TWinControl* ControlFor(TEditorType Kind);
    // The open control when a library above the grid made it.
    ICellEditorLink* OpenLink() const;
    void Load(TEditorType Kind, const std::string& Text);
    void LoadDate(TGridDatePickerBase& Picker, TEditorType Kind, const std::string& Text);
    void StepByPressedSpinButton();
    // The combo list opened on its first item for a text not in the list:
    // OnComboChange and OnComboObjectChange hear of item 0.
    void ReportDefaultComboItem(TCustomComboBox& Combo, int ACol, int ARow);
    // The controls' own notices, passed to the grid's events.
    void Hook(TWinControl& Control);
    void EditChanged(TWinControl& Control);

    // Null once the grid is going away.
    const TEditRoles* FOwner;
    TEditController& FEdit;
    TEditorType FKind = edNormal;
    TWinControl* FOpen = nullptr;
    TWinControl* FSpin = nullptr;
    TWinControl* FCombo = nullptr;
    TWinControl* FEditBtn = nullptr;
    TWinControl* FUnitEditBtn = nullptr;
    TWinControl* FDate = nullptr;
    TWinControl* FCheck = nullptr;
    TWinControl* FButton = nullptr;
    // The controls the registered factory made, by kind.
    std::map<TEditorType, ICellEditorLink*> FLinks;
    bool FClosing = false;
    // While an editor is loaded its notices are not the user's changes.
    bool FLoading = false;
    // The grid took the open editor's value and did not refuse it: the
    // closing that follows tells the editor it was stored.
    mutable bool FValueTaken = false;
    // The text the check box editor opened on: a box its user left as it
    // was gives it back unchanged.
    std::string FCheckLoaded;
    // The date a date picker opened on, and how the cell wrote it.
    TCellDate FDateLoaded;
    // The combo list was loaded on its first item (see ReportDefaultComboItem).
    bool FDefaultComboItem = false;
};

} // namespace grid
