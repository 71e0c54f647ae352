// The string grid's drop-down cell editors: each wraps one drop-down of the
// input controls and keeps the grid's editor contract. While the popup is
// open its list takes the arrow, page, Home and End keys; Enter takes its
// item. Enter, and Up and Down, store the value through the grid's
// validation and leave the cell;
// Tab does too when the grid wants it; Esc leaves without storing; the focus
// leaving stores; a refused value keeps the editor open on it, selected.
#pragma once

#include <string>

#include "controls/pickers/QuillCalculatorDropdown.h"
#include "controls/pickers/QuillColorPickerDropDown.h"
#include "controls/pickers/QuillDetailDropDown.h"
#include "controls/pickers/QuillImagePickerDropDown.h"
#include "controls/pickers/QuillMemoDropDown.h"
#include "controls/pickers/QuillMultiColumnDropDown.h"
#include "controls/pickers/QuillTimePickerDropDown.h"
#include "controls/pickers/QuillTrackBarDropDown.h"
#include "grid/QuillGrid.h"
#include "grid/interact/CellEditorFactory.h"
#include "grideditors/QuillCustomGridDropDown.h"

namespace grid {
class TSpecialEditors;
}

namespace grideditors {

// What sets one wrapper apart from the others.
struct TDropDownEditorTraits {
    // Enter and Esc are asked for from the form; otherwise they reach the
    // editor only when the form does not use them.
    bool WantsEnterAndEsc = false;
    // The keys the wrapper takes: Enter alone stores and validates, and
    // while the popup is open only Tab, Enter and Esc are the wrapper's.
    bool ColorKeys = false;
    // An edit begun with a click takes the caret where the pointer is.
    bool CaretUnderPointer = false;
};

// Made with its owner (by the grid, or by its class name), an editor takes
// its grid's style; it edits cells once the grid that owns it adopts it.
template <class Base> class TGridDropDownEditor : public Base, public grid::ICellEditorLink {
public:
    TGridDropDownEditor(TComponent* AOwner, TDropDownEditorTraits Traits);

    void Adopt(TQuillStringGrid& Grid, grid::TSpecialEditors& Host) noexcept;
    bool Adopted() const noexcept { return FHost != nullptr; }
    TQuillStringGrid* EditorGrid() const noexcept { return FGrid; }
    TWinControl& Control() override { return *this; }
    // The grid's style, and the popup's header and footer from the grid's
    // control look, their buttons reporting to the grid.
    void Opening() override;
    void LoadCellText(const std::string& Text) override { this->SetRawText(Text); }
    void DropDown() override { this->ShowDropDown(); }
    std::string CellValue() const override { return this->Text(); }
    void ShowRefused(const std::string& Text) override;
    void DetachGrid() noexcept override;

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void Change() override;
    void CMWantSpecialKey(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

private:
    bool TakesKey(unsigned short Key) const;
    // A key that moves in the open popup's list.
    bool IsPopupListKey(unsigned short Key) const;
    void PlaceCaretUnderPointer();
    // Stores the value through the validation; false when it was refused
    // (the editor stays open on the value shown again).
    bool StoreValue();

    TQuillStringGrid* FGrid = nullptr;
    grid::TSpecialEditors* FHost = nullptr;
    TDropDownEditorTraits FTraits;
    bool FSwallowChar = false;
};

class TGridDetailPickerDropDown final : public TGridDropDownEditor<controls::TQuillDetailDropDown> {
    VISTRA_CLASS(TGridDetailPickerDropDown, controls::TQuillDetailDropDown)
public:
    explicit TGridDetailPickerDropDown(TComponent* AOwner);
    // Shows the text and chooses the item of that caption.
    void LoadCellText(const std::string& Text) override;
};

class TGridColorDropDown final : public TGridDropDownEditor<controls::TQuillColorPickerDropDown> {
    VISTRA_CLASS(TGridColorDropDown, controls::TQuillColorPickerDropDown)
public:
    explicit TGridColorDropDown(TComponent* AOwner);
    // The cell's colour, or the named colour its text names.
    void LoadCellText(const std::string& Text) override;
    // The chosen colour's text, after OnColorSelected may change it and the colour.
    std::string CellValue() const override;
    void ShowRefused(const std::string& Text) override { LoadCellText(Text); }
    // The cell takes the chosen colour: a shape cell as its fill, any other as its colour.
    void Stored(int ACol, int ARow) override;

private:
    mutable TColor FChosenColor = clNone;
};

class TGridImageDropDown final : public TGridDropDownEditor<controls::TQuillImagePickerDropDown> {
    VISTRA_CLASS(TGridImageDropDown, controls::TQuillImagePickerDropDown)
public:
    explicit TGridImageDropDown(TComponent* AOwner);
    // The cell's text is the image index, or the caption of the item showing it.
    void LoadCellText(const std::string& Text) override;
    // The chosen index as text, after OnImageSelected may change it; the
    // chosen item's caption when the cell named its image by caption.
    std::string CellValue() const override;
    void ShowRefused(const std::string& Text) override { LoadCellText(Text); }
    // A cell showing an image of the grid's list shows the chosen one.
    void Stored(int ACol, int ARow) override;

private:
    // The item whose caption is Text; -1 none.
    int ItemCaptioned(const std::string& Text) const;
    // Whether the current column names its images by caption.
    bool ColumnNamesImages() const;

    mutable int FChosenIndex = -1;
    bool FNamesImages = false;
};

class TGridQuillGridDropDown final : public TGridDropDownEditor<TCustomQuillGridDropDown> {
    VISTRA_CLASS(TGridQuillGridDropDown, TCustomQuillGridDropDown)
public:
    explicit TGridQuillGridDropDown(TComponent* AOwner);
    // The grid in the popup.
    TQuillStringGrid* Grid() const noexcept { return GetColGrid(); }
};

class TGridTrackbarDropDown final : public TGridDropDownEditor<controls::TQuillTrackBarDropDown> {
    VISTRA_CLASS(TGridTrackbarDropDown, controls::TQuillTrackBarDropDown)
public:
    explicit TGridTrackbarDropDown(TComponent* AOwner);
    // Shown with the face's own formatting, as a value typed.
    void LoadCellText(const std::string& Text) override { ApplyText(Text); }
    void DoChange() {}
};

class TGridMemoDropDown final : public TGridDropDownEditor<controls::TQuillMemoDropDown> {
    VISTRA_CLASS(TGridMemoDropDown, controls::TQuillMemoDropDown)
public:
    explicit TGridMemoDropDown(TComponent* AOwner);
    // The cell holds every line of the memo.
    std::string CellValue() const override;
};

class TGridCalculatorDropDown final : public TGridDropDownEditor<controls::TQuillCalculatorDropdown> {
    VISTRA_CLASS(TGridCalculatorDropDown, controls::TQuillCalculatorDropdown)
public:
    explicit TGridCalculatorDropDown(TComponent* AOwner);

protected:
    // Enter completes a pending calculation before the value is stored.
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
};

class TGridTimepickerDropDown final : public TGridDropDownEditor<controls::TQuillTimePickerDropDown> {
    VISTRA_CLASS(TGridTimepickerDropDown, controls::TQuillTimePickerDropDown)
public:
    explicit TGridTimepickerDropDown(TComponent* AOwner);
};

class TGridGridDropDown final : public TGridDropDownEditor<controls::TQuillMultiColumnDropDown> {
    VISTRA_CLASS(TGridGridDropDown, controls::TQuillMultiColumnDropDown)
public:
    explicit TGridGridDropDown(TComponent* AOwner);
    // Chooses the item of that text and shows the text.
    void LoadCellText(const std::string& Text) override;
};

// The grid's editor of class T, adopted: one of that class the grid owns and
// has not adopted yet, or a new one.
template <class T> T* AdoptGridEditor(TQuillStringGrid& Grid, grid::TSpecialEditors& Host)
{
    T* editor = grid::OwnedUnadopted<T>(Grid);
    if (!editor) editor = new T(&Grid);
    editor->Adopt(Grid, Host);
    return editor;
}

// The drop-down editor of Kind, owned by the grid; null for other kinds.
grid::ICellEditorLink* MakeGridDropDownEditor(TQuillStringGrid& Grid, grid::TSpecialEditors& Host, TEditorType Kind);

} // namespace grideditors
