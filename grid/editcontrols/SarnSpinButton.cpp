// The spin buttons: auto-repeat, the pair's layout, focus mark and keys, and
// the faces in button colours, as scroll arrows or with arrow glyphs.
#include "grid/editcontrols/SarnSpinButton.h"

#include <array>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Timer.h"
#include "render/ThemeBinders.h"

namespace {

// Turns mouse presses, held buttons and keys into up and down clicks of a pair of buttons. A press
// marks its button as the focused one, may move the focus, and starts a timer whose ticks call
// Click again until the release. The up and down keys and the space bar call the same Click, so
// all these ways end in ButtonClicked and the pair's two events. The pair gives each button its
// direction, which decides what Paint draws, and places the buttons anew when its size or
// direction changes.
constexpr unsigned FirstRepeatDelay = 400;
constexpr unsigned RepeatInterval = 100;
constexpr int VerticalWidth = 15;
constexpr int HorizontalWidth = 20;

// A small black arrow on a background that glyph drawing leaves out.
void DrawArrowGlyph(TBitmap& Glyph, bool Up)
{
    Glyph.SetSize(9, 6);
    TCanvas& c = *Glyph.Canvas();
    c.Brush()->SetColor(clOlive);
    c.FillRect({0, 0, 9, 6});
    c.Brush()->SetColor(clBlack);
    for (int row = 0; row < 4; ++row) {
        // For the up arrow half runs 0, 1, 2, 3, which gives rows 1, 3, 5 and 7 pixels wide around
        // column 4; the down arrow has the same rows in reverse.
        const int half = Up ? row : 3 - row;
        c.FillRect({4 - half, row + 1, 5 + half, row + 2});
    }
}

} // namespace

// ---- TQuillTimerSpeedButton

TQuillTimerSpeedButton::TQuillTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TQuillTimerSpeedButton::~TQuillTimerSpeedButton() = default;

void TQuillTimerSpeedButton::SetButtonDirection(TButtonDirection Value)
{
    FDirection = Value;
    Invalidate();
}

void TQuillTimerSpeedButton::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::HandleMouseDown(Button, Shift, X, Y);
    if (Parent()) Parent()->Invalidate();
    if (!FState.Contains(tbAllowTimer)) return;
    // The timer is made on the first press that may repeat and then reused. The button is its
    // owner, so the destructor has nothing to free by hand.
    if (!FRepeatTimer) {
        FRepeatTimer = new TTimer(this);
        FRepeatTimer->OnTimer = [this](TObject*) { TimerExpired(); };
    }
    // Set again on each press, because TimerExpired leaves the shorter interval behind after an
    // earlier hold.
    FRepeatTimer->SetInterval(FirstRepeatDelay);
    FRepeatTimer->SetEnabled(true);
}

void TQuillTimerSpeedButton::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Stopped before the base class handles the release, so that no repeat can fire during that
    // handling.
    StopTimer();
    TSpeedButton::HandleMouseUp(Button, Shift, X, Y);
    if (Parent()) Parent()->Invalidate();
}

void TQuillTimerSpeedButton::StopTimer()
{
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

void TQuillTimerSpeedButton::TimerExpired()
{
    FRepeatTimer->SetInterval(RepeatInterval);
    // A tick clicks only while the button shows pressed and holds the mouse capture. The timer
    // keeps running through skipped ticks, so repeating can resume without a new press.
    if (!Pressing() || !MouseCapture()) return;
    // If a click handler throws, the timer is switched off as the exception passes through;
    // otherwise the next tick would call the failing handler again.
    const rtl::ScopeFail stop([this] { StopTimer(); });
    Click();
}

void TQuillTimerSpeedButton::HandleMouseEnter(TMessage& Message)
{
    FMouseOver = true;
    Invalidate();
    TSpeedButton::HandleMouseEnter(Message);
}

void TQuillTimerSpeedButton::HandleMouseLeave(TMessage& Message)
{
    FMouseOver = false;
    Invalidate();
    TSpeedButton::HandleMouseLeave(Message);
}

void TQuillTimerSpeedButton::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    const bool pressed = Pressing() || Down();
    auto* owner = dynamic_cast<const TSarnSpinButton*>(Parent());
    if (owner && owner->ButtonColors().Custom()) {
        c.Brush()->SetColor(owner->ButtonColors().FaceFor(pressed, FMouseOver));
        // The pen takes the face colour, so the rectangle shows no outline.
        c.Pen()->SetColor(c.Brush()->Color());
        c.Rectangle(r);
        const int L = r.Left, T = r.Top;
        // The arrow lies at fixed offsets from the top left corner, whatever the button's size.
        // With r at the origin, bdUp gives the points (4, 4), (8, 4) and (6, 2).
        std::array<TPoint, 3> arrow;
        switch (FDirection) {
        case bdLeft: arrow = {{{L + 5, T + 5}, {L + 3, T + 7}, {L + 5, T + 9}}}; break;
        case bdRight: arrow = {{{L + 3, T + 5}, {L + 5, T + 7}, {L + 3, T + 9}}}; break;
        case bdUp: arrow = {{{L + 4, T + 4}, {L + 8, T + 4}, {L + 6, T + 2}}}; break;
        case bdDown: arrow = {{{L + 4, T + 2}, {L + 8, T + 2}, {L + 6, T + 4}}}; break;
        }
        c.Brush()->SetColor(clBlack);
        c.Pen()->SetColor(clBlack);
        c.Polygon(arrow);
        return;
    }
    if (FIsWinXP) {
        // Indexed by FDirection, so the entries must keep the order of TButtonDirection: bdLeft is
        // 0 and picks SPNP_DOWNHORZ.
        static constexpr int parts[] = {SPNP_DOWNHORZ, SPNP_UPHORZ, SPNP_UP, SPNP_DOWN};
        const int state = pressed ? 3 : FMouseOver ? 2 : 1;
        const HWND window = Parent() ? Parent()->Handle() : 0;
        // A false result falls through to the unthemed faces below.
        if (render::ControlsThemeBinder().DrawPart(window, "spin", parts[FDirection], state, c.Handle(), r)) return;
    }
    if (FDirection == bdLeft || FDirection == bdRight) {
        DrawFrameControl(c.Handle(), r, DFC_SCROLL,
            (FDirection == bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) | (pressed ? DFCS_PUSHED : 0) |
                (Flat() ? DFCS_FLAT : 0));
        return;
    }
    // Up and down buttons carry an arrow glyph, so the base class can draw them whole.
    TSpeedButton::Paint();
}

// ---- TSarnSpinButton

TSarnSpinButton::TSarnSpinButton(TComponent* AOwner) : TWinControl(AOwner)
{
    FUpButton = CreateButton(bdUp);
    FDownButton = CreateButton(bdDown);
    DrawArrowGlyph(FUpButton->Glyph(), true);
    DrawArrowGlyph(FDownButton->Glyph(), false);
    // Gives the space bar a target before either button has been pressed.
    FFocusedButton = FUpButton;
    SetBounds(0, 0, VerticalWidth, 25);
}

TSarnSpinButton::~TSarnSpinButton() = default;

TQuillTimerSpeedButton* TSarnSpinButton::CreateButton(TButtonDirection Direction)
{
    auto* button = new TQuillTimerSpeedButton(this);
    button->SetParent(this);
    button->SetButtonDirection(Direction);
    button->TimeBtnState().Include(tbAllowTimer);
    // Only a left press moves the focus. Clicks arrive separately through OnClick, so a repeated
    // click does not run ButtonPressed again.
    button->OnMouseDown = [this, button](TObject*, TMouseButton b, TShiftState, int, int) {
        if (b == mbLeft) ButtonPressed(*button);
    };
    button->OnClick = [this, button](TObject*) { ButtonClicked(*button); };
    return button;
}

void TSarnSpinButton::SetFocusControl(TWinControl* Value)
{
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TSarnSpinButton::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    if (AComponent == FUpButton) FUpButton = nullptr;
    if (AComponent == FDownButton) FDownButton = nullptr;
}

void TSarnSpinButton::SetIsWinXP(bool Value)
{
    FUpButton->SetIsWinXP(Value);
    FDownButton->SetIsWinXP(Value);
}

void TSarnSpinButton::ButtonColorChanged(grid::TButtonColorPart Part)
{
    if (Part != grid::TButtonColorPart::Face) return;
    FUpButton->Invalidate();
    FDownButton->Invalidate();
}

void TSarnSpinButton::SetDirection(TSpinDirection Value)
{
    if (Value == FDirection) return;
    FDirection = Value;
    const bool horizontal = Value == spHorizontal;
    // In a horizontal pair the right arrow counts as up and the left arrow as down; the events
    // keep their meaning.
    FUpButton->SetButtonDirection(horizontal ? bdRight : bdUp);
    FDownButton->SetButtonDirection(horizontal ? bdLeft : bdDown);
    if (HandleAllocated()) RecreateWnd();
    SetWidth(horizontal ? HorizontalWidth : VerticalWidth);
    // Called directly as well, so the buttons are placed for the new direction even when the width
    // was already right.
    LayoutButtons();
}

void TSarnSpinButton::BoundsChanged()
{
    TWinControl::BoundsChanged();
    LayoutButtons();
}

void TSarnSpinButton::LayoutButtons()
{
    // HandleNotification clears these pointers when a button is removed, and a later resize must
    // not reach it.
    if (!FUpButton || !FDownButton) return;
    const int w = Width(), h = Height();
    if (FDirection == spVertical) {
        if (w < VerticalWidth) {
            // The new width comes back through BoundsChanged, and that nested call places the
            // buttons, so this one returns.
            SetWidth(VerticalWidth);
            return;
        }
        // The halves overlap by one pixel, so a single line parts them.
        FUpButton->SetBounds(0, 0, w, h / 2);
        // With h = 25 the upper button covers rows 0 to 11 and the lower one starts at row 11 with
        // height 14, ending at 25.
        FDownButton->SetBounds(0, h / 2 - 1, w, h - h / 2 + 1);
    } else {
        if (w < HorizontalWidth) {
            SetWidth(HorizontalWidth);
            return;
        }
        // With w = 20 the down button covers columns 0 to 9 and the up button columns 11 to 19,
        // leaving column 10 free.
        FDownButton->SetBounds(0, 0, w / 2, h);
        FUpButton->SetBounds(w / 2 + 1, 0, w - w / 2 - 1, h);
    }
}

void TSarnSpinButton::ButtonPressed(TQuillTimerSpeedButton& Button)
{
    // Comes before the focus moves, so that HandleSetFocus puts the flag on the button just
    // pressed.
    SetFocusedButton(&Button);
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (TabStop() && CanFocus() && !Focused())
        SetFocus();
}

void TSarnSpinButton::ButtonClicked(TQuillTimerSpeedButton& Button)
{
    if (&Button == FUpButton) {
        if (OnUpClick) OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

void TSarnSpinButton::SetFocusedButton(TQuillTimerSpeedButton* Button)
{
    if (Button == FFocusedButton) return;
    const bool focused = Focused();
    FFocusedButton->TimeBtnState().Exclude(tbFocusRect);
    FFocusedButton->Invalidate();
    FFocusedButton = Button;
    // The flag is set only while the pair has the focus; without it, HandleSetFocus adds the flag
    // later.
    if (focused) FFocusedButton->TimeBtnState().Include(tbFocusRect);
    FFocusedButton->Invalidate();
}

// Without this answer a dialog would use the arrow keys to move between controls, and KeyDown
// would not see them.
void TSarnSpinButton::HandleGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TSarnSpinButton::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_SPACE: FFocusedButton->Click(); break;
    case VK_UP:
        // The mark moves before the click, so a following space bar repeats the same direction.
        // This holds in a horizontal pair too, where the up key clicks the right arrow.
        SetFocusedButton(FUpButton);
        FUpButton->Click();
        break;
    case VK_DOWN:
        SetFocusedButton(FDownButton);
        FDownButton->Click();
        break;
    default: break;
    }
}

void TSarnSpinButton::HandleSetFocus(TMessage& Message)
{
    TWinControl::HandleSetFocus(Message);
    FFocusedButton->TimeBtnState().Include(tbFocusRect);
    FFocusedButton->Invalidate();
}

void TSarnSpinButton::HandleKillFocus(TMessage& Message)
{
    TWinControl::HandleKillFocus(Message);
    FFocusedButton->TimeBtnState().Exclude(tbFocusRect);
    FFocusedButton->Invalidate();
}
