// The controls the string grid opens over a cell for its special editor
// kinds, each a control of the grid base or the platform wrapped to keep the
// grid's editor contract: the keys that leave the cell go through the grid
// (TSpecialEditors::EditorKey), the focus leaving commits, and the
// character of a key that ended the edit is not typed.
#pragma once

#include <memory>

#include "grid/editcontrols/SarnComboBox.h"
#include "grid/editcontrols/GridDatePicker.h"
#include "grid/editcontrols/SarnEditBtn.h"
#include "grid/editcontrols/SarnSpinEdit.h"
#include "grid/interact/SpecialEditors.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

class TEditorWrapperHost;

// What the grid asks of every wrapped editor before it shows it.
class TEditorWrapper {
public:
    virtual ~TEditorWrapper() = default;
    // Makes the control's window anew, so that changed properties show.
    virtual void ReCreate() = 0;
};

// A wrapper is made with its owner (by the grid, or by its class name); it
// serves as a cell editor once the grid that owns it adopts it and gives it
// the keeper of its open editors. Until then it is the plain control.
template <class Base> class TGridWrapper : public Base, public TEditorWrapper {
public:
    explicit TGridWrapper(TComponent* AOwner) : Base(AOwner) {}
    void AttachHost(TSpecialEditors& Host) noexcept { FHost = &Host; }
    void DetachHost() noexcept { FHost = nullptr; }
    bool Adopted() const noexcept { return FHost != nullptr; }
    void ReCreate() override
    {
        if (this->HandleAllocated()) this->RecreateWnd();
    }

protected:
    TSpecialEditors* Host() const noexcept { return FHost; }
    void KeyDown(unsigned short& Key, TShiftState Shift) override
    {
        if (FHost && FHost->EditorKey(Key, Shift)) {
            Key = 0;
            FSwallowChar = true;
            return;
        }
        Base::KeyDown(Key, Shift);
    }
    void KeyPress(char32_t& Key) override
    {
        // The character of a key that ended the edit is not typed.
        if (FSwallowChar && (Key == U'\r' || Key == U'\t' || Key == 27)) {
            FSwallowChar = false;
            Key = 0;
            return;
        }
        FSwallowChar = false;
        Base::KeyPress(Key);
    }
    void CMWantSpecialKey(TMessage& Message) override
    {
        Base::CMWantSpecialKey(Message);
        if (!FHost) return;
        const auto key = static_cast<unsigned short>(Message.WParam);
        if (key == VK_RETURN || key == VK_ESCAPE) Message.Result = 1;
        if (key == VK_TAB && FHost->WantsTab()) Message.Result = 1;
        if (key >= VK_LEFT && key <= VK_DOWN && FHost->WantsArrows()) Message.Result = 1;
        if ((key == VK_UP || key == VK_DOWN) && FHost->WantsUpDown()) Message.Result = 1;
    }
    void HandleKillFocus(TMessage& Message) override
    {
        Base::HandleKillFocus(Message);
        if (FHost) FHost->EditorLostFocus(static_cast<HWND>(Message.WParam));
    }
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg == TSpecialEditors::CloseMessage()) {
            if (FHost && !this->Focused()) FHost->ClosePosted();
            return;
        }
        Base::Dispatch(Message);
    }

private:
    TSpecialEditors* FHost = nullptr;
    bool FSwallowChar = false;
};

} // namespace grid

// The spin editor: Page Up, Page Down, Home and End set its value within
// its range, and they and the spin buttons report through OnSpinClick and
// its kin.
class TGridSpin final : public grid::TGridWrapper<TSarnSpinEdit> {
    VISTRA_CLASS(TGridSpin, TSarnSpinEdit)
    explicit TGridSpin(TComponent* AOwner);

    void UpButtonClick(TObject* Sender) override;
    void DownButtonClick(TObject* Sender) override;
    // Tells the grid's spin event of the spin type that a button stepped.
    void DoSpinClick(bool Up);

protected:
    void Dispatch(TMessage& Message) override;
};

// The combo editor: the wheel steps through its items, Enter tells
// OnReturnKey, typing completes from its items and then from the grid's
// LookupItems (with the grid's Lookup), and leaving with LookupHistory adds
// a new text to the items.
class TGridCombo final : public grid::TGridWrapper<TSarnComboBox> {
    VISTRA_CLASS(TGridCombo, TSarnComboBox)
    explicit TGridCombo(TComponent* AOwner);
    ~TGridCombo() override;

    // The dropped list as wide as its widest item needs (in its grid's font).
    void SizeDropDownWidth();
    // Completion is allowed for the key last pressed (not after Backspace or Delete).
    bool WorkMode() const noexcept { return FWorkMode; }
    TNotifyEvent OnReturnKey;

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleKeyUp(unsigned short& Key, TShiftState Shift) override;
    void Dispatch(TMessage& Message) override;
    void HandleExit(TMessage& Message) override;
    // The caret after the text of an edit-field combo (unless the grid
    // selects the whole text), or under the pointer after a click.
    void HandleSetFocus(TMessage& Message) override;

private:
    std::unique_ptr<grid::TEditorWrapperHost> FGridHost;
    bool FWorkMode = true;
};

// The edit with a button: the button (or F4) asks OnEllipsClick for the
// text; with StopEditAfterClick the edit then ends.
// Its numeric and float kinds take the characters the normal editor's
// kinds do; Left and Right at the text's ends walk with CursorWalkEditor;
// typing completes from the grid's LookupItems; a paste writes the cell at once.
class TGridEditBtn final : public grid::TGridWrapper<TSarnEditBtn> {
    VISTRA_CLASS(TGridEditBtn, TSarnEditBtn)
    explicit TGridEditBtn(TComponent* AOwner);
    ~TGridEditBtn() override;

    bool StopEditAfterClick() const noexcept { return FStopEditAfterClick; }
    void SetStopEditAfterClick(bool Value) noexcept { FStopEditAfterClick = Value; }
    void ButtonClick();
    void CompleteFromLookup();

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void HandleKeyUp(unsigned short& Key, TShiftState Shift) override;
    void Dispatch(TMessage& Message) override;
    void WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) override;
    // A double click in the field is the cell's: OnDblClickCell.
    void HandleLButtonDblClk(TMessage& Message);

private:
    void HandlePaste();
    std::unique_ptr<grid::TEditorWrapperHost> FGridHost;
    bool FStopEditAfterClick = false;
    bool WorkMode = true;
    int FSelKeyDown = 0;
};

class TGridUnitEditBtn final : public grid::TGridWrapper<TSarnUnitEditBtn> {
    VISTRA_CLASS(TGridUnitEditBtn, TSarnUnitEditBtn)
    explicit TGridUnitEditBtn(TComponent* AOwner);
    ~TGridUnitEditBtn() override;
    void ButtonClick();

protected:
    void KeyPress(char32_t& Key) override;

private:
    std::unique_ptr<grid::TEditorWrapperHost> FGridHost;
};

class TGridDatePicker final : public grid::TGridWrapper<grid::TGridDatePickerBase> {
    VISTRA_CLASS(TGridDatePicker, grid::TGridDatePickerBase)
public:
    explicit TGridDatePicker(TComponent* AOwner);
    ~TGridDatePicker() override;
    void DetachGrid() noexcept;

protected:
    // The grid sees every character after the picker took it.
    void KeyPress(char32_t& Key) override;
    // A date whose typed field was refused is not written to the cell.
    void KeyDown(unsigned short& Key, TShiftState Shift) override;

private:
    std::unique_ptr<grid::TEditorWrapperHost> FGridHost;
};

class TGridCheckBox final : public grid::TGridWrapper<TCheckBox> {
    VISTRA_CLASS(TGridCheckBox, TCheckBox)
    using TGridWrapper::TGridWrapper;
};

class TGridButton final : public grid::TGridWrapper<TButton> {
    VISTRA_CLASS(TGridButton, TButton)
    using TGridWrapper::TGridWrapper;
};
