// The drop-down cell editors and the one key rule they share.
#include "grideditors/GridDropDownEditors.h"

#include <algorithm>
#include <cstdlib>

#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/DropDownPanels.h"
#include "grid/settings/GridControlLook.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/interact/SpecialEditors.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"

namespace grideditors {

// Turns drop-down controls into cell editors of the grid, with one template holding the key, focus
// and storing rules for them all. Adopt gives an editor its grid and host; without them most hooks
// act as the plain control does. LoadCellText fills the control from the cell, KeyDown decides
// which keys end the edit, and StoreValue asks the grid to take the value. For colours and images,
// CellValue also remembers the choice that Stored then writes to the cell, so it has to run first.
template <class Base>
TGridDropDownEditor<Base>::TGridDropDownEditor(TComponent* AOwner, TDropDownEditorTraits Traits)
    : Base(AOwner), FTraits(Traits)
{
    this->SetVisible(false);
    // The owner only lends its looks here; FGrid is set by Adopt, even when the owner is the grid
    // itself.
    if (auto* grid = dynamic_cast<TQuillStringGrid*>(AOwner)) {
        this->SetComponentStyle(static_cast<TQORStyle>(grid->Style()));
        this->SetColorTones(grid->ColorTones());
    }
}

template <class Base> void TGridDropDownEditor<Base>::Adopt(TQuillStringGrid& Grid, grid::TSpecialEditors& Host) noexcept
{
    FGrid = &Grid;
    FHost = &Host;
}

// Header, footer and style are copied from the grid again at each call, so changes made to the
// grid since the last one show up.
template <class Base> void TGridDropDownEditor<Base>::Opening()
{
    if (!FGrid) return;
    this->DropDownFooter().Assign(FGrid->ControlLook().DropDownFooter());
    this->DropDownHeader().Assign(FGrid->ControlLook().DropDownHeader());
    this->SetComponentStyle(static_cast<TQORStyle>(FGrid->Style()));
    // The handler outlives this call, so it tests FGrid again: DetachGrid may have cleared it by
    // the time a button is clicked.
    this->OnDropDownHeaderButtonClick = [this](TObject* Sender, int ButtonIndex) {
        if (FGrid) FGrid->DoDropDownHeaderButtonClick(Sender, ButtonIndex);
    };
    this->OnDropDownFooterButtonClick = [this](TObject* Sender, int ButtonIndex) {
        if (FGrid) FGrid->DoDropDownFooterButtonClick(Sender, ButtonIndex);
    };
}

// Can happen in the middle of an edit, which is why KeyDown tests FGrid again after passing a key
// to the control.
template <class Base> void TGridDropDownEditor<Base>::DetachGrid() noexcept
{
    FGrid = nullptr;
    FHost = nullptr;
}

// Puts the refused text back as it stands, without going through LoadCellText, and selects it so
// that typing replaces it.
template <class Base> void TGridDropDownEditor<Base>::ShowRefused(const std::string& Text)
{
    this->SetRawText(Text);
    this->SelectAll();
}

template <class Base> bool TGridDropDownEditor<Base>::IsPopupListKey(unsigned short Key) const
{
    if (!this->DroppedDown()) return false;
    switch (Key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: return true;
    default: return false;
    }
}

// True for keys that KeyDown handles itself. With the popup open these are Tab, Enter and Esc
// alone. With it closed, Up, Down, Page Up, Page Down and End join them, and Home too for an
// editor with ColorKeys.
template <class Base> bool TGridDropDownEditor<Base>::TakesKey(unsigned short Key) const
{
    // The edit keeps the focus while the popup is open: the keys that move
    // in its list are the popup's own.
    if (IsPopupListKey(Key)) return false;
    switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: return true;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_UP: case VK_DOWN:
        return !(FTraits.ColorKeys && this->DroppedDown());
    case VK_HOME: return FTraits.ColorKeys && !this->DroppedDown();
    default: return false;
    }
}

// HideInplaceEdit reports nothing back, so the grid still being in edit mode is the sign that the
// value was refused. On false the caller must stay in the cell. FGrid must be set.
template <class Base> bool TGridDropDownEditor<Base>::StoreValue()
{
    FGrid->HideInplaceEdit();
    if (!FGrid->EditMode()) return true;
    this->Invalidate();
    return false;
}

template <class Base> void TGridDropDownEditor<Base>::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // Alt+Down and Alt+Up open and close the popup.
    if (!FGrid || Shift.Contains(ssAlt) || !TakesKey(Key)) {
        Base::KeyDown(Key, Shift);
        return;
    }
    // Kept in a local because the calls below can lead to DetachGrid, which clears FGrid.
    TQuillStringGrid* grid = FGrid;
    const unsigned short key = Key;
    // Enter takes the popup's item into the edit before the edit ends with the value shown; Esc
    // closes the open popup alone, dropping its choice: the edit stays open with what was typed.
    const bool dropped = this->DroppedDown();
    if ((key == VK_RETURN || key == VK_ESCAPE) && dropped) {
        // The popup gets a copy of the key, since the base may change it while the original still
        // decides what follows.
        unsigned short popupKey = key;
        Base::KeyDown(popupKey, Shift);
        if (!FGrid) return;
    }
    // Zero marks the key as used up. The Tab and End branches below restore it when the control is
    // to have it after all.
    Key = 0;
    FSwallowChar = true;
    if (key == VK_ESCAPE && dropped) return;
    if (key == VK_ESCAPE) {
        // Leaves the cell as it was.
        grid->HideCellEdit();
        if (grid->CanFocus()) grid->SetFocus();
        return;
    }
    // Up and Down leave the cell with the value stored, as Enter does: a
    // colour picked and left by an arrow is the cell's, text and colour alike.
    const bool stores = key == VK_RETURN || key == VK_UP || key == VK_DOWN;
    // A refused value keeps the edit open and the cell current. Page Up and Page Down, and Home
    // and End with ColorKeys, skip this step and go straight to DoneInplaceEdit.
    if (stores && !StoreValue()) return;
    if (key == VK_TAB) {
        // When the grid does not want Tab, the key goes back to the control as an ordinary one,
        // and nothing is stored here.
        if (!grid->EditorWantsTab()) {
            Key = key;
            FSwallowChar = false;
            Base::KeyDown(Key, Shift);
            return;
        }
        if (!StoreValue()) {
            // After a refusal the caret is put at the end of the text.
            this->SetSelStart(static_cast<int>(rtl::Utf8Length(this->GetText())));
            return;
        }
        if (!grid->Options().Contains(goTabs)) {
            // The value is already stored. The key is posted, not sent, so the grid handles it
            // only after this handler has returned.
            PostMessage(grid->Handle(), WM_KEYDOWN, VK_TAB, 0);
            return;
        }
        grid->DoneInplaceEdit(VK_TAB, Shift);
        return;
    }
    // TakesKey claims End for each closed editor, so one without ColorKeys has to hand it back
    // here. Home needs no such step, because TakesKey leaves it alone for those editors.
    if (key == VK_END && !this->DroppedDown() && !FTraits.ColorKeys) {
        // End moves the caret in the closed edit.
        Key = key;
        FSwallowChar = false;
        Base::KeyDown(Key, Shift);
        return;
    }
    grid->DoneInplaceEdit(key, Shift);
    // Opens the editor again after the move, if the grid is set both to advance and to edit on
    // arrival. Arrow and page keys get here as well as Enter.
    if (grid->Navigation().AdvanceOnEnter() && grid->Navigation().AdvanceAutoEdit()) grid->ShowInplaceEdit();
}

// The grid's own handler sees the character first, Esc, Enter and Tab included. Those three are
// then dropped, because KeyDown deals with them as keys and they must not be typed into the edit.
template <class Base> void TGridDropDownEditor<Base>::KeyPress(char32_t& Key)
{
    if (FGrid && FGrid->OnKeyPress) FGrid->OnKeyPress(this, Key);
    if (Key == 27 || Key == U'\r' || Key == U'\t') {
        Key = 0;
        return;
    }
    FSwallowChar = false;
    Base::KeyPress(Key);
}

// The base runs first, so the event reports the text after the change. The column passed is the
// shown one, not the real index that OnColorSelected and OnImageSelected get.
template <class Base> void TGridDropDownEditor<Base>::Change()
{
    Base::Change();
    if (FGrid && FGrid->OnEditChange) FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), this->Text());
}

// A result of 1 keeps the key for this control, where the form would otherwise use it to move the
// focus or press a default button. Tab is claimed under the same condition that KeyDown tests, so
// the two must change together.
template <class Base> void TGridDropDownEditor<Base>::CMWantSpecialKey(TMessage& Message)
{
    Base::CMWantSpecialKey(Message);
    if (!FGrid) return;
    const auto key = static_cast<unsigned short>(Message.WParam);
    if (FTraits.WantsEnterAndEsc && (key == VK_RETURN || key == VK_ESCAPE)) Message.Result = 1;
    if (key == VK_TAB && FGrid->EditorWantsTab()) Message.Result = 1;
}

template <class Base> void TGridDropDownEditor<Base>::HandleKillFocus(TMessage& Message)
{
    Base::HandleKillFocus(Message);
    if (!FHost) return;
    // The focus going into the popup keeps the edit open.
    const auto target = static_cast<HWND>(Message.WParam);
    // The popup is a form of its own, so a control inside it is recognised by its parent form.
    if (TWinControl* to = FindControl(target); to && to->GetParentForm() == this->DropDownForm()) return;
    FHost->EditorLostFocus(target);
}

template <class Base> void TGridDropDownEditor<Base>::Dispatch(TMessage& Message)
{
    if (Message.Msg == grid::TSpecialEditors::CloseMessage()) {
        // The message can arrive after the focus has come back to the editor, and then the edit
        // goes on. It is never passed to the base.
        if (FHost && !this->Focused()) FHost->ClosePosted();
        return;
    }
    Base::Dispatch(Message);
    // Done after the base has handled the focus, so that the caret position set here is the last
    // one.
    if (Message.Msg == WM_SETFOCUS && FTraits.CaretUnderPointer) PlaceCaretUnderPointer();
}

template <class Base> void TGridDropDownEditor<Base>::PlaceCaretUnderPointer()
{
    if (FHost) FHost->PlaceCaretUnderPointer(*this);
}

// ---- The members

TGridDetailPickerDropDown::TGridDetailPickerDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {})
{
}

// The raw text goes in first, so a text that matches no item still shows in the edit.
void TGridDetailPickerDropDown::LoadCellText(const std::string& Text)
{
    SetRawText(Text);
    const int i = Items().IndexOf(Text);
    if (i >= 0) SetItemIndex(i);
}

TGridColorDropDown::TGridColorDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {.ColorKeys = true})
{
    AddDefaultColors();
    // Reports a pick at once, while the cell itself gets its colour only in Stored.
    OnSelect = [this](TObject*) {
        if (TQuillStringGrid* grid = EditorGrid()) grid->DoColorSelect(SelectedColor(), ComposeSelectedColorText());
    };
}

// Tries the shape's fill, then an item whose caption is the cell's text, then the cell's own
// colour. A cell that reads "Red" on a blue ground therefore opens on the item "Red", if there is
// one. The grid's cells are addressed by real column index, hence the conversion of Col.
void TGridColorDropDown::LoadCellText(const std::string& Text)
{
    TQuillStringGrid* grid = EditorGrid();
    const int col = grid ? grid->RealColIndex(grid->Col()) : -1;
    // A shape cell opens on its shape's fill.
    if (grid && grid->CellTypes(col, grid->Row()) == ctShape) {
        SetSelectedColor(grid->GetShapeColor(col, grid->Row()));
        return;
    }
    for (int i = 0; i < Colors().Count(); ++i) {
        if (Colors().Items(i)->Caption() == Text) {
            SetSelectedColor(Colors().Items(i)->Color());
            return;
        }
    }
    if (grid && grid->Colors(col, grid->Row()) != clNone) SetSelectedColor(grid->Colors(col, grid->Row()));
}

// Keeps the colour for Stored and raises OnColorSelected on each call, so it is more than a plain
// read.
std::string TGridColorDropDown::CellValue() const
{
    FChosenColor = SelectedColor();
    std::string value = ComposeSelectedColorText();
    if (TQuillStringGrid* grid = EditorGrid(); grid && grid->OnColorSelected)
        grid->OnColorSelected(grid, grid->RealColIndex(grid->Col()), grid->Row(), FChosenColor, value);
    return value;
}

// ACol goes to the grid unconverted, so it must be a real column index. A shape cell takes the
// colour as its shape's fill.
void TGridColorDropDown::Stored(int ACol, int ARow)
{
    TQuillStringGrid* grid = EditorGrid();
    if (!grid) return;
    if (grid->CellTypes(ACol, ARow) == ctShape) grid->SetShapeColor(ACol, ARow, FChosenColor);
    else grid->SetColors(ACol, ARow, FChosenColor);
}

TGridImageDropDown::TGridImageDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {})
{
    OnSelect = [this](TObject*) {
        if (TQuillStringGrid* grid = EditorGrid()) grid->DoImageSelect(ImageIndex());
    };
}

// The match is exact and the first of equal captions wins. An empty text gives -1, even if some
// item has no caption.
int TGridImageDropDown::ItemCaptioned(const std::string& Text) const
{
    for (int i = 0; i < Items().Count(); ++i)
        if (!Text.empty() && Items().Items(i)->Caption() == Text) return i;
    return -1;
}

bool TGridImageDropDown::ColumnNamesImages() const
{
    TQuillStringGrid* grid = EditorGrid();
    if (!grid) return false;
    // The first filled cell of the column shows its form; a long column is not read to its end.
    const int col = grid->RealColIndex(grid->Col());
    // Reads at most 1000 rows below the fixed ones: with 1 fixed row out of 5000, rows 1 to 1000.
    // The first filled cell settles the answer, whatever the later ones hold.
    const int last = std::min(grid->RowCount(), grid->FixedRows() + 1000);
    for (int r = grid->FixedRows(); r < last; ++r)
        if (const std::string& text = grid->Cells(col, r); !text.empty()) return ItemCaptioned(text) >= 0;
    return false;
}

void TGridImageDropDown::LoadCellText(const std::string& Text)
{
    char* end = nullptr;
    // When no number can be read, end stays at the start of the text, and the text is tried as a
    // caption instead. Leading digits are enough: "12abc" reads as 12.
    const long index = std::strtol(Text.c_str(), &end, 10);
    FNamesImages = false;
    if (end != Text.c_str()) {
        // Negative numbers and those from 1048576 up select no image. The upper bound also catches
        // strtol's overflow value and keeps the cast to int exact.
        SetImageIndex(index >= 0 && index < 1 << 20 ? static_cast<int>(index) : -1);
        return;
    }
    // A cell may name its image by the item's caption ("Circle" rather than
    // "0"); an empty one is written as its column writes.
    const int item = ItemCaptioned(Text);
    FNamesImages = item >= 0 || (Text.empty() && ColumnNamesImages());
    if (item >= 0) SetItemIndex(item);
    else SetImageIndex(-1);
}

std::string TGridImageDropDown::CellValue() const
{
    // Kept for Stored. The event is raised even when no image is chosen, and the cell's text is
    // then empty.
    FChosenIndex = ImageIndex();
    if (TQuillStringGrid* grid = EditorGrid(); grid && grid->OnImageSelected)
        grid->OnImageSelected(grid, grid->RealColIndex(grid->Col()), grid->Row(), FChosenIndex);
    if (FChosenIndex < 0) return {};
    // A cell that named its image gets the chosen image's name back, not its number.
    if (FNamesImages)
        for (int i = 0; i < Items().Count(); ++i)
            if (Items().Items(i)->ImageIndex() == FChosenIndex && !Items().Items(i)->Caption().empty())
                return Items().Items(i)->Caption();
    // Also reached when the cell goes by names but the chosen image has no captioned item: image 4
    // is then written as "4".
    return std::to_string(FChosenIndex);
}

void TGridImageDropDown::Stored(int ACol, int ARow)
{
    TQuillStringGrid* grid = EditorGrid();
    // Only an image list cell keeps the index itself; other cells have just the text from
    // CellValue.
    if (grid && grid->CellTypes(ACol, ARow) == ctImageList) grid->SetImageIdx(ACol, ARow, FChosenIndex);
}

TGridQuillGridDropDown::TGridQuillGridDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {})
{
}

// WantsEnterAndEsc lets CMWantSpecialKey claim those two keys, and CaretUnderPointer places the
// caret each time the focus arrives.
TGridTrackbarDropDown::TGridTrackbarDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {.WantsEnterAndEsc = true, .CaretUnderPointer = true})
{
    SetEditorEnabled(true);
}

TGridMemoDropDown::TGridMemoDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {.CaretUnderPointer = true})
{
}

std::string TGridMemoDropDown::CellValue() const
{
    // The lines joined by line breaks, without one after the last.
    std::string text = MemoText().Text();
    // Removes one line break only, so a blank last line survives: "a", break, break becomes "a",
    // break.
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    return text;
}

TGridCalculatorDropDown::TGridCalculatorDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {.CaretUnderPointer = true})
{
    SetEditorEnabled(true);
}

void TGridCalculatorDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // Must come before the shared handling, which on Enter can store the value and end the edit.
    if (Key == VK_RETURN && EditorGrid()) CalcResult();
    TGridDropDownEditor::KeyDown(Key, Shift);
}

TGridTimepickerDropDown::TGridTimepickerDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {})
{
    SetFocusDraw(false);
}

TGridGridDropDown::TGridGridDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, {})
{
}

// The raw text goes in last, so the edit shows the cell's own text whatever selecting the item put
// there.
void TGridGridDropDown::LoadCellText(const std::string& Text)
{
    const int i = GetItemIndex(Text);
    if (i >= 0) SetItemIndex(i);
    SetRawText(Text);
}

// Returns null for a kind that is not one of these drop-downs, so the caller has to test the
// result.
grid::ICellEditorLink* MakeGridDropDownEditor(TQuillStringGrid& Grid, grid::TSpecialEditors& Host, TEditorType Kind)
{
    switch (Kind) {
    case edDetailDropDown: return AdoptGridEditor<TGridDetailPickerDropDown>(Grid, Host);
    case edColorPickerDropDown: return AdoptGridEditor<TGridColorDropDown>(Grid, Host);
    case edImagePickerDropDown: return AdoptGridEditor<TGridImageDropDown>(Grid, Host);
    case edQuillGridDropDown: return AdoptGridEditor<TGridQuillGridDropDown>(Grid, Host);
    case edTrackbarDropDown: return AdoptGridEditor<TGridTrackbarDropDown>(Grid, Host);
    case edMemoDropDown: return AdoptGridEditor<TGridMemoDropDown>(Grid, Host);
    case edCalculatorDropDown: return AdoptGridEditor<TGridCalculatorDropDown>(Grid, Host);
    case edTimePickerDropDown: return AdoptGridEditor<TGridTimepickerDropDown>(Grid, Host);
    case edGridDropDown: return AdoptGridEditor<TGridGridDropDown>(Grid, Host);
    default: return nullptr;
    }
}

} // namespace grideditors
