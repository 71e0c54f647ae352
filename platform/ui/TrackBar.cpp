// TTrackBar: drawing, keys, wheel and dragging the thumb.
#include "platform/ui/ComCtrls.h"

#include <algorithm>

#include "platform/graphics/FrameDrawing.h"

namespace {
// Length runs along the channel and thickness across it, so a vertical bar swaps them.
constexpr int ThumbLength = 11;
constexpr int ThumbThickness = 20;
// Free space at each end of the channel; half a thumb (11 / 2 = 5) fits in it when the position is
// at an end.
constexpr int ChannelMargin = 8;
} // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    FColor = clBtnFace;
    SetBounds(0, 0, 150, 45);
}

// A maximum below the minimum is raised to it, which keeps the bounds valid for the clamp in
// SetPosition. Setting the old position again pulls it into the new range and raises OnChange if
// it had to move.
void TTrackBar::SetRange(int AMin, int AMax)
{
    FMin = AMin;
    FMax = std::max(AMin, AMax);
    SetPosition(FPosition);
    Invalidate();
}

// A minimum above the maximum takes the maximum along: 0..10 with a new minimum of 20 becomes
// 20..20. SetMax pulls the minimum down in the same way.
void TTrackBar::SetMin(int Value) { SetRange(Value, std::max(Value, FMax)); }

void TTrackBar::SetMax(int Value) { SetRange(std::min(FMin, Value), Value); }

// Keys, wheel and mouse all move the thumb through here, so they may pass values outside the
// range. OnChange is raised only when the clamped value differs from the current one.
void TTrackBar::SetPosition(int Value)
{
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
    Changed();
}

void TTrackBar::Changed()
{
    if (OnChange) OnChange(this);
}

void TTrackBar::SetFrequency(int Value)
{
    // Paint steps its tick loop by this value, so 0 would never end it.
    FFrequency = std::max(1, Value);
    Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    if (FOrientation == Value) return;
    FOrientation = Value;
    // Width and height change places, so the bar keeps its length when turned.
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value)
{
    FTickMarks = Value;
    Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value)
{
    FTickStyle = Value;
    Invalidate();
}

TRect TTrackBar::ChannelRect() const
{
    bool horizontal = FOrientation == trHorizontal;
    int length = (horizontal ? ClientWidth() : ClientHeight()) - 2 * ChannelMargin;
    // With ticks, the channel sits 4 pixels above or left of the middle: a client height of 45
    // gives 22 - 4 = 18.
    int middle = (horizontal ? ClientHeight() : ClientWidth()) / 2 - (FTickStyle == tsNone ? 0 : 4);
    if (horizontal) return Bounds(ChannelMargin, middle - 2, std::max(0, length), 4);
    return Bounds(middle - 2, ChannelMargin, 4, std::max(0, length));
}

TRect TTrackBar::ThumbRect() const
{
    TRect ch = ChannelRect();
    bool horizontal = FOrientation == trHorizontal;
    int span = FMax - FMin;
    int length = horizontal ? ch.Width() : ch.Height();
    // The product is taken in 64 bits so a wide range does not overflow. Position 3 of 0..10 on a
    // channel of 134 gives 402 / 10 = 40; an empty range leaves the thumb at the start.
    int offset = span > 0 ? static_cast<int>(static_cast<long long>(FPosition - FMin) * length / span) : 0;
    if (horizontal) {
        int cx = ch.Left + offset, cy = ch.Top + ch.Height() / 2;
        return Bounds(cx - ThumbLength / 2, cy - ThumbThickness / 2, ThumbLength, ThumbThickness);
    }
    int cy = ch.Top + offset, cx = ch.Left + ch.Width() / 2;
    return Bounds(cx - ThumbThickness / 2, cy - ThumbLength / 2, ThumbThickness, ThumbLength);
}

// The inverse of the scaling in ThumbRect. Adding half the length before dividing rounds: 40
// pixels along a channel of 134 with range 0..10 gives (400 + 67) / 134 = 3. Points past either
// end are clamped to the range.
int TTrackBar::PositionAt(TPoint P) const
{
    TRect ch = ChannelRect();
    bool horizontal = FOrientation == trHorizontal;
    int length = horizontal ? ch.Width() : ch.Height();
    // No room for a channel; going on would divide by zero.
    if (length <= 0) return FMin;
    int along = horizontal ? P.X - ch.Left : P.Y - ch.Top;
    long long span = FMax - FMin;
    // Round to the nearest position.
    long long pos = FMin + (static_cast<long long>(along) * span + length / 2) / length;
    return static_cast<int>(std::clamp<long long>(pos, FMin, FMax));
}

void TTrackBar::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    TRect ch = ChannelRect();
    DrawEdge(c.Handle(), ch, EDGE_SUNKEN, BF_RECT);
    bool horizontal = FOrientation == trHorizontal;
    if (FTickStyle == tsAuto && FMax > FMin) {
        c.Pen()->SetColor(clWindowText);
        TRect thumb = ThumbRect();
        // Ticks count from FMin, so FMax gets one only when the frequency divides the range: 0..10
        // by 3 marks 0, 3, 6 and 9. The 64-bit counter can step past FMax without overflowing.
        for (long long v = FMin; v <= FMax; v += FFrequency) {
            int length = horizontal ? ch.Width() : ch.Height();
            // Scaled as in ThumbRect, so a tick lines up with the thumb's centre at that position.
            int at = (horizontal ? ch.Left : ch.Top) + static_cast<int>((v - FMin) * length / (FMax - FMin));
            auto tick = [&](int from, int to) {
                if (horizontal) {
                    c.MoveTo(at, from);
                    c.LineTo(at, to);
                } else {
                    c.MoveTo(from, at);
                    c.LineTo(to, at);
                }
            };
            int below = horizontal ? thumb.Bottom + 2 : thumb.Right + 2;
            int above = horizontal ? thumb.Top - 2 : thumb.Left - 2;
            if (FTickMarks != tmTopLeft) tick(below, below + 3);
            if (FTickMarks != tmBottomRight) tick(above - 3, above);
        }
    }
    // Drawn after the channel, which it has to cover.
    TRect thumb = ThumbRect();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(thumb);
    DrawEdge(c.Handle(), thumb, EDGE_RAISED, BF_RECT);
    if (Focused()) {
        TRect focus = ClientRect();
        c.DrawFocusRect(focus);
    }
}

// Asks dialog navigation to leave the arrow keys to KeyDown instead of moving the focus.
void TTrackBar::HandleGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TTrackBar::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // Key is a reference, so the switch acts on whatever the base call leaves in it.
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_LEFT: case VK_UP: SetPosition(FPosition - FLineSize); break;
    case VK_RIGHT: case VK_DOWN: SetPosition(FPosition + FLineSize); break;
    case VK_PRIOR: SetPosition(FPosition - FPageSize); break;
    case VK_NEXT: SetPosition(FPosition + FPageSize); break;
    case VK_HOME: SetPosition(FMin); break;
    case VK_END: SetPosition(FMax); break;
    default: return;
    }
}

bool TTrackBar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    // When the base reports the wheel as handled, the position stays. Otherwise only the sign of
    // the delta counts: a positive one moves a line toward FMin.
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    SetPosition(FPosition + (WheelDelta > 0 ? -FLineSize : FLineSize));
    return true;
}

void TTrackBar::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        TRect thumb = ThumbRect();
        if (thumb.Contains({X, Y})) {
            FDragging = true;
            // The distance from the thumb's centre to the press, taken off again in
            // HandleMouseMove so the thumb does not jump when a drag starts off centre.
            FDragOffset = FOrientation == trHorizontal ? X - (thumb.Left + thumb.Width() / 2)
                                                       : Y - (thumb.Top + thumb.Height() / 2);
        } else {
            // A press beside the thumb moves it a page toward the press.
            int target = PositionAt({X, Y});
            // The page step stops at the press: from 50 with a page of 10, a press at 45 moves to
            // 45 and one at 10 moves to 40.
            SetPosition(target < FPosition ? std::max(target, FPosition - FPageSize)
                                            : std::min(target, FPosition + FPageSize));
        }
    }
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}

void TTrackBar::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    if (FDragging) {
        if (FOrientation == trHorizontal) X -= FDragOffset;
        else Y -= FDragOffset;
        SetPosition(PositionAt({X, Y}));
    }
    TCustomControl::HandleMouseMove(Shift, X, Y);
}

void TTrackBar::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) FDragging = false;
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
}
