// TCustomDateTimePicker: the own frame (flat look, border colour), the
// drop-down button in custom colours, hover and focus tracking, and AutoTab.
#include <array>

#include "controls/QuillDateTimePicker.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/VirtualKeys.h"
#include "render/QuillStyleIF.h"
#include "render/ThemeBinders.h"

namespace {

// The frame of a themed picker.
constexpr TColor ThemedFrameColor = TColor(0xB99D7F);

} // namespace

// The button is two pixels wider than a system scroll bar. FIsThemed is read once here, while
// ThemedDrawing asks on each call whether a theme is active.
TCustomDateTimePicker::TCustomDateTimePicker(TComponent* AOwner)
    : TDateTimePicker(AOwner), FIsThemed(CommonControlsThemed()), FIsWinXP(IsWindowsXPOrNewer()),
      FButtonWidth(GetSystemMetrics(SM_CXVSCROLL) + 2)
{
    // With Ctl3D off, PaintNonClient draws the flat outline; a descendant that turns it on again
    // loses that outline.
    SetCtl3D(false);
}

void TCustomDateTimePicker::SetMetroStyle(bool Value)
{
    if (Value == FMetroStyle) return;
    FMetroStyle = Value;
    Invalidate();
}

void TCustomDateTimePicker::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    Invalidate();
}

void TCustomDateTimePicker::ApplyBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
}

bool TCustomDateTimePicker::MouseButtonDown() const { return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0; }

// ---- AutoTab

void TCustomDateTimePicker::KeyPress(char32_t& Key)
{
    // Key is tested before the inherited handler gets it, because that handler takes it by
    // reference and could change it.
    if (Key < U'0' || Key > U'9' || !FAutoTab) {
        TDateTimePicker::KeyPress(Key);
        return;
    }
    // The digit has to be taken first: AdvanceTimeField asks FieldCompleted, which looks at the
    // typing state this call leaves behind.
    TDateTimePicker::KeyPress(Key);
    // At once: keys typed quickly are already waiting, and each must find the field this digit leads to.
    AdvanceTimeField();
}

void TCustomDateTimePicker::AdvanceTimeField()
{
    // Only the time kind advances here; a descendant that wants the same for date fields overrides
    // this method.
    if (Kind() == dtkTime && FieldCompleted()) AdvanceAfterDigits();
}

// ---- Hover and focus

void TCustomDateTimePicker::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TDateTimePicker::HandleMouseMove(Shift, X, Y);
    // X counts from the client area but Width() from the window, so the left margin is added
    // first. With Width 200 and a button of 19, hover holds for x from 182 to 199.
    const int x = X + NonClientMargins().Left;
    const bool hover = Width() - FButtonWidth < x && x < Width();
    // Repaints only when the pointer crosses the button's edge, not on each move.
    if (hover == FButtonHover) return;
    FButtonHover = hover;
    Invalidate();
}

void TCustomDateTimePicker::HandleMouseEnter(TMessage& Message)
{
    TDateTimePicker::HandleMouseEnter(Message);
    if (!Enabled() || FMouseInControl) return;
    FMouseInControl = true;
    RedrawBorder();
}

void TCustomDateTimePicker::HandleMouseLeave(TMessage& Message)
{
    TDateTimePicker::HandleMouseLeave(Message);
    if (!Enabled() || !FMouseInControl) return;
    FMouseInControl = false;
    // The pointer can leave straight from the button with no further move inside the control, so
    // hover has to be cleared here too.
    FButtonHover = false;
    RedrawBorder();
}

void TCustomDateTimePicker::HandleEnter(TMessage& Message)
{
    TDateTimePicker::HandleEnter(Message);
    // ButtonEdgeHot reads this flag, so it is set before the repaint is asked for.
    FHasFocus = true;
    RedrawBorder();
}

void TCustomDateTimePicker::HandleExit(TMessage& Message)
{
    TDateTimePicker::HandleExit(Message);
    FHasFocus = false;
    RedrawBorder();
}

// ---- Painting

void TCustomDateTimePicker::PaintNonClient(TCanvas& Canvas)
{
    TDateTimePicker::PaintNonClient(Canvas);
    if (!Ctl3D()) {
        // bsNone with a parent takes the parent's colour, which makes the outline vanish into it.
        // Otherwise the theme's colour wins over FBorderColor, which shows in this outline only
        // when the controls are not themed.
        const TColor pen = FBorderStyle == bsNone && Parent() ? Parent()->Color() : FIsThemed ? ThemedFrameColor : FBorderColor;
        Canvas.Pen()->SetColor(pen);
        const int w = Width(), h = Height();
        // The first stroke starts at h, one below the last row, so the bottom left corner is
        // covered by it and does not hang on how the last stroke ends.
        const std::array<TPoint, 5> outline{TPoint{0, h}, TPoint{0, 0}, TPoint{w - 1, 0}, TPoint{w - 1, h - 1}, TPoint{0, h - 1}};
        Canvas.Polyline(outline);
    }
    // An enabled picker with no border colour gets no metro frame. MetroBorder is false in this
    // class whatever FMetroStyle says, since HasDefaultBorder returns true until a descendant
    // overrides it.
    const bool enabledPlain = Enabled() && FBorderColor == clNone;
    if (MetroBorder() && !enabledPlain) DrawMetroBorder(Canvas);
}

void TCustomDateTimePicker::DrawMetroBorder(TCanvas& Canvas)
{
    const TRect whole{0, 0, Width(), Height()};
    Canvas.Brush()->SetStyle(bsSolid);
    if (!Enabled() && FIsThemed) {
        Canvas.Brush()->SetColor(ThemedFrameColor);
        Canvas.FrameRect(whole);
        return;
    }
    if (FBorderColor != clNone) {
        Canvas.Brush()->SetColor(FBorderColor);
        Canvas.FrameRect(whole);
        return;
    }
    // No colour of its own: the frame melts into the parent, around the field.
    const TColor parent = Parent() ? Parent()->Color() : Color();
    // PaintNonClient's condition and the two returns above leave one case for this point: a
    // disabled picker, not themed, with FBorderColor at clNone.
    Canvas.Brush()->SetColor(parent);
    Canvas.FrameRect(whole);
    // The two inner frames stop short of the button. At 200 by 22 with a button of 19 they are {1,
    // 1, 180, 21} in the parent's colour and {2, 2, 179, 20} in the picker's own.
    Canvas.FrameRect({1, 1, Width() - 1 - FButtonWidth, Height() - 1});
    Canvas.Brush()->SetColor(Color());
    Canvas.FrameRect({2, 2, Width() - 2 - FButtonWidth, Height() - 2});
}

bool TCustomDateTimePicker::ThemedDrawing() const
{
    return FIsThemed && render::ControlsThemeBinder().ThemeActive();
}

void TCustomDateTimePicker::Paint()
{
    TDateTimePicker::Paint();
    // A time picker, or one without the metro border, keeps what the inherited Paint drew.
    if (!MetroBorder() || Kind() == dtkTime) return;
    TCanvas& c = *Canvas();
    // The platform's own button underneath is covered either way.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    const int right = ClientWidth();
    // The themed case clears a wider strip. For a client width of 200 and a button of 19 it starts
    // at 177, the other at 182.
    c.FillRect(ThemedDrawing() ? TRect{right - FButtonWidth - 4, 0, right, ClientHeight()}
                               : TRect{right - FButtonWidth + 1, 0, right, ClientHeight()});
    DrawButton(c);
    // The edge belongs to the classic button; over a coloured one it would cut
    // grey bands through the colour.
    if (ButtonColor == clNone && !(FIsWinXP && ThemedDrawing())) DrawButtonEdge(c);
}

int TCustomDateTimePicker::ThemeButtonState() const
{
    if (!Enabled()) return CBXS_DISABLED;
    const bool down = MouseButtonDown();
    // Pressed needs both a mouse button held and the calendar open. A held button alone, or an
    // open calendar alone, shows the normal state, and hot is left for plain hovering.
    if (down && DroppedDown()) return CBXS_PRESSED;
    if (down || !FButtonHover || DroppedDown()) return CBXS_NORMAL;
    return CBXS_HOT;
}

void TCustomDateTimePicker::DrawButton(TCanvas& Canvas)
{
    // For a client area of 200 by 20 and a button of 19 this gives {183, 0, 200, 20}, and {184, 1,
    // 199, 19} after the inflate.
    TRect r{ClientWidth() - FButtonWidth + 2, 0, ClientWidth(), ClientHeight()};
    InflateRect(r, -1, -1);
    if (ButtonColor != clNone) {
        DrawColouredButton(Canvas, r);
        return;
    }
    // When the theme part is not drawn, control falls through to the classic button below, so some
    // button appears either way.
    if (ThemedDrawing() &&
        render::ControlsThemeBinder().DrawPart(Handle(), "combobox", CP_DROPDOWNBUTTON, ThemeButtonState(),
                                               Canvas.Handle(), r))
        return;
    DrawFrameControl(Canvas.Handle(), r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
}

void TCustomDateTimePicker::DrawColouredButton(TCanvas& Canvas, const TRect& r)
{
    const bool down = FButtonHover && MouseButtonDown();
    const TColor face = down ? ButtonColorDown : FButtonHover ? ButtonColorHot : ButtonColor;
    TRect fill = r;
    // The face starts two pixels in, so a column of the background Paint filled stays visible
    // between the border line at r.Left and the face.
    fill.Left += 2;
    Canvas.Brush()->SetColor(face);
    Canvas.Pen()->SetColor(face);
    Canvas.FillRect(fill);
    Canvas.Pen()->SetColor(ButtonBorderColor);
    Canvas.MoveTo(r.Left, r.Top);
    Canvas.LineTo(r.Left, r.Bottom);
    const TColor arrow = MouseButtonDown() ? ButtonTextColorDown : ButtonTextColor;
    Canvas.Brush()->SetColor(arrow);
    Canvas.Pen()->SetColor(arrow);
    // The arrow has a fixed size and hangs on the top left corner; it is neither centred nor
    // scaled. For r at (184, 1) its points are (189, 8), (195, 8) and (192, 11).
    const std::array<TPoint, 3> triangle{TPoint{r.Left + 5, r.Top + 7}, TPoint{r.Left + 11, r.Top + 7},
                                         TPoint{r.Left + 8, r.Top + 10}};
    Canvas.Polygon(triangle);
}

bool TCustomDateTimePicker::ButtonEdgeHot() const
{
    // In the designer the edge does not depend on pointer or focus: an enabled picker shows it
    // raised.
    if (ComponentState().Contains(csDesigning)) return Enabled();
    return FMouseInControl || FHasFocus;
}

// The ring around the button: raised while the pointer is in the control or it
// has the focus (flat while the calendar is open), the button face otherwise.
// The frame's rectangles are in window coordinates; the canvas is the client's.
void TCustomDateTimePicker::DrawButtonEdge(TCanvas& Canvas)
{
    const TRect m = NonClientMargins();
    const int cw = ClientWidth();
    TRect button{cw - FButtonWidth - 2, 0, Width(), Height()};
    InflateRect(button, -2, -2);
    // Moves the rectangle from window to client coordinates, which the canvas uses; inner has the
    // margins taken off as it is built.
    OffsetRect(button, -m.Left, -m.Top);
    const TRect inner{cw - FButtonWidth + 4 - m.Left, 4 - m.Top, cw - 4 - m.Left, ClientHeight() - 4 - m.Top};
    const int saved = SaveDC(Canvas.Handle());
    // Cutting the inner rectangle out of the clip region leaves only a ring to paint, so the
    // button drawn before stays intact. The clip must not outlast this method, hence the SaveDC
    // and RestoreDC pair around it.
    ExcludeClipRect(Canvas.Handle(), inner.Left, inner.Top, inner.Right, inner.Bottom);
    if (ButtonEdgeHot()) {
        TRect edge = button;
        DrawEdge(Canvas.Handle(), edge, EDGE_RAISED, BF_RECT | (DroppedDown() ? BF_FLAT : 0));
    } else {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FillRect({button.Left, button.Top + 1, button.Right - 1, button.Bottom - 1});
    }
    RestoreDC(Canvas.Handle(), saved);
    // The handle is back to the brush of before; the canvas chooses its own again.
    Canvas.Refresh();
}
