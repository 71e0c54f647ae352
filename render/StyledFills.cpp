// Gradients, the styled selection box and colour arithmetic.
#include "render/StyledFills.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/PageGradient.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Splits resolved colours into integer channels, computes on those, and packs the results back
// through ColorOf, which limits them to the byte range. DrawSteppedGradient is the core of the
// painting: DrawMirrorGradient and DrawStyledSelection call it once for a plain gradient and
// twice, on two halves of a rectangle, for a mirrored one. Both of them may receive clNone for the
// optional colours, and that choice decides between a flat fill, one gradient and two. Later steps
// paint over earlier ones in places, so the drawing order matters.
struct TChannels {
    int R, G, B;
};

TChannels ChannelsOf(TColor color)
{
    auto rgb = static_cast<TColorRef>(ColorToRGB(color));
    return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

// Clamping must come before the narrowing to a byte: a channel of 300 becomes 255 here, where a
// bare cast would wrap it to 44.
TColor ColorOf(int r, int g, int b)
{
    auto clamp = [](int c) { return static_cast<std::uint8_t>(std::clamp(c, 0, 255)); };
    return static_cast<TColor>(RGB(clamp(r), clamp(g), clamp(b)));
}

// As in GDI, LineTo leaves out the end point, so a line from 2 to 17 covers pixels 2 to 16. The
// coordinates in the callers count on this.
void Line(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

void SetSolidPenAndBrush(TCanvas& Canvas, TColor Color)
{
    Canvas.Pen()->SetColor(Color);
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetWidth(1);
    Canvas.Brush()->SetColor(Color);
    Canvas.Brush()->SetStyle(bsSolid);
}

void FillRectWithColor(TCanvas& Canvas, const TRect& R, TColor Color)
{
    Canvas.Brush()->SetColor(Color);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.FillRect(R);
}

void DrawSteppedGradient(TCanvas& Canvas, TColor Color, TColor ColorTo, int Steps, TRect R, bool Horizontal)
{
    if (R.Top == R.Bottom)
        return;
    if (R.Top > R.Bottom)
        std::swap(R.Top, R.Bottom);
    const bool noTo = ColorToRGB(ColorTo) == clNone;
    const bool noFrom = ColorToRGB(Color) == clNone;
    if (noTo || noFrom) {
        if (!(noTo && noFrom))
            FillRectWithColor(Canvas, R, noTo ? Color : ColorTo);
        return;
    }
    // A document's page takes the gradient as one shading, shared by the fills alike:
    // bands would cost the file a fill each, on every row of every page.
    if (FillPageGradient(Canvas.Handle(), R, Color, ColorTo, Horizontal)) return;
    // One less than the size, so that the last band starts on the last pixel instead of past it. A
    // negative extent means there is no width or height to fill.
    const int extent = (Horizontal ? R.Width() : R.Height()) - 1;
    if (extent < 0)
        return;
    // More steps than pixels would add nothing, and at least one is needed for the divisions
    // below. With a single pixel both bands land on it and ColorTo, drawn last, stays visible.
    Steps = std::max(std::min(Steps, extent), 1);
    const double bandWidth = static_cast<double>(extent) / Steps;
    const TChannels from = ChannelsOf(Color);
    const TChannels to = ChannelsOf(ColorTo);
    const int farEdge = Horizontal ? R.Right : R.Bottom;
    // Bands of one colour in a row are filled as one: the same pixels, fewer fills on a page.
    TColor bandColor = clNone;
    int bandBegin = 0, bandEnd = 0;
    auto fillBand = [&] {
        SetSolidPenAndBrush(Canvas, bandColor);
        // Filled, not outlined: a band can be a single pixel wide.
        Canvas.FillRect(Horizontal ? TRect{bandBegin, R.Top, bandEnd, R.Bottom} : TRect{R.Left, bandBegin, R.Right, bandEnd});
    };
    for (int i = 0; i <= Steps; ++i) {
        // Each channel is worked out from the start colour, not from the previous band, so
        // rounding does not build up and the last band is exactly ColorTo. From 0 to 200 in 4
        // steps gives 0, 50, 100, 150, 200.
        auto channel = [&](int start, int end) {
            return start + RoundToInt(i * (end - start) / static_cast<double>(Steps));
        };
        const TColor color = ColorOf(channel(from.R, to.R), channel(from.G, to.G), channel(from.B, to.B));
        const int begin = (Horizontal ? R.Left : R.Top) + static_cast<int>(Trunc(i * bandWidth));
        // Bands are rounded up to overlap the next one, which leaves no gaps when the width is
        // fractional. For 11 pixels and 4 steps the width is 2.5: bands start at 0, 2, 5, 7 and
        // 10, each 3 long, and the last is cut at the far edge.
        const int end = std::min(begin + static_cast<int>(Trunc(bandWidth + 1)), farEdge);
        // The first pass only opens a run, since bandColor holds no real band yet. A run is
        // painted when the colour changes, which leaves the final one for the call after the loop.
        if (i > 0 && color == bandColor) {
            bandEnd = std::max(bandEnd, end);
            continue;
        }
        if (i > 0) fillBand();
        bandColor = color;
        bandBegin = begin;
        bandEnd = end;
    }
    fillBand();
}

void DrawMirrorGradient(TCanvas& Canvas, const TRect& R, TColor Color, TColor ColorTo, TColor MirrorColor,
    TColor MirrorColorTo, bool Vertical, TColor BorderColor, bool SideLinesOnly, bool Fill)
{
    constexpr int kSteps = 128;
    // A Color of clNone skips the mirror half as well, even when MirrorColor is set.
    if (Fill && Color != clNone) {
        if (MirrorColor == clNone) {
            if (ColorTo == clNone) {
                SetSolidPenAndBrush(Canvas, Color);
                Canvas.Rectangle(R.Left, R.Top, R.Right, R.Bottom + 1);
            } else {
                DrawSteppedGradient(Canvas, Color, ColorTo, kSteps, R, !Vertical);
            }
        } else {
            TRect first = R;
            TRect second = R;
            // The halves share one edge, so no line is left between them; an odd pixel goes to the
            // second. A height of 21 splits into 10 and 11.
            if (Vertical) {
                first.Bottom = second.Top = R.Top + R.Height() / 2;
            } else {
                first.Right = second.Left = R.Left + R.Width() / 2;
            }
            DrawSteppedGradient(Canvas, Color, ColorTo, kSteps, first, !Vertical);
            DrawSteppedGradient(Canvas, MirrorColor, MirrorColorTo, kSteps, second, !Vertical);
        }
    }
    // The border has to follow the fill, which would otherwise cover it.
    if (BorderColor == clNone)
        return;
    if (SideLinesOnly) {
        Canvas.Pen()->SetColor(BorderColor);
        Line(Canvas, R.Left, R.Top, R.Left, R.Bottom);
        Line(Canvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    } else {
        // FrameRect draws with the brush, not the pen, hence the different setup from the side
        // lines.
        Canvas.Brush()->SetColor(BorderColor);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.FrameRect(R);
    }
}

TColor GradientColorAt(TColor Color, TColor ColorTo, double Min, double Max, double Pos)
{
    // An empty range has no gradient to speak of; its one colour is the start.
    if (ColorTo == clNone || Max == Min)
        return Color;
    const TChannels from = ChannelsOf(Color);
    const TChannels to = ChannelsOf(ColorTo);
    auto channel = [&](int start, int end) { return start + RoundToInt((end - start) / (Max - Min) * Pos); };
    return ColorOf(channel(from.R, to.R), channel(from.G, to.G), channel(from.B, to.B));
}

// Integer division rounds down, so 255 becomes 127.
TColor HalveColor(TColor Color)
{
    const TChannels c = ChannelsOf(Color);
    return ColorOf(c.R / 2, c.G / 2, c.B / 2);
}

TColor AdjustColorByPercent(TColor Color, int Percent)
{
    const TChannels c = ChannelsOf(Color);
    // A channel of 200 gives 300 at 50 percent, which ColorOf cuts to 255, and 150 at -25. A
    // channel of 0 stays 0 at any percentage, so black cannot be lightened this way.
    auto adjust = [Percent](int channel) { return RoundToInt(channel + channel * Percent / 100.0); };
    return ColorOf(adjust(c.R), adjust(c.G), adjust(c.B));
}

void DrawStyledSelection(TCanvas& Canvas, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
    TColor InnerTopColor, TColor InnerBottomColor, TColor BorderColor, TColor CornerColor, TColor BackgroundColor,
    const TRect& R, int Part)
{
    // The box's rows run from T to B inclusive and its columns from L to
    // Right - 1, leaving a gap of one column and one row to the next cell's box.
    const int L = R.Left;
    const int T = R.Top;
    const int Right = R.Right - 1;
    const int B = R.Bottom - 2;
    const int middle = T + (B - T) / 2;
    const bool leftEnd = Part == 0 || Part == 1;
    const bool rightEnd = Part == 0 || Part == 2;
    // A rounded end gives up two columns, one for the border and one for the inner line. A piece
    // without that end runs straight to its edge, so neighbouring cells read as one box.
    const int insetLeft = leftEnd ? L + 2 : L;
    const int insetRight = rightEnd ? Right - 2 : Right;

    // The vertical inner lines change colour at middle: the top colour stops just before that row
    // and the bottom colour starts on it. For R of 0, 0, 20, 12 the box has rows 0 to 10 and
    // middle is 5.
    Canvas.Pen()->SetColor(InnerTopColor);
    Line(Canvas, L, T + 1, Right, T + 1);
    if (leftEnd)
        Line(Canvas, L + 1, T + 1, L + 1, middle);
    if (rightEnd)
        Line(Canvas, Right - 2, T + 1, Right - 2, middle);

    Canvas.Pen()->SetColor(InnerBottomColor);
    Line(Canvas, L, B - 1, Right, B - 1);
    if (leftEnd)
        Line(Canvas, L + 1, middle, L + 1, B - 1);
    if (rightEnd)
        Line(Canvas, Right - 2, middle, Right - 2, B - 1);

    Canvas.Pen()->SetColor(BorderColor);
    Line(Canvas, insetLeft, T, insetRight, T);
    Line(Canvas, insetLeft, B, insetRight, B);
    if (rightEnd)
        Line(Canvas, Right - 1, T + 2, Right - 1, B - 1);
    if (leftEnd)
        Line(Canvas, L, T + 2, L, B - 1);

    // Must run after the lines, because the inner ones start in the outermost column and leave
    // their colour where the rounding belongs. At each corner three pixels take CornerColor and
    // the outermost one takes BackgroundColor, which makes the box look round.
    auto corners = [&](int outer, int inner) {
        const std::array<TPoint, 6> rounding{
            {{inner, T}, {inner, T + 1}, {outer, T + 1}, {inner, B}, {inner, B - 1}, {outer, B - 1}}};
        for (TPoint p : rounding)
            Canvas.SetPixels(p.X, p.Y, CornerColor);
        Canvas.SetPixels(outer, T, BackgroundColor);
        Canvas.SetPixels(outer, B, BackgroundColor);
    };
    if (leftEnd)
        corners(L, L + 1);
    if (rightEnd)
        corners(Right - 1, Right - 2);

    constexpr int kSteps = 16;
    // Just the area within the inner lines, so filling last does not touch them. In the 20 by 12
    // example a whole box fills columns 2 to 16 and rows 2 to 8.
    const TRect inside{insetLeft, T + 2, insetRight, B - 1};
    if (ColorTo == clNone) {
        FillRectWithColor(Canvas, inside, Color);
    } else if (MirrorColor == clNone) {
        DrawSteppedGradient(Canvas, Color, ColorTo, kSteps, inside, false);
    } else {
        TRect upper = inside;
        TRect lower = inside;
        upper.Bottom = lower.Top = inside.Top + inside.Height() / 2;
        DrawSteppedGradient(Canvas, Color, ColorTo, kSteps, upper, false);
        DrawSteppedGradient(Canvas, MirrorColor, MirrorColorTo, kSteps, lower, false);
    }
}

