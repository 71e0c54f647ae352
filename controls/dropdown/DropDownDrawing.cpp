/*
 * Stateless helpers that turn colours, text and bitmaps into canvas output. Theme and system
 * colours go through ColorToRGB before their channels are split, since red, green and blue exist
 * only in a resolved colour. DrawRectangle picks the kind of fill and hands gradients to
 * DrawGradient; the text routines measure with the font the canvas holds at the call. Pens and
 * brushes set on the caller's canvas are not put back, so a caller that draws on afterwards sets
 * its own.
 */
#include "controls/dropdown/DropDownDrawing.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/ControlPainting.h"
#include "platform/ui/WinControl.h"
#include "platform/rtl/Numbers.h"
#include "render/HTMLRenderer.h"

namespace controls {

namespace {

// p is the weight of c1. BlendColor returns early at the ends, so p lies between 0 and 1 and the
// result stays within a byte: 25 percent of 200 over 100 gives 125.
std::uint8_t Mix(int c1, int c2, double p) { return static_cast<std::uint8_t>(RoundToInt(p * c1 + (1 - p) * c2)); }

} // namespace

void DrawGradient(TCanvas& Canvas, TColor FromColor, TColor ToColor, bool Horizontal, TRect Rect, int Steps)
{
    // Guards the divisions by Steps below; zero or fewer steps paint one band of FromColor.
    if (Steps <= 0) Steps = 1;
    TColor from = ColorToRGB(FromColor);
    TColor to = ColorToRGB(ToColor);
    int r0 = GetRValue(from), g0 = GetGValue(from), b0 = GetBValue(from);
    int dr = GetRValue(to) - r0, dg = GetGValue(to) - g0, db = GetBValue(to) - b0;
    // Canvas.Rectangle leaves out its right and bottom edge, and each band is drawn one pixel
    // longer than its share. Taking that pixel off first keeps the last band inside: 81 pixels in
    // 80 steps give a band of 1, and the last one covers pixels 79 and 80.
    if (Horizontal) --Rect.Right;
    else --Rect.Bottom;
    double band = (Horizontal ? Rect.Right - Rect.Left : Rect.Bottom - Rect.Top) / static_cast<double>(Steps);
    for (int i = 0; i < Steps; ++i) {
        // The last band uses Steps - 1, so it stops one step short of ToColor: from 0 to 80 in 80
        // steps it ends at 79.
        TColor c = RGB(static_cast<std::uint8_t>(r0 + RoundToInt(i * dr / static_cast<double>(Steps))),
                       static_cast<std::uint8_t>(g0 + RoundToInt(i * dg / static_cast<double>(Steps))),
                       static_cast<std::uint8_t>(b0 + RoundToInt(i * db / static_cast<double>(Steps))));
        Canvas.Pen()->SetStyle(psSolid);
        Canvas.Pen()->SetWidth(1);
        Canvas.Pen()->SetColor(c);
        Canvas.Brush()->SetColor(c);
        if (Horizontal) {
            int x = Rect.Left + RoundToInt(i * band);
            Canvas.Rectangle(x, Rect.Top, x + RoundToInt(band) + 1, Rect.Bottom);
        } else {
            int y = Rect.Top + RoundToInt(i * band);
            Canvas.Rectangle(Rect.Left, y, Rect.Right, y + RoundToInt(band) + 1);
        }
    }
}

TColor BlendColor(TColor Color1, TColor Color2, int Percent)
{
    if (Percent >= 100) return Color1;
    if (Percent <= 0) return Color2;
    double p = Percent / 100.0;
    TColor c1 = ColorToRGB(Color1), c2 = ColorToRGB(Color2);
    return RGB(Mix(GetRValue(c1), GetRValue(c2), p), Mix(GetGValue(c1), GetGValue(c2), p),
               Mix(GetBValue(c1), GetBValue(c2), p));
}

TColor AdjustColorTone(TColor Color, int DeltaRed, int DeltaGreen, int DeltaBlue)
{
    const TColor c = ColorToRGB(Color);
    // A zero channel can't be scaled, so it takes the delta itself. Others are scaled by 100 +
    // delta percent, capped at 100: with -10 a channel of 200 becomes 180, and a positive delta
    // leaves it as it is. The factor stays within 0 to 1 for deltas from -100 up.
    auto adjust = [](int channel, int delta) {
        if (channel == 0) return static_cast<std::uint8_t>(std::clamp(delta, 0, 255));
        return static_cast<std::uint8_t>(RoundToInt(std::min(100, 100 + delta) / 100.0 * channel));
    };
    return RGB(adjust(GetRValue(c), DeltaRed), adjust(GetGValue(c), DeltaGreen), adjust(GetBValue(c), DeltaBlue));
}

TSize MeasureTextLine(TCanvas& Canvas, std::string_view Text)
{
    if (Text.empty()) return {0, 0};
    TRect r{0, 0, 1000, 500};
    std::string text(Text);
    // tfCalcRect draws nothing and resizes r to the text; as r starts at 0, its right and bottom
    // are the size.
    Canvas.TextRect(r, text, TTextFormat{tfCalcRect, tfSingleLine});
    return {r.Right, r.Bottom};
}

std::string TruncateText(TCanvas& Canvas, std::string_view Text, int MaxWidth, bool AddEllipsis)
{
    const std::string whole(Text);
    if (Canvas.TextWidth(whole) <= MaxWidth) return whole;
    const std::string tail = AddEllipsis ? "..." : "";
    auto candidate = [&](size_t characters) { return rtl::Utf8Copy(whole, 1, characters) + tail; };
    // Wider prefixes are wider text, so the longest that fits is found by
    // halving rather than by measuring every prefix.
    size_t low = 0, high = rtl::Utf8Length(whole);
    bool found = false;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (Canvas.TextWidth(candidate(middle)) < MaxWidth) {
            found = true;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return found ? candidate(low - 1) : whole;
}

void DrawImageAndText(TCanvas& Canvas, TRect Rect, std::string_view Text, int ImageIndex, const TImageList* Images,
                      bool Enabled)
{
    // A missing list or an index outside it counts as no image, so the caption is then centred
    // over the full width.
    const bool image = Images && ImageIndex >= 0 && ImageIndex < Images->Count();
    if (image) {
        Images->Draw(&Canvas, Rect.Left + 4, Rect.Top + (Rect.Height() - Images->Height()) / 2, ImageIndex, Enabled);
        // Four pixels on either side of the image: one 16 wide moves the caption 24 to the right.
        Rect.Left += Images->Width() + 8;
    }
    if (Text.empty()) return;
    TTextFormat format{tfSingleLine, tfVerticalCenter, tfEndEllipsis};
    if (!image) format.Include(tfCenter);
    std::string text(Text);
    Canvas.TextRect(Rect, text, format);
}

void DrawRectangle(TCanvas& Canvas, TRect Rect, TColor Color, TColor ColorTo, TGradientDirection Direction,
                   TColor BorderColor, int BorderWidth)
{
    if (ColorTo != clNone) {
        DrawGradient(Canvas, Color, ColorTo, Direction == gdHorizontal, Rect, 80);
    } else if (Color != clNone) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(Color);
        Canvas.FillRect(Rect);
    }
    if (BorderColor != clNone && BorderWidth > 0) {
        // The clear brush keeps Rectangle from painting over the fill just drawn.
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Pen()->SetStyle(psSolid);
        Canvas.Pen()->SetColor(BorderColor);
        Canvas.Pen()->SetWidth(BorderWidth);
        Canvas.Rectangle(Rect);
    }
}

void DrawTransparentBitmap(TCanvas& Canvas, TBitmap& Bitmap, TColor BackColor, const TRect& Rect)
{
    if (Bitmap.Empty()) return;
    const TRect glyph{0, 0, Bitmap.Width(), Bitmap.Height()};
    TBitmap work;
    work.SetSize(glyph.Width(), glyph.Height());
    work.Canvas()->Brush()->SetStyle(bsSolid);
    work.Canvas()->Brush()->SetColor(BackColor);
    work.Canvas()->FillRect(glyph);
    // BrushCopy puts the brush colour wherever the source has the given colour, so BackColor has
    // to be in the brush by now. Working on a copy leaves the caller's bitmap unchanged, and
    // CopyRect then stretches the result if Rect has another size.
    work.Canvas()->BrushCopy(glyph, &Bitmap, glyph, Bitmap.Canvas()->Pixels(0, 0));
    Canvas.CopyRect(Rect, *work.Canvas(), glyph);
}

TSize DrawHTMLText(TCanvas& Canvas, std::string_view Text, const TRect& Rect, bool Draw, const TImageList* Images)
{
    THTMLRenderParams params;
    params.Images = Images;
    params.MeasureOnly = !Draw;
    THTMLRenderResult result;
    RenderHTMLText(&Canvas, Text, Rect, params, result);
    return {result.Width, result.Height};
}

std::string CaseKey(std::string_view Text, bool CaseSensitive)
{
    return CaseSensitive ? std::string(Text) : AnsiUpperCase(std::string(Text));
}

void TWinCtrl::PaintCtrls(TWinControl& Control, HDC DC, const TControl* First)
{
    int from = 0;
    for (int i = 0; i < Control.ControlCount(); ++i)
        if (Control.Controls(i) == First) from = i;
    for (int i = from; i < Control.ControlCount(); ++i) {
        TControl& child = *Control.Controls(i);
        // Windowed children paint through their own windows. The rest are drawn in child order, so
        // later ones land on top.
        if (!child.Visible() || dynamic_cast<TWinControl*>(&child)) continue;
        ui::PaintControlTo(child, DC, {child.Left(), child.Top()});
    }
}

} // namespace controls
