// The strip buttons: their shared appearance, their face by state, the click
// on release and the popup closed by a decisive modal result.
#include "controls/dropdown/DropDownButtons.h"

#include <algorithm>

#include "controls/dropdown/QuillDropDown.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"

namespace controls {

TQuillButtonAppearance::TQuillButtonAppearance()
    : ColorChecked(AdjustColorTone(TColor(0xF5F0E1), -10, -10, 0)),
      ColorCheckedTo(AdjustColorTone(TColor(0xF9D2B2), -10, -10, 0)), FFont(std::make_unique<TFont>())
{
    FFont->SetName("Tahoma");
}

// Copies member by member, so a colour added to the class has to be added here too.
void TQuillButtonAppearance::Assign(const TQuillButtonAppearance& Source)
{
    BorderColor = Source.BorderColor;
    BorderColorHot = Source.BorderColorHot;
    BorderColorDown = Source.BorderColorDown;
    BorderColorDisabled = Source.BorderColorDisabled;
    BorderColorChecked = Source.BorderColorChecked;
    Color = Source.Color;
    ColorTo = Source.ColorTo;
    ColorHot = Source.ColorHot;
    ColorHotTo = Source.ColorHotTo;
    ColorDown = Source.ColorDown;
    ColorDownTo = Source.ColorDownTo;
    ColorDisabled = Source.ColorDisabled;
    ColorDisabledTo = Source.ColorDisabledTo;
    ColorChecked = Source.ColorChecked;
    ColorCheckedTo = Source.ColorCheckedTo;
    Gradient = Source.Gradient;
    // Each appearance owns its font through a unique_ptr, so the font's content is copied and not
    // the pointer.
    FFont->Assign(Source.FFont.get());
}

// The timer has no owner component because the unique_ptr deletes it. It stays off until the mouse
// enters the button.
TQuillButton::TQuillButton(TComponent* AOwner, const TQuillButtonAppearance& Appearance)
    : TCustomControl(AOwner), FAppearance(Appearance), FUnHotTimer(std::make_unique<TTimer>(nullptr))
{
    SetBounds(0, 0, 23, 22);
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(1);
    FUnHotTimer->OnTimer = [this](TObject*) { UnHotTick(); };
}

// Defined here, where TTimer is a complete type, as the unique_ptr needs for deleting it.
TQuillButton::~TQuillButton() = default;

void TQuillButton::SetStyle(TQuillButtonStyle Value)
{
    FStyle = Value;
    Invalidate();
}

// Zero means ungrouped, and negative values are turned into it.
void TQuillButton::SetGroupIndex(int Value)
{
    FGroupIndex = std::max(0, Value);
    Invalidate();
}

// Buttons with the same group index under the same parent share this setting. It is written
// straight into their fields, so the change does not travel back and forth between them.
void TQuillButton::SetAllowAllUp(bool Value)
{
    FAllowAllUp = Value;
    if (FGroupIndex == 0 || !Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TQuillButton*>(Parent()->Controls(i)); b && b != this && b->FGroupIndex == FGroupIndex)
            b->FAllowAllUp = Value;
}

void TQuillButton::SetDown(bool Value)
{
    // An ungrouped push button never stays down; a group keeps one down unless all may be up.
    if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
    if (Value == FDown) return;
    // In a group that must keep one button down, the pressed one cannot be released directly. It
    // comes up only when another goes down, through GroupButtonDown.
    if (FDown && !Value && FGroupIndex != 0 && !FAllowAllUp) return;
    FDown = Value;
    FState = Value ? (FGroupIndex != 0 ? absExclusive : absDown) : absUp;
    if (Value && FGroupIndex != 0 && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TQuillButton*>(Parent()->Controls(i)); b && b != this && b->FGroupIndex == FGroupIndex)
                b->GroupButtonDown(*this);
    Invalidate();
}

// Called by SetDown of the button that has just gone down. FDown is cleared directly because
// SetDown(false) would refuse to release it when the group may not be all up.
void TQuillButton::GroupButtonDown(TQuillButton& Presser)
{
    FAllowAllUp = Presser.FAllowAllUp;
    if (!FDown) return;
    FDown = false;
    FState = absUp;
    Invalidate();
}

// Brings FState in line with Enabled and FDown. Disabling also drops a mouse press in progress,
// and enabling restores the down look only for a grouped button.
void TQuillButton::NormaliseState()
{
    if (!Enabled()) {
        FState = absDisabled;
        FPressed = false;
    } else if (FState == absDisabled) {
        FState = FDown && FGroupIndex != 0 ? absExclusive : absUp;
    }
    if (FStyle == tasCheck && FDown) FState = absDown;
}

// Ends the hot look when the cursor is found outside, even if no leave message has done so. While
// the cursor is inside, the timer keeps running and asks again.
void TQuillButton::UnHotTick()
{
    if (!HandleAllocated() || !Showing()) return;
    const TPoint p = ScreenToClient(Mouse ? Mouse->CursorPos() : TPoint{-1, -1});
    if (ClientRect().Contains(p)) return;
    FUnHotTimer->SetEnabled(false);
    FHot = false;
    Invalidate();
}

// The flag is up only during this call and tells Click to leave out the click event.
void TQuillButton::KeyClick()
{
    FInternalClick = true;
    Click();
    FInternalClick = false;
}

void TQuillButton::Dispatch(TMessage& Message)
{
    // Reports the background as erased, because Paint fills the whole client area itself. Erasing
    // it first would make the button flicker.
    if (Message.Msg == WM_ERASEBKGND) {
        Message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(Message);
}

void TQuillButton::HandleGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTCHARS; }

// Return and Space only show the pressed face here; the click waits for HandleKeyUp. Setting Key
// to 0 marks the key as used.
void TQuillButton::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if ((Key != VK_RETURN && Key != VK_SPACE) || !Enabled()) return;
    FKeyPressed = true;
    Invalidate();
    Key = 0;
}

void TQuillButton::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::HandleKeyUp(Key, Shift);
    // Without a key press begun on this button the release is ignored, so a key that went down in
    // another control does not click here.
    if ((Key != VK_RETURN && Key != VK_SPACE) || !FKeyPressed) return;
    // Reset before KeyClick, since the click may hide the drop-down the button belongs to.
    FKeyPressed = false;
    Invalidate();
    Key = 0;
    KeyClick();
}

void TQuillButton::HandleDialogChar(TMessage& Message)
{
    if (Enabled() && Showing() && IsAccel(static_cast<char32_t>(Message.WParam), Caption())) {
        KeyClick();
        Message.Result = 1;
        return;
    }
    TCustomControl::HandleDialogChar(Message);
}

void TQuillButton::HandleSetFocus(TMessage& Message)
{
    TCustomControl::HandleSetFocus(Message);
    Invalidate();
}

void TQuillButton::HandleKillFocus(TMessage& Message)
{
    TCustomControl::HandleKillFocus(Message);
    // Losing the focus cancels a key press in progress, so its release no longer clicks.
    FKeyPressed = false;
    Invalidate();
}

void TQuillButton::HandleEnabledChanged(TMessage& Message)
{
    TCustomControl::HandleEnabledChanged(Message);
    NormaliseState();
    Invalidate();
}

void TQuillButton::SetImages(const TImageList* Images, int ImageIndex)
{
    FImages = Images;
    FImageIndex = ImageIndex;
    Invalidate();
}

// Click hands the result to the parent form and also closes DropDown by it. A null DropDown leaves
// only the form to be told.
void TQuillButton::SetModalResult(TModalResult Value, TQuillCustomDropDown* DropDown)
{
    FModalResult = Value;
    FDropDown = DropDown;
}

void TQuillButton::Click()
{
    if (TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
    if (FDropDown) {
        // Accepting results call HideDropDown with false and refusing ones with true. With any
        // other value the popup stays open.
        switch (FModalResult) {
        case mrOk:
        case mrYes:
        case mrAll:
        case mrYesToAll: FDropDown->HideDropDown(false); break;
        case mrCancel:
        case mrAbort:
        case mrIgnore:
        case mrNo:
        case mrNoToAll: FDropDown->HideDropDown(true); break;
        default: break;
        }
    }
    // A click by the keyboard closes by the modal result but raises no click event.
    if (!FInternalClick) TCustomControl::Click();
}

void TQuillButton::Paint()
{
    TCanvas& c = *Canvas();
    const TQuillButtonAppearance& a = FAppearance;
    // The enabled and down states may have changed since the last paint, so they are settled
    // before the face is chosen.
    NormaliseState();
    TColor color = a.Color, colorTo = a.ColorTo, border = a.BorderColor;
    // The first match wins: disabled, then pressed by mouse or key, then down, then hot or
    // focused. A mouse press dragged off the button loses the pressed face until the cursor
    // returns.
    if (!Enabled()) {
        color = a.ColorDisabled, colorTo = a.ColorDisabledTo, border = a.BorderColorDisabled;
    } else if ((FPressed && FPressedInside) || FKeyPressed) {
        color = a.ColorDown, colorTo = a.ColorDown, border = a.BorderColorDown;
    } else if (FDown) {
        color = a.ColorChecked, colorTo = a.ColorChecked, border = a.BorderColorChecked;
    } else if (FHot || Focused()) {
        color = a.ColorHot, colorTo = a.ColorHot, border = a.BorderColorHot;
    }
    DrawRectangle(c, ClientRect(), color, colorTo, a.Gradient, border, 1);
    c.Font()->Assign(&a.Font());
    // The font is assigned afresh on each paint, so the grey does not outlast the disabled state.
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    c.Brush()->SetStyle(bsClear);
    DrawImageAndText(c, ClientRect(), Caption(), FImageIndex, FImages, Enabled());
}

void TQuillButton::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    FPressed = FPressedInside = true;
    // With the mouse captured, moves and the release still arrive when the cursor has left the
    // button, and HandleMouseMove relies on that.
    SetMouseCapture(true);
    Invalidate();
}

void TQuillButton::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    if (!FPressed) return;
    const bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
    // Repaints only when the cursor crosses the edge, not on each move.
    if (inside == FPressedInside) return;
    FPressedInside = inside;
    Invalidate();
}

void TQuillButton::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != mbLeft || !FPressed) {
        TCustomControl::HandleMouseUp(Button, Shift, X, Y);
        return;
    }
    // The window layer has already clicked when the release was inside.
    FPressed = false;
    SetMouseCapture(false);
    // A release outside leaves the state as it was. In a group that may not be all up, clicking
    // the button that is down changes nothing, because SetDown refuses.
    if (FPressedInside && (FGroupIndex != 0 || FStyle == tasCheck)) SetDown(!FDown);
    if (FGroupIndex == 0) FHot = false;
    Invalidate();
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
}

void TQuillButton::HandleMouseEnter(TMessage& Message)
{
    TCustomControl::HandleMouseEnter(Message);
    FHot = true;
    // From here UnHotTick watches the cursor until it is outside or HandleMouseLeave stops the
    // timer.
    FUnHotTimer->SetEnabled(true);
    Invalidate();
}

void TQuillButton::HandleMouseLeave(TMessage& Message)
{
    TCustomControl::HandleMouseLeave(Message);
    FUnHotTimer->SetEnabled(false);
    FHot = false;
    Invalidate();
}

} // namespace controls
