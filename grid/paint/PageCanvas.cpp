// Tenths of a millimetre, y upwards, over a canvas of any resolution.
#include "grid/paint/PageCanvas.h"

#include "grid/util/QuillUtilPaint.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/PageGradient.h"
#include "platform/graphics/TextOutput.h"
#include "render/StyledFills.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace grid {

namespace {

// Rounds to the nearest, halves away from zero, so a negative value scales to the mirror of its
// positive: at 96 dpi, 100 units give 38 pixels and -100 give -38.
int Scale(int Value, double Factor) { return static_cast<int>(std::lround(Value * Factor)); }

// The height of Text laid out in Canvas's font in lines of Width pixels, broken between words.
int LaidOutHeight(TCanvas& Canvas, std::string Text, int Width)
{
    // The height of 50 is only a start: tfCalcRect makes TextRect resize the box to the text
    // instead of drawing it. tfNoPrefix keeps an ampersand as a plain character.
    TRect box{0, 0, Width, 50};
    Canvas.TextRect(box, Text, TTextFormat{tfCalcRect, tfWordBreak, tfNoPrefix});
    return box.Height();
}

} // namespace

// Finds the record for the font the canvas holds now, or adds an empty one. Name, height, style
// and orientation form the key; colour is left out because it does not alter a measure.
TTextExtentCache::TFontExtents& TTextExtentCache::FontMeasures(TCanvas& Canvas)
{
    // Far more texts than a page holds: start again rather than grow without end.
    constexpr std::size_t MostExtents = 1 << 18;
    // FCount runs over all fonts and both maps. The check comes before the lookup, so the maps are
    // emptied before the caller starts to use them; the font records themselves stay.
    if (FCount >= MostExtents) {
        for (TFontExtents& f : FFonts) {
            f.Extents.clear();
            f.Wrapped.clear();
        }
        FCount = 0;
    }
    const TFont& font = *Canvas.Font();
    auto same = [&](const TFontExtents& f) {
        return f.Height == font.Height() && f.Style == font.Style().Bits() && f.Orientation == font.Orientation() &&
               f.Name == font.Name();
    };
    auto fonts = std::find_if(FFonts.begin(), FFonts.end(), same);
    if (fonts == FFonts.end())
        fonts = FFonts.insert(FFonts.end(), {font.Name(), font.Height(), font.Style().Bits(), font.Orientation(), {}, {}});
    return *fonts;
}

TSize TTextExtentCache::Extent(TCanvas& Canvas, std::string_view Text)
{
    TExtents& extents = FontExtents(Canvas);
    auto it = extents.find(Text);
    // A negative cy marks an entry that Width made without a height. It is measured in full here
    // and overwritten in place, without raising FCount, since it was counted when it was added.
    if (it != extents.end() && it->second.cy >= 0) return it->second;
    const TSize size = Canvas.TextExtent(Text);
    if (it != extents.end()) return it->second = size;
    ++FCount;
    return extents.emplace(std::string(Text), size).first->second;
}

// Cheaper than Extent, as it asks for the width alone. Entries from either method serve, because
// cx is valid in both.
int TTextExtentCache::Width(TCanvas& Canvas, std::string_view Text)
{
    TExtents& extents = FontExtents(Canvas);
    if (auto it = extents.find(Text); it != extents.end()) return it->second.cx;
    int width = 0;
    // If the line measure fails, the full extent is taken and cached instead.
    if (!GetLineTextWidth(Canvas.Handle(), Text, width)) return Extent(Canvas, Text).cx;
    ++FCount;
    // The -1 tells Extent that the height is still unknown.
    return extents.emplace(std::string(Text), TSize{width, -1}).first->second.cx;
}

int TTextExtentCache::WrappedHeight(TCanvas& Canvas, std::string_view Text, int LineWidth)
{
    // One line is as high as any, found by shaping alone: only the width is kept.
    if (OneLine(Canvas, Text, LineWidth)) return Extent(Canvas, "gh").cy;
    auto& wrapped = FontMeasures(Canvas).Wrapped;
    // The key is the width's raw bytes followed by the text. The prefix has a fixed length, so two
    // different pairs cannot give the same key, as width 1 with "5a" and width 15 with "a" would
    // if written as digits.
    std::string key(sizeof LineWidth, '\0');
    std::memcpy(key.data(), &LineWidth, sizeof LineWidth);
    key += Text;
    if (auto it = wrapped.find(key); it != wrapped.end()) return it->second;
    const int height = LaidOutHeight(Canvas, std::string(Text), LineWidth);
    ++FCount;
    return wrapped.emplace(std::move(key), height).first->second;
}

// True only when the text surely fits on one line. False means no more than that it must be laid
// out to find out.
bool TTextExtentCache::OneLine(TCanvas& Canvas, std::string_view Text, int LineWidth)
{
    // Every character takes a pixel at least: a text of as many characters as the line has
    // pixels is not one line, and is never shaped as one (its width would pass what a
    // shaped line's measure holds).
    if (Text.empty() || Text.size() >= static_cast<std::size_t>(std::max(LineWidth, 0))) return false;
    // Line breaks, tabs and bytes outside ASCII fail this test and leave the text to the full
    // layout.
    const bool plainAscii = std::all_of(Text.begin(), Text.end(), [](char C) { return C >= ' ' && C <= '~'; });
    return plainAscii && Width(Canvas, Text) < LineWidth;
}

void TTextExtentCache::Clear()
{
    // The count must fall with the records, or the limit in FontMeasures would be reached too
    // early.
    FFonts.clear();
    FCount = 0;
}

// Extents may be null, and each text is then measured afresh. Otherwise the cache is only pointed
// to and must outlive this object.
TPageCanvas::TPageCanvas(TCanvas& Canvas, TTextExtentCache* Extents)
    : FCanvas(Canvas), FExtents(Extents), FDpiX(GetDeviceCaps(Canvas.Handle(), LOGPIXELSX)),
      FDpiY(GetDeviceCaps(Canvas.Handle(), LOGPIXELSY))
{
    // A device that reports no resolution is treated as a screen, which also keeps the divisions
    // below from dividing by zero.
    if (FDpiX <= 0) FDpiX = ScreenPixelsPerInch;
    if (FDpiY <= 0) FDpiY = ScreenPixelsPerInch;
    // An inch is 254 tenths of a millimetre, so at 96 dpi 254 units become 96 pixels.
    FToDeviceX = FDpiX / 254.0;
    FToDeviceY = FDpiY / 254.0;
    FToLogicalX = 254.0 / FDpiX;
    FToLogicalY = 254.0 / FDpiY;
}

// The same interface with coordinates passed through unscaled, y downwards and no extent cache.
TPageCanvas TPageCanvas::Pixels(TCanvas& Canvas)
{
    TPageCanvas pixels(Canvas);
    pixels.FToDeviceX = pixels.FToDeviceY = pixels.FToLogicalX = pixels.FToLogicalY = 1.0;
    pixels.FYUp = false;
    return pixels;
}

int TPageCanvas::ToDeviceX(int X) const noexcept { return Scale(X, FToDeviceX); }
// Page y grows upwards and device y downwards, hence the sign: at 96 dpi, -254 becomes 96.
int TPageCanvas::ToDeviceY(int Y) const noexcept { return Scale(FYUp ? -Y : Y, FToDeviceY); }
int TPageCanvas::ToLogicalX(int X) const noexcept { return Scale(X, FToLogicalX); }
int TPageCanvas::ToLogicalY(int Y) const noexcept { return FYUp ? -Scale(Y, FToLogicalY) : Scale(Y, FToLogicalY); }

// Each edge is converted by itself and none are swapped, so a rectangle given upside down stays
// so.
TRect TPageCanvas::LPtoDP(const TRect& R) const noexcept
{
    return {ToDeviceX(R.Left), ToDeviceY(R.Top), ToDeviceX(R.Right), ToDeviceY(R.Bottom)};
}

TRect TPageCanvas::DPtoLP(const TRect& R) const noexcept
{
    return {ToLogicalX(R.Left), ToLogicalY(R.Top), ToLogicalX(R.Right), ToLogicalY(R.Bottom)};
}

// The sign is kept because it tells character height from cell height. The size never falls below
// one pixel, since a font height of 0 would select a default size.
void TPageCanvas::SetFontHeight(int Height) const
{
    int device = Scale(std::abs(Height), FToDeviceY);
    FCanvas.Font()->SetHeight(Height < 0 ? -std::max(device, 1) : std::max(device, 1));
}

int TPageCanvas::TextWidth(std::string_view Text) const
{
    return Scale(FExtents ? FExtents->Width(FCanvas, Text) : FCanvas.TextWidth(Text), FToLogicalX);
}

TSize TPageCanvas::TextExtent(std::string_view Text) const
{
    const TSize size = FExtents ? FExtents->Extent(FCanvas, Text) : FCanvas.TextExtent(Text);
    return {Scale(size.cx, FToLogicalX), Scale(size.cy, FToLogicalY)};
}

int TPageCanvas::DeviceTextHeight(std::string_view Text) const
{
    return FExtents ? FExtents->Extent(FCanvas, Text).cy : FCanvas.TextHeight(Text);
}

// Without a cache the answer is always false, so callers must take it as "not known".
bool TPageCanvas::DeviceOneLine(std::string_view Text, int DeviceWidth) const
{
    return FExtents && FExtents->OneLine(FCanvas, Text, DeviceWidth);
}

void TPageCanvas::TextOut(int X, int Y, std::string_view Text) const
{
    FCanvas.TextOut(ToDeviceX(X), ToDeviceY(Y), Text);
}

void TPageCanvas::TextOutClipped(const TRect& Clip, int X, int Y, std::string_view Text) const
{
    FCanvas.TextRect(LPtoDP(Clip), ToDeviceX(X), ToDeviceY(Y), Text);
}

void TPageCanvas::TextRect(const TRect& R, std::string Text, TTextFormat Format) const
{
    // Box and text are local copies, so changes made to them by TextRect do not reach the caller.
    TRect device = LPtoDP(R);
    FCanvas.TextRect(device, Text, Format);
}

// The width goes to pixels before the layout and the height back to page units after it, so lines
// break where the device breaks them.
int TPageCanvas::MeasureWrapped(int Width, std::string Text) const
{
    const int device = FExtents ? FExtents->WrappedHeight(FCanvas, Text, ToDeviceX(Width))
                                : LaidOutHeight(FCanvas, std::move(Text), ToDeviceX(Width));
    return Scale(device, FToLogicalY);
}

// A generous bound on what fits, taking half the width of "i" as the narrowest character. For an
// "i" 10 wide and 40 high, a 1000 by 500 area gives 4 * 201 = 804 and 13 lines. The max calls
// guard against division by zero.
TPageCanvas::TShowable TPageCanvas::Showable(int Width, int Height) const
{
    const TSize narrowest = TextExtent("i");
    const std::int64_t perLine = std::abs(Width) / std::max(1, narrowest.cx / 2) + 1;
    const std::int64_t lines = std::abs(Height) / std::max(1, std::abs(narrowest.cy)) + 1;
    return {4 * perLine, lines};
}

void TPageCanvas::SetPenWidth(int Width) const
{
    // FLeastPen is the floor for thin lines that would scale to less.
    FCanvas.Pen()->SetWidth(std::max(FLeastPen, Scale(Width, FToDeviceX)));
}

// Nothing is drawn yet: the line is stored in device pixels under the pen's present colour, width
// and style, and FlushLines strokes it later. Set the pen before the call; changing it afterwards
// has no effect on this line.
void TPageCanvas::Line(int X1, int Y1, int X2, int Y2)
{
    const TPen& pen = *FCanvas.Pen();
    const TLinePen key{pen.Color(), pen.Width(), pen.Style()};
    auto lines = std::find_if(FLines.begin(), FLines.end(), [&](const TPenLines& l) { return l.Pen == key; });
    if (lines == FLines.end()) lines = FLines.insert(FLines.end(), TPenLines{key, {}, {}, {}});
    const int x1 = ToDeviceX(X1), y1 = ToDeviceY(Y1), x2 = ToDeviceX(X2), y2 = ToDeviceY(Y2);
    // The ends are put in ascending order, which the joining in FlushLines relies on. A line of no
    // length lands here too.
    if (y1 == y2) lines->Horizontal.push_back({y1, std::min(x1, x2), std::max(x1, x2)});
    else if (x1 == x2) lines->Vertical.push_back({x1, std::min(y1, y2), std::max(y1, y2)});
    else lines->Slanted.push_back({x1, y1, x2, y2});
}

// Extends a stored run when the colours, sides and height agree and the new cell starts just where
// the run ends. Three touching cells of height 50 become one run with Count 3; a gap or another
// height starts a new run.
void TPageCanvas::KeepGradient(const TRect& R, TColor From, TColor To)
{
    const int height = std::abs(R.Top - R.Bottom);
    if (height == 0 || R.Left == R.Right) return;
    const int top = FYUp ? std::max(R.Top, R.Bottom) : std::min(R.Top, R.Bottom);
    for (TGradientRun& run : FGradients)
        if (run.From == From && run.To == To && run.Left == R.Left && run.Right == R.Right && run.Height == height &&
            Below(run.Top, run.Count * height) == top) {
            ++run.Count;
            return;
        }
    FGradients.push_back({From, To, R.Left, R.Right, top, height, 1});
}

void TPageCanvas::Flush()
{
    // Gradients go first so that the lines lie over them. Text and FillRect are painted at once,
    // so flush before drawing what should appear on top of stored fills.
    FlushGradients();
    FlushLines();
}

void TPageCanvas::FlushGradients()
{
    if (FGradients.empty()) return;
    // Brush and pen are copied here and put back at the end, as the fills may change them.
    TBrush keptBrush;
    keptBrush.Assign(FCanvas.Brush());
    TPen keptPen;
    keptPen.Assign(FCanvas.Pen());
    for (const TGradientRun& run : FGradients) {
        auto cells = [&](int First, int Count) {
            return LPtoDP(TRect{run.Left, Below(run.Top, First * run.Height), run.Right,
                                Below(run.Top, (First + Count) * run.Height)});
        };
        TRect whole = cells(0, run.Count);
        // The run is filled as one upright rectangle, so edges that come out reversed are swapped.
        if (whole.Top > whole.Bottom) std::swap(whole.Top, whole.Bottom);
        // If the device cannot fill the whole run in one go, its cells are drawn one by one in
        // steps.
        if (FillPageGradientRun(FCanvas.Handle(), whole, run.Count, run.From, run.To)) continue;
        for (int k = 0; k < run.Count; ++k) DrawSteppedGradient(FCanvas, run.From, run.To, 64, cells(k, 1), false);
    }
    FGradients.clear();
    FCanvas.SetBrush(&keptBrush);
    FCanvas.SetPen(&keptPen);
}

void TPageCanvas::FlushLines()
{
    if (FLines.empty()) return;
    TPen kept;
    kept.Assign(FCanvas.Pen());
    std::vector<TPoint> points;
    // Lines on one row or column that meet or overlap are drawn as one.
    auto join = [&points](std::vector<TLineSegment>& Segments, bool Horizontal) {
        // Sorting by row or column and then by start puts lines that can join next to each other.
        // On one row, 0-20, 20-40 and 30-35 become 0-40, while one starting at 41 begins a new
        // run.
        std::sort(Segments.begin(), Segments.end(),
                  [](const TLineSegment& a, const TLineSegment& b) { return std::tie(a.Fixed, a.From) < std::tie(b.Fixed, b.From); });
        for (std::size_t i = 0; i < Segments.size();) {
            TLineSegment run = Segments[i];
            // The max matters for a segment that lies inside the run, such as 30-35 in 0-40, which
            // would otherwise shorten it.
            for (++i; i < Segments.size() && Segments[i].Fixed == run.Fixed && Segments[i].From <= run.To; ++i)
                run.To = std::max(run.To, Segments[i].To);
            points.push_back(Horizontal ? TPoint{run.From, run.Fixed} : TPoint{run.Fixed, run.From});
            points.push_back(Horizontal ? TPoint{run.To, run.Fixed} : TPoint{run.Fixed, run.To});
        }
    };
    for (TPenLines& lines : FLines) {
        points.clear();
        join(lines.Horizontal, true);
        join(lines.Vertical, false);
        for (const TRect& s : lines.Slanted) {
            points.push_back({s.Left, s.Top});
            points.push_back({s.Right, s.Bottom});
        }
        FCanvas.Pen()->SetColor(lines.Pen.Color);
        FCanvas.Pen()->SetWidth(lines.Pen.Width);
        FCanvas.Pen()->SetStyle(lines.Pen.Style);
        // Every line is its own polyline of two points, all stroked at once.
        const std::vector<int> counts(points.size() / 2, 2);
        PolyPolyline(FCanvas.Handle(), points.data(), counts.data(), static_cast<int>(counts.size()));
    }
    // Emptied after stroking, so a second Flush draws nothing twice.
    FLines.clear();
    FCanvas.SetPen(&kept);
}

void TPageCanvas::FillRect(const TRect& R) const { FCanvas.FillRect(LPtoDP(R)); }

} // namespace grid
