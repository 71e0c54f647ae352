// TSarnCustomCombo's own painting of its frame and drop button, used for the
// flat look and the border and button colours; otherwise the platform paints.
#include <array>

#include "grid/editcontrols/SarnComboBox.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "render/ThemeBinders.h"

namespace {

// FrameRect paints a border one pixel thick just inside R with the current brush, so nested frames
// need a rectangle shrunk by one pixel each time. The brush keeps this colour afterwards.
void FrameInColor(TCanvas& Canvas, const TRect& R, TColor Color)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color);
    Canvas.FrameRect(R);
}

// GetKeyState is negative while the key is down. It reports the keyboard state of the thread, not
// a press on this combo, so PaintButton combines it with FButtonHover or DroppedDown() to choose a
// pressed face.
bool MouseButtonHeld() { return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0; }

TColor OrElse(TColor Color, TColor Fallback) { return Color != clNone ? Color : Fallback; }

} // namespace

// The Vista flag without custom button colours is tested first and wins even over a flat look or a
// border colour. A focus border colour alone switches to own painting only while FHasFocus is
// true, so such a combo changes painter as the focus comes and goes.
bool TSarnCustomCombo::UsesOwnPainting() const
{
    if (FIsVista && !ButtonColors().Custom()) return false;
    return FFlat || ButtonColors().Custom() || FBorderColor != clNone || (FFocusBorderColor != clNone && FHasFocus);
}

// One pixel stays free at the top, right and bottom for the frame. With Width 100, Height 21 and
// FButtonWidth 17 this gives {82, 1, 99, 20}.
TRect TSarnCustomCombo::ButtonRect() const { return {Width() - FButtonWidth - 1, 1, Width() - 1, Height() - 1}; }

// Either the platform paints everything or this method does; the two are not mixed. The order
// matters: the fill covers the whole window, so it must precede the button, and PaintFrame comes
// last because it may recolour the button's edge.
void TSarnCustomCombo::PaintNonClient(TCanvas& Canvas)
{
    if (!UsesOwnPainting()) {
        TCustomComboBox::PaintNonClient(Canvas);
        return;
    }
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect({0, 0, Width(), Height()});
    if (Style() != csSimple) PaintButton(Canvas);
    PaintFrame(Canvas);
}

void TSarnCustomCombo::PaintButton(TCanvas& Canvas)
{
    TRect r = ButtonRect();
    const bool held = MouseButtonHeld();
    const grid::TButtonColorSet& colors = ButtonColors();
    if (colors.Custom()) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(colors.FaceFor(FButtonHover && held, FButtonHover));
        Canvas.FillRect(r);
        if (colors.Border != clNone) {
            Canvas.Pen()->SetColor(colors.Border);
            Canvas.MoveTo(r.Left, r.Top);
            Canvas.LineTo(r.Left, r.Bottom);
        }
        // The shifted rectangle only places the arrow. From the button {82, 1, 99, 20} it becomes
        // {81, 2, 98, 19}, which puts the triangle at (85, 9), (91, 9) and (88, 12).
        r = {r.Left - 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        const TColor arrow = OrElse(held ? colors.TextDown : colors.Text, clBlack);
        Canvas.Pen()->SetColor(arrow);
        Canvas.Brush()->SetColor(arrow);
        const std::array<TPoint, 3> triangle{{{r.Left + 4, r.Top + 7}, {r.Left + 10, r.Top + 7}, {r.Left + 7, r.Top + 10}}};
        Canvas.Polygon(triangle);
        return;
    }
    if (FIsWinXP && render::ControlsThemeBinder().ThemeActive()) {
        // The first match decides: disabled beats all else, pressed needs both a held mouse button
        // and an open list, and hot is left for hovering with nothing held and the list closed.
        const int state = !IsEnabledWithParents()       ? CBXS_DISABLED
                          : held && DroppedDown()       ? CBXS_PRESSED
                          : held || !FButtonHover || DroppedDown() ? CBXS_NORMAL
                                                          : CBXS_HOT;
        // A false result falls through to the classic button below, so a button is drawn even when
        // the theme part is not.
        if (render::ControlsThemeBinder().DrawPart(Handle(), "combobox", CP_DROPDOWNBUTTON, state, Canvas.Handle(), r))
            return;
    }
    DrawFrameControl(Canvas.Handle(), r, DFC_SCROLL,
        DFCS_SCROLLCOMBOBOX | DFCS_FLAT | (IsEnabledWithParents() ? 0 : DFCS_INACTIVE));
}

void TSarnCustomCombo::PaintFrame(TCanvas& Canvas)
{
    // An enabled combo that paints itself only for its button colours gets no frame here; a
    // disabled one passes this test.
    if (Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) return;
    if (FIsVista && FBorderColor == clNone) return;
    const TRect window{0, 0, Width(), Height()};
    const bool focusFrame = FHasFocus && FFocusBorderColor != clNone;
    const bool active = FMouseInControl || IsActiveControl();
    if (FBorderColor != clNone || focusFrame) {
        // The focus colour takes precedence over the border colour. If only a focus colour is set
        // and the combo lacks the focus, neither branch draws.
        FrameInColor(Canvas, window, focusFrame ? FFocusBorderColor : FBorderColor);
    } else if (FFocusBorderColor == clNone) {
        TRect inner = window;
        InflateRect(inner, -1, -1);
        TRect innermost = inner;
        InflateRect(innermost, -1, -1);
        if (FFocusBorder && active) {
            TRect edge = window;
            DrawEdge(Canvas.Handle(), edge, BDR_SUNKENOUTER, BF_RECT);
            FrameInColor(Canvas, inner, clBtnFace);
        } else {
            const TColor parentColor = Parent() ? Parent()->Color() : clBtnFace;
            FrameInColor(Canvas, window, parentColor);
            // This second ring ends at the button's left edge so that it does not cross the
            // button. Together the two rings make the border blend into the parent.
            FrameInColor(Canvas, {inner.Left, inner.Top, ButtonRect().Left, inner.Bottom}, parentColor);
        }
        FrameInColor(Canvas, innermost, Color());
        // Drawn after the rings, since the outer one would otherwise cover the bottom row. LineTo
        // leaves out its end point, so the line stops just before the button.
        if (FFlat && FFlatLineColor != clNone) {
            Canvas.Pen()->SetColor(FFlatLineColor);
            Canvas.MoveTo(0, Height() - 1);
            Canvas.LineTo(ButtonRect().Left, Height() - 1);
        }
    }
    // An inactive combo hides the button's raised edge in the button face colour.
    if (Style() != csSimple && !active) FrameInColor(Canvas, ButtonRect(), clBtnFace);
}
