// One line of text holding right-to-left script, laid out as a whole so its runs of either
// direction stand in reading order: where each character boundary lies, what stands under a
// point, where the caret goes by arrow keys, and drawing it in colours per character range.
// Positions are character (code point) indices into the line.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Bold and italic over the characters [From, To): they change how wide glyphs are, so the line is
// laid out with them and measuring and drawing agree.
struct TBidiStyle {
    int From = 0, To = 0;
    bool Bold = false, Italic = false;
    bool operator==(const TBidiStyle&) const = default;
};

// The characters [From, To) drawn in Text's colour over Back (clNone: over what is there).
struct TBidiSpan {
    int From = 0, To = 0;
    TColor Text = clBlack;
    TColor Back = clNone;
    bool operator==(const TBidiSpan&) const = default;
};

class TBidiLine {
public:
    // Text in DC's font with Styles over it, read from the left when RightToLeft is false, else
    // from the right.
    TBidiLine(HDC DC, std::u32string_view Text, bool RightToLeft, const std::vector<TBidiStyle>& Styles = {});
    ~TBidiLine();
    TBidiLine(const TBidiLine&) = delete;
    TBidiLine& operator=(const TBidiLine&) = delete;

    int Count() const noexcept { return static_cast<int>(FBytes.size()) - 1; }
    int Width() const noexcept { return FWidth; }
    bool RightToLeft() const noexcept { return FRightToLeft; }
    // Pixels from the top of the line to its baseline.
    int Baseline() const noexcept { return FBaseline; }
    // The caret's x at the character boundary Index, in the line's own direction where two
    // runs meet.
    int CaretX(int Index) const;
    // With Nearest, the boundary nearest to X; else the character under X. X past either
    // edge gives the boundary at that edge.
    int IndexAtX(int X, bool Nearest) const;
    // The caret's next stop one step to the right (Dir 1) or left (-1) as the line is seen,
    // never inside a cluster: -1 when the step leaves the line before its start, Count() + 1
    // when it leaves after its end.
    int MoveVisually(int Index, int Dir) const;
    // The character boundaries of Text, read from the right when RightToLeft, where it may be cut
    // into stretches that, each laid out alone, stand and read as they do in Text as a whole: no
    // run of the other direction and no bracket pair crosses them. In text read from the left a
    // Latin letter followed by an ASCII character; in text read from the right a space between
    // two right-to-left letters, cut after the space. Text holding marks that embed or isolate
    // runs has none. Size: Text.size() + 1.
    static std::vector<bool> Cuts(std::u32string_view Text, bool RightToLeft);
    // The x ranges [left, right) the characters [From, To) cover, left to right.
    std::vector<std::pair<int, int>> Ranges(int From, int To) const;
    // Draws the line with its left edge at X and its baseline at Baseline, each span's background
    // filled from Top to Bottom.
    void Draw(HDC DC, int X, int Baseline, int Top, int Bottom, const std::vector<TBidiSpan>& Spans) const;

private:
    struct TLayoutFreer {
        void operator()(struct _PangoLayout* Layout) const noexcept;
    };
    struct TAttributesFreer {
        void operator()(struct _PangoAttrList* Attributes) const noexcept;
    };
    std::unique_ptr<struct _PangoLayout, TLayoutFreer> FLayout;
    // The styles the line was laid out with; colours are added to a copy when drawing.
    std::unique_ptr<struct _PangoAttrList, TAttributesFreer> FStyles;
    std::string FText;
    // Byte offset of each character and of the end.
    std::vector<int> FBytes;
    bool FRightToLeft;
    int FWidth = 0, FBaseline = 0;
    // The line in the colours of the spans drawn last, and the x ranges of their backgrounds,
    // kept while the spans stay the same: colouring the line lays all its text out again and
    // finding a range goes over all its runs, while a caret moving along it changes no colour.
    struct TColouring {
        std::vector<TBidiSpan> Spans;
        std::unique_ptr<struct _PangoLayout, TLayoutFreer> Layout;
        std::vector<std::pair<TColor, std::vector<std::pair<int, int>>>> Backgrounds;
    };
    mutable TColouring FColouring;
    int IndexOfByte(int Byte) const;
    void Colour(const std::vector<TBidiSpan>& Spans) const;
};
