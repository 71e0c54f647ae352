// The spin edit's pair of up and down buttons, each repeating its click while held.
#pragma once

#include <memory>

#include "grid/editcontrols/ButtonColorSet.h"
#include "platform/classes/Sets.h"
#include "platform/ui/Buttons.h"

// Declares a two-button control together with the repeating button it is built from. The pair
// creates both buttons, gives them their direction and leave to repeat, and listens to their
// events; callers can work through the pair's own properties, many of which pass straight to one
// button. Each button keeps its own timer and state flags, while the pair remembers which button
// the space bar should click.
class TTimer;

enum TSpinDirection { spVertical, spHorizontal };
// The values index the table of themed parts in TQuillTimerSpeedButton::Paint, so a new or moved
// value needs the same change there.
enum TButtonDirection { bdLeft, bdRight, bdUp, bdDown };
enum TTimerButtonState { tbFocusRect, tbAllowTimer };
using TTimerButtonStates = TSet<TTimerButtonState, 2>;

// A speed button that clicks again 400 ms after it is pressed and then every
// 100 ms while it stays down.
class TQuillTimerSpeedButton : public TSpeedButton {
    VISTRA_CLASS(TQuillTimerSpeedButton, TSpeedButton)

    explicit TQuillTimerSpeedButton(TComponent* AOwner);
    ~TQuillTimerSpeedButton() override;

    // Gives direct access to the flags, and a change made through it does not repaint; the pair
    // calls Invalidate itself after changing tbFocusRect.
    TTimerButtonStates& TimeBtnState() noexcept { return FState; }
    TButtonDirection ButtonDirection() const noexcept { return FDirection; }
    void SetButtonDirection(TButtonDirection Value);
    bool IsWinXP() const noexcept { return FIsWinXP; }
    void SetIsWinXP(bool Value) { FIsWinXP = Value; }
    bool MouseOver() const noexcept { return FMouseOver; }

protected:
    void Paint() override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseEnter(TMessage& Message) override;
    void HandleMouseLeave(TMessage& Message) override;

private:
    void TimerExpired();
    void StopTimer();

    TTimerButtonStates FState;
    TButtonDirection FDirection = bdUp;
    bool FIsWinXP = false, FMouseOver = false;
    // Null until the first press with tbAllowTimer set; the button owns the timer from then on.
    TTimer* FRepeatTimer = nullptr;
};

// Joins two repeating buttons into one control that can hold the focus and take keys. The buttons
// are its children and find the colours by casting their parent to this class, so a button placed
// elsewhere paints without them.
class TSarnSpinButton : public TWinControl, public grid::TButtonColorProperties {
    VISTRA_CLASS(TSarnSpinButton, TWinControl)

    explicit TSarnSpinButton(TComponent* AOwner);
    ~TSarnSpinButton() override;

    // Must not be called once the button has been removed, since the pointer is then null.
    TQuillTimerSpeedButton& UpButton() const noexcept { return *FUpButton; }
    TQuillTimerSpeedButton& DownButton() const noexcept { return *FDownButton; }
    TSpinDirection Direction() const noexcept { return FDirection; }
    void SetDirection(TSpinDirection Value);
    // The buttons' pictures (small arrows unless given) and how many images each holds.
    TBitmap& UpGlyph() const noexcept { return FUpButton->Glyph(); }
    void SetUpGlyph(const TBitmap& Value) { FUpButton->SetGlyph(Value); }
    TBitmap& DownGlyph() const noexcept { return FDownButton->Glyph(); }
    void SetDownGlyph(const TBitmap& Value) { FDownButton->SetGlyph(Value); }
    int UpNumGlyphs() const noexcept { return FUpButton->NumGlyphs(); }
    void SetUpNumGlyphs(int Value) { FUpButton->SetNumGlyphs(Value); }
    int DownNumGlyphs() const noexcept { return FDownButton->NumGlyphs(); }
    void SetDownNumGlyphs(int Value) { FDownButton->SetNumGlyphs(Value); }
    TWinControl* FocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    void SetIsWinXP(bool Value);

    // The buttons paint in the face colours of ButtonColors() when one is set;
    // the text colours are kept for the editors that read them back.

    TNotifyEvent OnUpClick;
    // Fires for clicks, timer repeats and keys alike, and may be left empty. In a horizontal pair
    // it belongs to the left arrow.
    TNotifyEvent OnDownClick;

protected:
    void BoundsChanged() override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;
    void HandleGetDlgCode(TMessage& Message) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleSetFocus(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void ButtonColorChanged(grid::TButtonColorPart Part) override;

private:
    TQuillTimerSpeedButton* CreateButton(TButtonDirection Direction);
    void LayoutButtons();
    void ButtonPressed(TQuillTimerSpeedButton& Button);
    void ButtonClicked(TQuillTimerSpeedButton& Button);
    void SetFocusedButton(TQuillTimerSpeedButton* Button);

    // Created with the pair as owner and parent, and cleared in HandleNotification if removed
    // earlier.
    TQuillTimerSpeedButton* FUpButton;
    TQuillTimerSpeedButton* FDownButton;
    // Points to one of the two buttons above, at first the up button. It keeps its value when the
    // focus leaves, so a returning focus marks the same button.
    TQuillTimerSpeedButton* FFocusedButton;
    TSpinDirection FDirection = spVertical;
    // Not owned, and may be null; HandleNotification clears it when that control is removed.
    TWinControl* FFocusControl = nullptr;
};
