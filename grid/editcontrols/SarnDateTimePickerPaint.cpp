// Drawing the grid's date-time picker: its own drop-down button, the flat border and the frame.
#include "grid/editcontrols/SarnDateTimePicker.h"

#include <array>

#include "grid/util/QuillUtilPaint.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/WinControl.h"
#include "render/QuillStyleIF.h"

namespace {

// The frame colour of themed pickers, whatever colours were chosen.
constexpr TColor kThemedFrameColor = 0xB99D7F;

void Frame(TCanvas& C, const TRect& R, TColor Color)
{
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Color);
    C.FrameRect(R);
}

} // namespace

// In client coordinates. Adding 2 makes up for the two-pixel margin on the right: at Width 120 the
// client is 116 wide, and a button width of 19 gives a left edge of 99, which is window column
// 101, or 120 - 19.
TRect TSarnDateTimePicker::OwnButtonRect() const
{
    const TRect client = ClientRect();
    return {client.Right - FButtonWidth + 2, client.Top, client.Right, client.Bottom};
}

void TSarnDateTimePicker::Paint()
{
    // The base draws first, since the metro button is painted over its result.
    TDateTimePicker::Paint();
    const bool newerPlatform = render::OperatingSystem().KernelHasGetLocaleInfoEx;
    if (!(!Ctl3D() || MetroActive()) || !newerPlatform) return;
    // Time pickers and those in up-down mode keep what the base drew, as they have no drop-down
    // button to replace.
    if (!MetroActive() || Kind() == dtkTime || DateMode() == dmUpDown) return;
    TCanvas& c = *Canvas();
    if (FIsThemed) {
        // Our base draws its button over the whole client height, so the cover does too.
        const TRect client = ClientRect();
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Color());
        // ButtonRect() is the base's own button area, not OwnButtonRect(). The cover starts two
        // pixels further left and must be painted before PaintButton.
        c.FillRect({ButtonRect().Left - 2, client.Top, client.Right, client.Bottom});
    }
    PaintButton(c);
    if (!(FIsWinXP && UsesTheme())) PaintButtonRing(c);
}

// Custom colours come first, then the theme, then the classic control. The rectangle is shrunk by
// one pixel to leave room for the ring that PaintButtonRing may draw afterwards.
void TSarnDateTimePicker::PaintButton(TCanvas& C)
{
    TRect r = OwnButtonRect();
    InflateRect(r, -1, -1);
    const bool held = FMouseButtonDown;
    const grid::TButtonColorSet& colors = ButtonColors();
    if (colors.Custom()) {
        const TColor fill = colors.FaceFor(FButtonHover && held, FButtonHover);
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(fill);
        // The fill starts two pixels in, leaving the left column for the separator line. For an
        // own rectangle of {99, 0, 116, 20}, r is {100, 1, 115, 19}, the fill starts at column 102
        // and the line runs down column 100.
        C.FillRect({r.Left + 2, r.Top, r.Right, r.Bottom});
        if (colors.Border != clNone) {
            C.Pen()->SetColor(colors.Border);
            C.MoveTo(r.Left, r.Top);
            C.LineTo(r.Left, r.Bottom);
        }
        // An unset pressed colour falls back to the normal text colour.
        const TColor arrow = held && colors.TextDown != clNone ? colors.TextDown : colors.Text;
        const std::array<TPoint, 3> points{{{r.Left + 5, r.Top + 7}, {r.Left + 11, r.Top + 7}, {r.Left + 8, r.Top + 10}}};
        C.Brush()->SetColor(arrow);
        C.Pen()->SetColor(arrow);
        C.Polygon(points);
    } else if (UsesTheme()) {
        // Hot is what remains after the tests below: enabled, hovered, not held and the list
        // closed.
        int state = grid::kButtonHot;
        if (!Enabled()) state = grid::kButtonDisabled;
        else if (held && DroppedDown()) state = grid::kButtonDown;
        else if (held || !FButtonHover || DroppedDown()) state = grid::kButtonNormal;
        DrawComboButton(C, Handle(), r, grid::kButtonLookThemed, state, TColorTones{});
    } else {
        DrawFrameControl(C.Handle(), r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
    }
}

// The one-pixel ring between the button and the frame.
void TSarnDateTimePicker::PaintButtonRing(TCanvas& C)
{
    TRect ring = OwnButtonRect();
    if (Active()) {
        // BF_FLAT flattens the raised edge while the calendar is open.
        DrawEdge(C.Handle(), ring, BDR_RAISEDINNER, BF_RECT | (DroppedDown() ? BF_FLAT : 0u));
    } else {
        Frame(C, ring, clBtnFace);
    }
}

void TSarnDateTimePicker::PaintNonClient(TCanvas& Canvas)
{
    TDateTimePicker::PaintNonClient(Canvas);
    // The flat border goes before PaintFrame, whose outer frame covers the same outermost ring and
    // so has the last word.
    PaintFlatBorder(Canvas);
    if (!Enabled() && UsesTheme() && !FDisabledBorder) PaintFrame(Canvas);
    if ((FHasFocus && FFocusBorderColor != clNone) || FBorderColor != clNone) PaintFrame(Canvas);
}

void TSarnDateTimePicker::PaintFlatBorder(TCanvas& C)
{
    // FBorderColor must be set for this border to appear at all, yet it is the colour drawn only
    // for bsSingle without theming. bsNone uses the parent's colour and a themed picker the fixed
    // one.
    if (Ctl3D() || FBorderColor == clNone) return;
    const TColor parentColor = Parent() ? Parent()->Color() : Color();
    TColor outer = FBorderColor;
    if (FBorderStyle == bsNone) outer = parentColor;
    else if (FIsThemed) outer = kThemedFrameColor;
    Frame(C, {0, 0, Width(), Height()}, outer);
    C.Pen()->SetColor(parentColor);
    // Covers the left and top of the second ring in the parent's colour, going up column 1 and
    // then right along row 1.
    C.MoveTo(1, Height() - 2);
    C.LineTo(1, 1);
    C.LineTo(Width() - 1, 1);
}

void TSarnDateTimePicker::PaintFrame(TCanvas& C)
{
    if (!MetroActive() || (Enabled() && FBorderColor == clNone && FFocusBorderColor == clNone)) return;
    TRect r{0, 0, Width(), Height()};
    // Tested before the chosen colours, so a disabled themed picker gets the fixed frame colour
    // even when a border colour is set.
    if (!Enabled() && UsesTheme() && !FDisabledBorder) {
        Frame(C, r, kThemedFrameColor);
        return;
    }
    // As in the combo, the focus colour outranks the border colour, but only while the picker has
    // the focus.
    const bool focusColoured = FHasFocus && FFocusBorderColor != clNone;
    if (focusColoured) {
        Frame(C, r, FFocusBorderColor);
    } else if (FBorderColor != clNone) {
        Frame(C, r, FBorderColor);
    } else if (FFocusBorderColor == clNone) {
        const TColor parentColor = Parent() ? Parent()->Color() : Color();
        if (Hot()) {
            // BF_ADJUST shrinks r by the edge just drawn, one pixel on each side, so the next
            // Frame draws the second ring without an InflateRect.
            DrawEdge(C.Handle(), r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
            Frame(C, r, clBtnFace);
            InflateRect(r, -1, -1);
            Frame(C, r, Color());
        } else {
            Frame(C, r, parentColor);
            InflateRect(r, -1, -1);
            Frame(C, {r.Left, r.Top, r.Right - FButtonWidth, r.Bottom}, parentColor);
            InflateRect(r, -1, -1);
            Frame(C, r, Color());
        }
    }
}
