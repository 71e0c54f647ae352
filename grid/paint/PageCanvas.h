// A canvas seen in tenths of a millimetre with y growing upwards: the page's top edge
// is y = 0 and everything on the page has negative y. The page engine lays pages out
// in these units whatever the device's resolution; every call converts to device pixels.
// A cell's drawing steps see the screen through the same calls, in its own pixels.
#pragma once

#include "platform/graphics/Canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grid {

// Text extents by font and text, in device pixels, kept over the passes of one print
// job: counting and drawing measure every cell's text alike.
class TTextExtentCache {
public:
    // The extent of Text in Canvas's font, measured once.
    TSize Extent(TCanvas& Canvas, std::string_view Text);
    // Its width alone: a single line's is found by shaping without a full
    // layout, the same width for far less work.
    int Width(TCanvas& Canvas, std::string_view Text);
    // Its height laid out in lines of LineWidth, broken between words.
    int WrappedHeight(TCanvas& Canvas, std::string_view Text, int LineWidth);
    // Whether Text, broken between words in lines of LineWidth, stays one line as wide as
    // it is: printable ASCII (drawn in the font itself, no fallback font taking part)
    // narrower than the line.
    bool OneLine(TCanvas& Canvas, std::string_view Text, int LineWidth);
    void Clear();

private:
    struct TTextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view Text) const noexcept { return std::hash<std::string_view>{}(Text); }
    };
    using TExtents = std::unordered_map<std::string, TSize, TTextHash, std::equal_to<>>;
    struct TFontExtents {
        std::string Name;
        int Height;
        std::uint32_t Style;
        int Orientation;
        TExtents Extents;
        // Wrapped heights by the width's four bytes and the text.
        std::unordered_map<std::string, int, TTextHash, std::equal_to<>> Wrapped;
    };
    // The measures kept for Canvas's font, room made for one more; a kept
    // height below 0 is not measured yet.
    TFontExtents& FontMeasures(TCanvas& Canvas);
    TExtents& FontExtents(TCanvas& Canvas) { return FontMeasures(Canvas).Extents; }
    std::vector<TFontExtents> FFonts;
    std::size_t FCount = 0;
};

class TPageCanvas {
public:
    // Extents come from Extents when given.
    explicit TPageCanvas(TCanvas& Canvas, TTextExtentCache* Extents = nullptr);
    // The canvas in its own pixels, y downwards: what draws on a page draws on the screen.
    static TPageCanvas Pixels(TCanvas& Canvas);

    TCanvas& Canvas() const noexcept { return FCanvas; }
    // The device's resolution, in pixels per inch.
    int DpiX() const noexcept { return FDpiX; }
    int DpiY() const noexcept { return FDpiY; }

    int ToDeviceX(int X) const noexcept;
    int ToDeviceY(int Y) const noexcept;
    int ToLogicalX(int X) const noexcept;
    int ToLogicalY(int Y) const noexcept;
    TPoint LPtoDP(TPoint P) const noexcept { return {ToDeviceX(P.X), ToDeviceY(P.Y)}; }
    TPoint DPtoLP(TPoint P) const noexcept { return {ToLogicalX(P.X), ToLogicalY(P.Y)}; }
    TRect LPtoDP(const TRect& R) const noexcept;
    TRect DPtoLP(const TRect& R) const noexcept;
    // Y moved Distance down the canvas.
    int Below(int Y, int Distance) const noexcept { return FYUp ? Y - Distance : Y + Distance; }

    // Font heights: a negative height is the character height, as for any font.
    void SetFontHeight(int Height) const;
    TSize TextExtent(std::string_view Text) const;
    int TextWidth(std::string_view Text) const;
    int TextHeight(std::string_view Text) const { return TextExtent(Text).cy; }
    // Text's height in device pixels, measured once a job where the page keeps extents.
    int DeviceTextHeight(std::string_view Text) const;
    // Whether Text, wrapped in lines DeviceWidth pixels wide, stays one line: answered only
    // where the page keeps extents (false elsewhere, where it is not measured).
    bool DeviceOneLine(std::string_view Text, int DeviceWidth) const;
    // Text with its top-left corner at (X, Y); clipped to Clip when given.
    void TextOut(int X, int Y, std::string_view Text) const;
    void TextOutClipped(const TRect& Clip, int X, int Y, std::string_view Text) const;
    // Formatted text in R (top > bottom) as TCanvas::TextRect lays it out.
    void TextRect(const TRect& R, std::string Text, TTextFormat Format) const;
    // The formatted text's height for width W.
    int MeasureWrapped(int Width, std::string Text) const;
    // The room of a box Width by Height in the current font: the bytes a line of it shows at
    // most (as many of its narrowest characters as a line holds, four bytes each) and the lines
    // it shows at most. A page lays out no more of a long text than that.
    struct TShowable {
        std::int64_t LineBytes;
        std::int64_t Lines;
    };
    TShowable Showable(int Width, int Height) const;

    // The pen's width in tenths of a millimetre (at least one device pixel, or the least width
    // set).
    void SetPenWidth(int Width) const;
    // A page shown smaller than drawn keeps its lines at least this many device pixels wide,
    // so that they still cover a pixel of the smaller picture.
    void SetLeastPenWidth(int DevicePixels) noexcept { FLeastPen = DevicePixels; }
    // A line with the canvas's pen. Lines are kept until Flush, joined where
    // they continue each other, and drawn over what the page holds then.
    void Line(int X1, int Y1, int X2, int Y2);
    // A gradient from From to To down R, for a cell in which nothing else is drawn: kept
    // until Flush and drawn there before the lines, the cells of one column that meet
    // one under another, alike in colours and height, as one run (a document's page then
    // places them once, not once a row).
    void KeepGradient(const TRect& R, TColor From, TColor To);
    // Draws the kept gradients, then the kept lines.
    void Flush();
    // Draws the kept gradients alone: what is drawn next lies over them.
    void FlushGradients();
    void FillRect(const TRect& R) const;

private:
    struct TLinePen {
        TColor Color;
        int Width;
        TPenStyle Style;
        bool operator==(const TLinePen&) const = default;
    };
    struct TLineSegment {
        int Fixed, From, To; // y and x range of a horizontal line, x and y range of a vertical one
    };
    struct TPenLines {
        TLinePen Pen;
        std::vector<TLineSegment> Horizontal, Vertical;
        std::vector<TRect> Slanted; // from (Left, Top) to (Right, Bottom)
    };
    // Count cells of Height from Top on down, between Left and Right.
    struct TGradientRun {
        TColor From, To;
        int Left, Right, Top, Height, Count;
    };
    void FlushLines();
    TCanvas& FCanvas;
    TTextExtentCache* FExtents;
    int FDpiX, FDpiY;
    // Device pixels per unit across and down, and units per device pixel.
    double FToDeviceX, FToDeviceY, FToLogicalX, FToLogicalY;
    bool FYUp = true;
    int FLeastPen = 1;
    std::vector<TPenLines> FLines;
    std::vector<TGradientRun> FGradients;
};

} // namespace grid
