// The drop-down button's window and its faces: the arrow on a plain face
// with a glyph, and the push-button look with its caption and glyph.
#include "controls/dropdown/DropDownEditButton.h"

#include "controls/dropdown/DropDownDrawing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/TextOutput.h"
#include "render/ThemeBinders.h"

namespace controls {

// The factory makes the base class create a TQuillDropDownSpeedButton. Button() casts to that type
// without a check, so the factory must go on returning it or a descendant.
TDropDownEditButton::TDropDownEditButton(TWinControl& Edit, TEditButtonHost& Host)
    : TEditButton(Edit, Host, [](TEditButton& Owner) -> TQuillSpeedButton* {
          return new TQuillDropDownSpeedButton(Owner);
      })
{
}

void TDropDownEditButton::HandleButtonMouseUp(TMouseButton Button)
{
    if (Button == mbLeft && Enabled() && OnClick) OnClick(this);
}

// The painted button keeps its own enabled state, which has to follow the window's for its look to
// change.
void TDropDownEditButton::HandleEnabledChanged(TMessage& Message)
{
    TEditButton::HandleEnabledChanged(Message);
    Button().SetEnabled(Enabled());
    Button().Invalidate();
}

void TQuillDropDownSpeedButton::SetButtonStyle(TButtonStyle Value)
{
    FButtonStyle = Value;
    Invalidate();
}

// Tries the faces in order: glyph, themed arrow, inherited arrow. Custom colours skip the first
// two.
void TQuillDropDownSpeedButton::PaintDropDown(TCanvas& Canvas, const TLook& Look)
{
    if (!Look.custom && !Glyph().Empty()) {
        // A glyph stands on a plain face in place of the arrow.
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.Pen()->SetColor(TColor(0x808080));
        Canvas.Rectangle(ClientRect());
        TBitmap drawn;
        // Transparency is set on a copy, so the stored glyph keeps its own setting.
        drawn.Assign(&Glyph());
        drawn.SetTransparent(true);
        Canvas.Draw(0, 0, &drawn);
        return;
    }
    // The themed arrow leaves the edit's line at the left showing.
    if (!Look.custom && ThemedFace(Canvas, Owner().Host().ButtonThemeWindow(), "combobox", CP_DROPDOWNBUTTON,
                                   {1, 0, Width(), Height()}, Look))
        return;
    TQuillSpeedButton::PaintDropDown(Canvas, Look);
}

void TQuillDropDownSpeedButton::PaintButton(TCanvas& Canvas, const TLook& Look)
{
    const TRect r = ClientRect();
    FillWith(Canvas, r, clBtnFace);
    // The face is laid out one pixel larger than the control both ways, so its last column and row
    // fall outside. The fill before it shows wherever the theme leaves the corners open.
    if (ThemedFace(Canvas, Owner().Host().ButtonThemeWindow(), "button", BP_PUSHBUTTON,
                   {0, 0, Width() + 1, Height() + 1}, Look)) {
        PaintThemedGlyphAndCaption(Canvas, Look);
        return;
    }
    // A button that is not flat goes straight to the TSpeedButton painting, past
    // TQuillSpeedButton; the rest of this method draws the flat one.
    if (!Flat()) {
        TSpeedButton::Paint();
        return;
    }
    TRect edge = r;
    DrawEdge(Canvas.Handle(), edge, Etched() ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (Look.pressed ? BF_FLAT : 0));
    // Three pixels in clears the two-pixel edge. The caption is centred over the whole face, not
    // beside the glyph as in the themed look.
    if (!Glyph().Empty())
        DrawTransparentBitmap(Canvas, Glyph(), clBtnFace, Bounds(3, 3, Glyph().Width(), Glyph().Height()));
    std::string caption = Caption();
    if (caption.empty()) return;
    Canvas.Font()->Assign(&Owner().Host().ButtonFont());
    Canvas.Font()->SetColor(Look.disabled ? TColor(0x808080) : clBtnText);
    // Without a clear brush the text would paint a box of brush colour over the face.
    Canvas.Brush()->SetStyle(bsClear);
    TRect text = r;
    Canvas.TextRect(text, caption, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
}

void TQuillDropDownSpeedButton::PaintThemedGlyphAndCaption(TCanvas& Canvas, const TLook& Look)
{
    const TBitmap& glyph = Glyph();
    std::string caption = Caption();
    TRect r = ClientRect();
    if (!glyph.Empty()) {
        // Two pixels in; alone on the face it is centred.
        TPoint at{2, (r.Height() - glyph.Height()) / 2};
        // On a 40 by 20 face a 16 by 16 glyph goes to (2, 2) beside a caption and to (12, 2)
        // alone. A press shifts the glyph by one pixel; the caption stays put.
        if (caption.empty()) at.X = (r.Width() - glyph.Width()) / 2;
        if (Look.pressed) at = {at.X + 1, at.Y + 1};
        TBitmap drawn;
        drawn.Assign(&glyph);
        drawn.SetTransparent(true);
        Canvas.Draw(at.X, at.Y, &drawn);
    }
    if (caption.empty()) return;
    Canvas.Font()->Assign(&Owner().Host().ButtonFont());
    Canvas.Font()->SetColor(Look.disabled ? TColor(0x808080) : clBtnText);
    Canvas.Brush()->SetStyle(bsClear);
    // Beside a glyph the caption is left-aligned with two pixels before and after the picture, so
    // it starts at 20 for a glyph 16 wide. Without one it is centred in a slightly smaller
    // rectangle.
    TTextFormat format{tfVerticalCenter, tfSingleLine};
    if (glyph.Empty()) {
        InflateRect(r, -3, -1);
        format.Include(tfCenter);
    } else {
        // Beside the glyph, one pixel higher.
        r.Left += 2 + glyph.Width() + 2;
        OffsetRect(r, 0, -1);
    }
    Canvas.TextRect(r, caption, format);
}

} // namespace controls
