// The grid's check box: state changes, mouse and keys, and its drawing.
#include "grid/buttons/QuillCheckBox.h"

#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/TextOutput.h"
#include "platform/ui/MessageQueue.h"

namespace {

// Keeps a three-valued state, draws box and caption from it, and turns the left button, Space and
// the accelerator into Toggle. Toggle goes through SetChecked to SetState, which stores the state
// and marks the box for repainting. Releasing the mouse or Space also calls Click, after the state
// has changed, while the accelerator only toggles. FMouseDown records that a press began on this
// control, and FFocused, set on enter and cleared on exit, decides whether Paint draws the focus
// rectangle.
constexpr int kBoxStripWidth = 20;
constexpr int kBoxCorner = 16;
constexpr int kBoxSize = 13;

} // namespace

TQuillCheckBox::TQuillCheckBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 98, 20);
    SetParentColor(true);
    // Clicks come from Toggle's callers, not from the framework's press and release.
    ControlStyle().Exclude(csClickEvents);
    SetCaption(ClassName());
}

void TQuillCheckBox::Toggle()
{
    // Read-only stops just the state change; the mouse and Space handlers still go on to call
    // Click.
    if (!FReadOnly) SetChecked(!Checked());
}

void TQuillCheckBox::SetChecked(bool Value)
{
    SetState(Value ? cbChecked : cbUnchecked);
    Invalidate();
}

void TQuillCheckBox::SetState(TCheckBoxState Value)
{
    if (Value == FState) return;
    FState = Value;
    // The caption does not depend on the state, so repainting the strip is enough. It spans the
    // full client height and so covers each vertical placement of the box.
    const TRect strip = BoxStrip();
    InvalidateRect(&strip, true);
}

void TQuillCheckBox::SetCaption(const std::string& Value)
{
    // Without a window only FCaption is stored; it is the copy that drawing and the accelerator
    // test use.
    if (HandleAllocated()) SetTextBuf(Value);
    FCaption = Value;
    Invalidate();
}

void TQuillCheckBox::SetButtonVertAlign(TTextLayout Value)
{
    if (Value == FBtnVAlign) return;
    FBtnVAlign = Value;
    Invalidate();
}

void TQuillCheckBox::SetAlignment(TLeftRight Value)
{
    if (TAlignment(Value) == TAlignment(FAlignment)) return;
    FAlignment = Value;
    Invalidate();
}

void TQuillCheckBox::SetEllipsis(bool Value)
{
    if (Value == FEllipsis) return;
    FEllipsis = Value;
    Invalidate();
}

void TQuillCheckBox::SetTransparent(bool Value)
{
    FTransparent = Value;
    Invalidate();
}

TRect TQuillCheckBox::BoxStrip() const
{
    const TRect client = ClientRect();
    if (FAlignment == taRightJustify) return {client.Right - kBoxStripWidth, client.Top, client.Right, client.Bottom};
    return {client.Left, client.Top, client.Left + kBoxStripWidth, client.Bottom};
}

void TQuillCheckBox::InvalidateBoxCorner()
{
    const TRect corner{0, 0, kBoxCorner, kBoxCorner};
    InvalidateRect(&corner, true);
}

TRect TQuillCheckBox::BoxRect() const
{
    const int height = ClientHeight();
    const int x = FAlignment == taRightJustify ? ClientWidth() - kBoxSize : 0;
    int y = 4;
    // For a client height of 20, centring gives y = 4 and a box from 4 to 17, while bottom
    // alignment gives y = 3, leaving four pixels below the box.
    if (FBtnVAlign == tlCenter) y = height / 2 - 6;
    else if (FBtnVAlign == tlBottom) y = height - 17;
    return {x, y, x + kBoxSize, y + kBoxSize};
}

TRect TQuillCheckBox::CaptionRect() const
{
    TRect r = ClientRect();
    if (FAlignment == taRightJustify) {
        r.Left = 0;
        r.Right -= 9;
    } else {
        // Together with the 6 added below, the text starts at 15, two pixels past the 13-pixel
        // box.
        r.Left += 9;
    }
    r.Top += 4;
    r.Left += 6;
    return r;
}

void TQuillCheckBox::Paint()
{
    TCanvas& c = *Canvas();
    // A caption set before the window existed reaches the window text here.
    if (GetText() != FCaption) SetTextBuf(FCaption);
    if (!FTransparent) {
        c.Brush()->SetColor(Color());
        c.FillRect(ClientRect());
    }
    TRect box = BoxRect();
    unsigned boxState = DFCS_BUTTONCHECK;
    // A grayed state shows as an inactive box without a tick, since the checked flag is added for
    // cbChecked alone; a disabled checked box gets both flags.
    if (!Enabled() || FState == cbGrayed) boxState |= DFCS_INACTIVE;
    if (FState == cbChecked) boxState |= DFCS_CHECKED;
    DrawFrameControl(c.Handle(), box, DFC_BUTTON, boxState);

    TRect text = CaptionRect();
    const unsigned format = DT_SINGLELINE | DT_LEFT | (FEllipsis ? DT_END_ELLIPSIS : 0u);
    // With a clear brush the text does not fill the background behind it.
    c.Brush()->SetStyle(bsClear);
    // Disabled text is drawn twice, first in white one pixel right and down, then in grey over it,
    // which gives an engraved look.
    if (!Enabled()) {
        TRect highlight = text;
        OffsetRect(highlight, 1, 1);
        c.Font()->SetColor(clWhite);
        DrawText(c.Handle(), FCaption, highlight, format);
        c.Font()->SetColor(0x808080);
    }
    DrawText(c.Handle(), FCaption, text, format);

    if (FFocused) {
        const TSize extent = c.TextExtent(FCaption);
        c.Brush()->SetStyle(bsSolid);
        c.DrawFocusRect({text.Left - 2, text.Top, text.Left - 2 + extent.cx + 1, text.Top + extent.cy + 1});
    }
}

void TQuillCheckBox::PaintNonClient(TCanvas& Canvas)
{
    if (!FTransparent) TCustomControl::PaintNonClient(Canvas);
}

void TQuillCheckBox::HandleEraseBkgnd(TMessage& Message)
{
    // A nonzero result reports the background as already erased, so nothing is painted over the
    // parent's pixels.
    if (FTransparent) Message.Result = 1;
    else TCustomControl::HandleEraseBkgnd(Message);
}

void TQuillCheckBox::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The release toggles only a focused control, so the focus has to be taken at the press.
    if (!Focused() && CanFocus()) SetFocus();
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // Capture brings in the moves and the release even when the pointer has left the control.
    SetMouseCapture(true);
    FMouseDown = true;
    FDown = true;
    InvalidateBoxCorner();
}

void TQuillCheckBox::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    if (MouseCapture()) FDown = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
}

void TQuillCheckBox::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        SetMouseCapture(false);
        FDown = false;
        const bool inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
        // A click needs a release inside, the focus still here, and a press that began on this
        // control. Moving off before releasing therefore cancels it.
        if (inside && Focused() && FMouseDown) {
            Toggle();
            Click();
        }
        FMouseDown = false;
    }
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    InvalidateBoxCorner();
}

void TQuillCheckBox::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        // Posted into the key pipeline at its start, so the form moves the focus as for a typed Tab.
        PostMessage(Handle(), CN_KEYDOWN, VK_TAB, 0);
    } else if (Key == VK_SPACE) {
        // Space only marks the press; the toggle waits for HandleKeyUp.
        FDown = true;
        InvalidateBoxCorner();
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TQuillCheckBox::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    if (Key != VK_SPACE) {
        TCustomControl::HandleKeyUp(Key, Shift);
        return;
    }
    // Cleared before Toggle and Click, so a click handler sees the box released and the new state
    // in place.
    FDown = false;
    Toggle();
    Click();
}

void TQuillCheckBox::HandleDialogChar(TMessage& Message)
{
    // A matching key is taken only if the control can have the focus; otherwise the inherited
    // handler gets the message. The focus moves here only for a tab stop, and Result 1 marks the
    // key as handled.
    if (IsAccel(static_cast<char32_t>(Message.WParam), FCaption) && CanFocus()) {
        Toggle();
        if (TabStop()) SetFocus();
        Message.Result = 1;
        return;
    }
    TCustomControl::HandleDialogChar(Message);
}

void TQuillCheckBox::HandleEnter(TMessage& Message)
{
    FFocused = true;
    Invalidate();
    TCustomControl::HandleEnter(Message);
}

void TQuillCheckBox::HandleExit(TMessage& Message)
{
    FFocused = false;
    Invalidate();
    TCustomControl::HandleExit(Message);
}

void TQuillCheckBox::HandleMouseEnter(TMessage& Message)
{
    FHot = true;
    InvalidateBoxCorner();
    TCustomControl::HandleMouseEnter(Message);
}

void TQuillCheckBox::HandleMouseLeave(TMessage& Message)
{
    FHot = false;
    InvalidateBoxCorner();
    TCustomControl::HandleMouseLeave(Message);
}

void TQuillCheckBox::HandleEnabledChanged(TMessage& Message)
{
    // The inherited handling runs first; the repaint is needed because both the box flags and the
    // caption colours depend on Enabled.
    TCustomControl::HandleEnabledChanged(Message);
    Invalidate();
}
