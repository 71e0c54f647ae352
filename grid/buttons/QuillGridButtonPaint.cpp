// Drawing the grid button: face by state and look, drop-down part, glyph and caption.
#include "grid/buttons/QuillGridButton.h"

#include <array>
#include <cmath>

#include "grid/buttons/GridButtonLayout.h"
#include "grid/util/QuillUtilPaint.h"
#include "grid/util/ThemedComCtl.h"
#include "render/QuillStyleIF.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/TextOutput.h"

namespace {

// Draws the button in two passes over one rectangle. Paint first settles the state from the
// enabled, down and style flags, then has the face drawn, which shrinks the rectangle for flat
// buttons, and last lays the arrow, glyph and caption into what is left. The order matters,
// because both passes read the settled FState and the content goes on top of the face. Painting
// also writes state: FState may change and a running press may be dropped.
constexpr int kRoundCorner = 8;

// A vertical gradient in 16 bands from From to To (To clNone fills with
// From), framed in Frame unless that is clNone.
void DrawButtonGradient(TCanvas& C, TColor From, TColor To, TColor Frame, const TRect& R)
{
    constexpr int kBands = 16;
    if (To == clNone) {
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(From);
        C.FillRect(R);
    } else {
        // System colours are resolved to plain RGB first, because the blend works on separate
        // channels.
        const TColorRef from = static_cast<TColorRef>(ColorToRGB(From));
        const TColorRef to = static_cast<TColorRef>(ColorToRGB(To));
        // Band b lies b/16 of the way along, so band 0 is exactly From and band 15 stops one step
        // short of To: a channel going from 0 to 160 ends at 150.
        auto channel = [](int a, int b, int band) {
            return static_cast<std::uint8_t>(std::lround(a + band * (b - a) / static_cast<double>(kBands)));
        };
        const double share = R.Height() / static_cast<double>(kBands);
        C.Brush()->SetStyle(bsSolid);
        for (int band = 0; band < kBands; ++band) {
            C.Brush()->SetColor(static_cast<TColor>(RGB(channel(GetRValue(from), GetRValue(to), band),
                channel(GetGValue(from), GetGValue(to), band), channel(GetBValue(from), GetBValue(to), band))));
            // Each band reaches one row into the next, which then paints over it. At 24 rows a
            // band is 1.5 high: band 0 covers rows 0 and 1, band 1 rows 1 to 3. The clamp to
            // R.Bottom keeps the last band inside R.
            const int top = R.Top + static_cast<int>(band * share);
            const int bottom = std::min(R.Bottom, R.Top + static_cast<int>((band + 1) * share) + 1);
            C.FillRect({R.Left, top, R.Right, bottom});
        }
    }
    if (Frame != clNone) {
        C.Brush()->SetStyle(bsClear);
        C.Pen()->SetColor(Frame);
        C.Rectangle(R);
    }
}

void DrawRoundFrame(TCanvas& C, const TRect& R, TColor Color)
{
    C.Brush()->SetStyle(bsClear);
    C.Pen()->SetColor(Color);
    C.RoundRect(R.Left, R.Top, R.Right, R.Bottom, kRoundCorner, kRoundCorner);
}

bool IsPressed(TButtonState State)
{
    return State == bsDown || State == bsExclusive;
}

} // namespace

void TQuillGridButton::Paint()
{
    TCanvas& c = *Canvas();
    SettleState();
    TRect r = ClientRect();
    PaintFace(c, r);
    PaintContent(c, r);
}

void TQuillGridButton::SettleState()
{
    // Disabling also drops a running press. Once enabled again, a group button that was down
    // returns to bsExclusive and any other starts from bsUp.
    if (!Enabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    if (FStyle == tasCheck && FDown) FState = bsDown;
}

// Leaves R as the content rectangle inside the face.
void TQuillGridButton::PaintFace(TCanvas& C, TRect& R)
{
    const bool checked = FStyle == tasCheck && FDown;
    // A raised button uses none of the gradient or border colours, and R stays the whole client
    // rectangle.
    if (!FFlat) {
        if (FAutoXPStyle && HasThemedComCtl()) {
            const int state = IsPressed(FState) ? grid::kButtonDown
                              : FMouseInControl ? grid::kButtonHot
                                                : grid::kButtonNormal;
            DrawPushButton(C, 0, R, grid::kButtonLookThemed, state, TColorTones{});
        } else {
            TRect frame = R;
            DrawFrameControl(C.Handle(), frame, DFC_BUTTON, DFCS_BUTTONPUSH | (IsPressed(FState) ? DFCS_PUSHED : 0));
        }
        return;
    }

    // Leaves a one-pixel rim for the rounded frame drawn at rest. A rounded 60 x 24 button gets
    // the face {1, 1, 59, 23}, the frame goes back out to {0, 0, 60, 24}, and the content ends up
    // as {2, 2, 58, 22}.
    if (FBorderDownColor == clNone || FRounded) InflateRect(R, -1, -1);
    const bool designing = ComponentState().Contains(csDesigning);
    if (!FMouseInControl || !Enabled() || designing) {
        if (checked) {
            DrawButtonGradient(C, FColorChecked, FColorCheckedTo, FBorderDownColor, R);
        } else {
            // A rounded face gets no frame from the gradient, since that one is square; the round
            // frame follows separately.
            const TColor frame = FRounded ? clNone : FDown ? FBorderDownColor : FBorderColor;
            DrawButtonGradient(C, Color(), FColorTo, frame, R);
        }
        if (FBorderColor != clNone) {
            if (FRounded) {
                TRect outer = R;
                InflateRect(outer, 1, 1);
                DrawRoundFrame(C, outer, FBorderColor);
            } else {
                C.Brush()->SetStyle(bsClear);
                C.Pen()->SetColor(FBorderColor);
                C.Rectangle(R);
            }
        }
    } else {
        TColor from = FColorHot, to = FColorHotTo, border = FBorderHotColor;
        // A checked button shows its checked colours until it is pressed; during the press
        // SettleState has made it bsDown, so it falls through to the down colours. A group button
        // in bsExclusive keeps the hot colours.
        if (checked && !FDragging) {
            from = FColorChecked;
            to = FColorCheckedTo;
            border = FBorderDownColor;
        } else if (FState == bsDown) {
            from = FColorDown;
            to = FColorDownTo;
            border = FBorderDownColor;
        }
        DrawButtonGradient(C, from, to, FRounded ? clNone : border, R);
        if (FRounded && border != clNone) DrawRoundFrame(C, R, border);
        if (FDropDownButton) {
            C.Pen()->SetColor(border == clNone ? clBtnShadow : border);
            C.MoveTo(R.Right - DropDownPartWidth, R.Top);
            C.LineTo(R.Right - DropDownPartWidth, R.Bottom);
        }
    }
    InflateRect(R, -1, -1);
}

const TBitmap& TQuillGridButton::GlyphToDraw(bool Pressed) const
{
    const bool designing = ComponentState().Contains(csDesigning);
    // Disabled wins over pressed and pressed over hot. An empty special glyph falls back to the
    // plain one, which may be empty too, so the caller tests for that.
    if (FState == bsDisabled) return FGlyphDisabled->Empty() ? *FGlyph : *FGlyphDisabled;
    if (Pressed) return FGlyphDown->Empty() ? *FGlyph : *FGlyphDown;
    if (FMouseInControl && !designing && !FGlyphHot->Empty()) return *FGlyphHot;
    return *FGlyph;
}

void TQuillGridButton::PaintContent(TCanvas& C, TRect R)
{
    const bool pressed = IsPressed(FState) || (FGroupIndex != 0 && FDown);
    const bool enabled = FState != bsDisabled;
    const bool hotLift = FFlat && FMouseInControl && enabled && FShaded && !pressed;

    // The chosen group button is filled here, before the arrow and glyph that the fill would
    // cover. Under the mouse a flat one keeps the hot face instead.
    if (FState == bsExclusive && !(FFlat && FMouseInControl))
        DrawButtonGradient(C, FColorChecked, FColorCheckedTo, FDown ? FBorderDownColor : FBorderColor, R);
    TPoint offset{0, 0};
    if (!FFlat && pressed) offset = {1, 1};
    else if (hotLift) offset = {-1, -1};

    if (FDropDownButton) {
        const int middle = (R.Top + R.Bottom) / 2;
        const std::array<TPoint, 3> arrow{
            {{R.Right - 8, middle - 1}, {R.Right - 4, middle - 1}, {R.Right - 6, middle + 1}}};
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(Font().Color());
        C.Pen()->SetColor(Font().Color());
        C.Polygon(arrow);
        // The arrow is placed from the full right edge; only then is its part cut off, so glyph
        // and caption share the rest. A raised 60 x 24 button has the arrow at x 52 to 56 and 48
        // pixels left for the content.
        R.Right -= DropDownPartWidth;
    }

    // The font has to be set before measuring, or the caption size would belong to another font.
    C.SetFont(&Font());
    const std::string caption = FShowCaption ? Caption() : std::string();
    TSize captionSize;
    if (!caption.empty()) {
        TRect measure{0, 0, R.Width(), 0};
        DrawText(C.Handle(), caption, measure, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
        captionSize = {measure.Width(), measure.Height()};
    }
    const TBitmap& glyph = GlyphToDraw(pressed);
    const TSize glyphSize = glyph.Empty() ? TSize{} : TSize{glyph.Width(), glyph.Height()};
    const auto places = grid::LayoutGlyphAndCaption({R.Width(), R.Height()}, glyphSize, captionSize, FLayout,
        FMargin, FSpacing);
    // Without a caption the glyph keeps its place whatever the state.
    const TPoint glyphShift = caption.empty() ? TPoint{0, 0} : offset;

    if (!glyph.Empty()) {
        const int x = R.Left + places.Glyph.X + glyphShift.X, y = R.Top + places.Glyph.Y + glyphShift.Y;
        if (hotLift && !FGlyphShade->Empty()) C.Draw(x + 2, y + 2, FGlyphShade.get());
        C.Draw(x, y, &glyph);
    }
    if (caption.empty()) return;

    TRect text{R.Left + places.Caption.X + offset.X, R.Top + places.Caption.Y + offset.Y, 0, 0};
    // Cancels the lift of (-1, -1), so a hot caption stays in place while its glyph rises and the
    // shade shows below it.
    if (hotLift) OffsetRect(text, 1, 1);
    text.Right = text.Left + captionSize.cx;
    text.Bottom = text.Top + captionSize.cy;
    C.Brush()->SetStyle(bsClear);
    constexpr unsigned kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // Disabled text looks engraved: a light copy one pixel down and right, then the shadow colour
    // on top through the shared call below.
    if (!enabled) {
        TRect highlight = text;
        OffsetRect(highlight, 1, 1);
        C.Font()->SetColor(clBtnHighlight);
        DrawText(C.Handle(), caption, highlight, kFormat);
        C.Font()->SetColor(clBtnShadow);
    }
    DrawText(C.Handle(), caption, text, kFormat);
}
