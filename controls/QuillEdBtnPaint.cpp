// TQuillSpeedButton: the embedded button's faces (push button or drop-down
// arrow, in custom colours or the classic look), glyph, caption and hot state.
#include <array>

#include "controls/QuillEdBtn.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "render/ThemeBinders.h"

TQuillSpeedButton::TQuillSpeedButton(TEditButton& Owner) : TSpeedButton(&Owner), FOwner(Owner) {}

void TQuillSpeedButton::SetEtched(bool Value)
{
    if (Value == FEtched) return;
    FEtched = Value;
    Invalidate();
}

void TQuillSpeedButton::SetFocused(bool Value)
{
    if (Value == FFocused) return;
    FFocused = Value;
    Invalidate();
}

void TQuillSpeedButton::HandleMouseEnter(TMessage& Message)
{
    TSpeedButton::HandleMouseEnter(Message);
    FHot = true;
    Invalidate();
}

void TQuillSpeedButton::HandleMouseLeave(TMessage& Message)
{
    TSpeedButton::HandleMouseLeave(Message);
    FHot = false;
    Invalidate();
}

// Takes the whole state once per paint, so the face, glyph and caption of one painting agree with
// each other. Pressed outranks hot in both colour choices.
TQuillSpeedButton::TLook TQuillSpeedButton::LookNow() const
{
    TLook look{};
    // Asks the host, meaning the edit, and not the button's own enabled flag.
    look.disabled = FOwner.Host().ButtonDisabled();
    look.pressed = (Down() || Pressing()) && !FUp;
    look.hot = FHot;
    // ButtonColor alone switches to custom painting; setting just a hot or down colour leaves the
    // standard faces in place.
    look.custom = FOwner.ButtonColor != clNone;
    // The hot and down colours apply whatever their value.
    look.face = look.pressed ? FOwner.ButtonColorDown : look.hot ? FOwner.ButtonColorHot : FOwner.ButtonColor;
    look.text = look.pressed ? FOwner.ButtonTextColorDown : look.hot ? FOwner.ButtonTextColorHot : FOwner.ButtonTextColor;
    return look;
}

void TQuillSpeedButton::Paint()
{
    TCanvas& canvas = *Canvas();
    const TLook look = LookNow();
    if (FOwner.Host().ButtonStyle() == bsDropDown) PaintDropDown(canvas, look);
    else PaintButton(canvas, look);
}

namespace {

void LeftEdgeLine(TCanvas& Canvas, int Height, TColor Color)
{
    Canvas.Pen()->SetColor(Color);
    Canvas.MoveTo(0, 0);
    // LineTo leaves out its end point, so ending at Height still covers the last row, Height - 1.
    Canvas.LineTo(0, Height);
}

// The raised face of a button, sunken while pressed.
void ClassicFace(TCanvas& Canvas, TRect R, bool Pressed)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBtnFace);
    // The fill must come before DrawEdge, which draws the border over the outer pixels of the same
    // rectangle.
    Canvas.FillRect(R);
    DrawEdge(Canvas.Handle(), R, Pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
}

} // namespace

void TQuillSpeedButton::FillWith(TCanvas& Canvas, const TRect& R, TColor Color)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color);
    Canvas.FillRect(R);
}

void TQuillSpeedButton::DropTriangle(TCanvas& Canvas, TColor Color)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color);
    Canvas.Pen()->SetColor(Color);
    // A downward arrow whose rows are 7, 5, 3 and 1 pixels wide, from y = 7 to y = 10. The
    // coordinates are fixed, with the tip at x = 8, the middle of the default 16-pixel button;
    // they do not follow a wider button.
    const std::array<TPoint, 3> points{TPoint{5, 7}, TPoint{11, 7}, TPoint{8, 10}};
    Canvas.Polygon(points);
}

bool TQuillSpeedButton::ThemedFace(TCanvas& Canvas, HWND Window, std::string_view ThemeClass, int Part, const TRect& R,
                                   const TLook& Look)
{
    const render::TThemeLibraryBinder& binder = render::EditButtonThemeBinder();
    // False tells the caller to paint the classic face itself, so nothing may be drawn before this
    // test.
    if (!binder.ThemeActive()) return false;
    // Disabled outranks pressed, and pressed outranks hot. The push-button state numbers equal
    // those of the combo box's arrow part (normal 1, hot 2, pressed 3, disabled 4), so one mapping
    // serves both callers.
    const int state = Look.disabled ? PBS_DISABLED : Look.pressed ? PBS_PRESSED : Look.hot ? PBS_HOT : PBS_NORMAL;
    return binder.DrawPart(Window, ThemeClass, Part, state, Canvas.Handle(), R);
}

void TQuillSpeedButton::PaintDropDown(TCanvas& Canvas, const TLook& Look)
{
    const TRect r = ClientRect();
    if (Look.custom) {
        FillWith(Canvas, r, Look.face);
        LeftEdgeLine(Canvas, Height(), FOwner.Host().ButtonEdgeColor());
        DropTriangle(Canvas, Look.text);
        return;
    }
    // The theme part brings its own arrow, so it is used just when there is no glyph to show in
    // the arrow's place.
    if (Glyph().Empty() && ThemedFace(Canvas, FOwner.Host().ButtonThemeWindow(), "combobox", CP_DROPDOWNBUTTON, r, Look))
        return;
    ClassicFace(Canvas, r, Look.pressed);
    Canvas.Pen()->SetColor(clBtnFace);
    // Overdraws the top and left of the classic edge: the outermost line in the face colour, then
    // a white line one pixel further in. Both must follow ClassicFace, whose fill would cover
    // them.
    Canvas.MoveTo(Width() - 2, 0);
    Canvas.LineTo(0, 0);
    Canvas.LineTo(0, Height() - 1);
    Canvas.Pen()->SetColor(clWhite);
    Canvas.MoveTo(Width() - 3, 1);
    Canvas.LineTo(1, 1);
    Canvas.LineTo(1, Height() - 2);
    if (Glyph().Empty()) DropTriangle(Canvas, clBlack);
    else PaintGlyphAndCaption(Canvas, Look);
}

void TQuillSpeedButton::PaintButton(TCanvas& Canvas, const TLook& Look)
{
    TRect r = ClientRect();
    // The faces are tried in a fixed order: custom colours, then flat, then the theme, then
    // classic. The glyph and caption go on top of whichever was drawn.
    if (Look.custom) {
        FillWith(Canvas, r, Look.face);
        LeftEdgeLine(Canvas, Height(), FOwner.Host().ButtonEdgeColor());
    } else if (Flat()) {
        FillWith(Canvas, r, clBtnFace);
        // One extra pixel pushes the outermost right and bottom edge lines outside the client
        // area, where they are clipped.
        r.Right += 1;
        r.Bottom += 1;
        DrawEdge(Canvas.Handle(), r, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (Look.pressed ? BF_FLAT : 0));
    } else if (!ThemedFace(Canvas, FOwner.Host().ButtonThemeWindow(), "button", BP_PUSHBUTTON, r, Look)) {
        ClassicFace(Canvas, r, Look.pressed);
    }
    PaintGlyphAndCaption(Canvas, Look);
}

void TQuillSpeedButton::PaintGlyphAndCaption(TCanvas& Canvas, const TLook& Look)
{
    const TBitmap& glyph = Glyph();
    const bool hasGlyph = !glyph.Empty();
    const std::string caption = Caption();
    if (hasGlyph) {
        TRect r = ClientRect();
        // In an 18 x 21 button a 12 x 11 glyph without caption lands at x = 1 + (18 - 12) / 2 = 4
        // and y = 1 + (21 - 11) / 2 = 6, or at (5, 7) while pressed. With a caption it stays at
        // the left, at x = 3. A glyph larger than the button is not centred and keeps the starting
        // offset.
        OffsetRect(r, 1, 1);
        if (!caption.empty()) r.Left += 2;
        else if (glyph.Width() < r.Width()) r.Left += (r.Width() - glyph.Width()) / 2;
        if (glyph.Height() < r.Height()) r.Top += (r.Height() - glyph.Height()) / 2;
        if (Look.pressed) OffsetRect(r, 1, 1);
        // The colour of the bottom-left pixel is transparent.
        TBitmap drawn;
        // Transparency is set on a copy, so painting leaves the button's stored glyph as it was.
        drawn.Assign(&glyph);
        drawn.SetTransparent(true);
        Canvas.Draw(r.Left, r.Top, &drawn);
    }
    if (caption.empty()) return;
    Canvas.Font()->Assign(&FOwner.Host().ButtonFont());
    // Later assignments win, so the order from weakest to strongest is base, disabled grey, hot,
    // pressed. A hot or down colour of clNone leaves the earlier choice standing.
    TColor color = FOwner.ButtonTextColor != clNone ? FOwner.ButtonTextColor : clBtnText;
    if (Look.disabled) color = TColor(0x808080);
    if (Look.hot && FOwner.ButtonTextColorHot != clNone) color = FOwner.ButtonTextColorHot;
    if (Look.pressed && FOwner.ButtonTextColorDown != clNone) color = FOwner.ButtonTextColorDown;
    Canvas.Font()->SetColor(color);
    TRect r = ClientRect();
    // Without custom colours the caption is inset by 3 and 1 pixels, and by the same again when
    // there is no glyph: in a 40-wide button it runs from 6 to 34. Beside a 12-wide glyph it
    // starts at 3 + 12 + 2 = 17, or at 2 + 14 = 16 with custom colours.
    if (Look.custom) r.Left += 2;
    else InflateRect(r, -3, -1);
    if (!hasGlyph) {
        if (!Look.custom) {
            InflateRect(r, -3, -1);
            if (Look.pressed) OffsetRect(r, 1, 1);
        }
    } else {
        r.Left += glyph.Width() + 2;
        r.Top -= 1;
    }
    // A clear brush keeps the text from painting a background box over the face.
    Canvas.Brush()->SetStyle(bsClear);
    std::string text = caption;
    Canvas.TextRect(r, text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
}
