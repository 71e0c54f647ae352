// Styled text: the character format a rich-text control keeps for every
// character, runs of text in one format, and their layout on a canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

class TCanvas;

// What a character looks like beyond the base font it is drawn with.
struct TCharFormat {
    std::string FontName;  // empty: the base font's
    int HalfPoints = 0;    // 0: the base font's size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clNone;      // clNone: the base font's colour
    TColor Highlight = clNone;  // background behind the text
    // Raised (superscript, > 0) or lowered (subscript, < 0), in half-points.
    int Offset = 0;

    bool operator==(const TCharFormat&) const = default;
};

// One piece of text in one format; a line break is a "\n" in the text.
struct TRichTextRun : TCharFormat {
    std::string Text;
};

// Lays the runs out in R from its top-left, wrapping at blanks when
// WordWrap, with the canvas's font as the base; draws them unless
// MeasureOnly. Returns the size the text takes.
TSize LayoutRichText(TCanvas& Canvas, const TRect& R, const std::vector<TRichTextRun>& Runs, bool WordWrap,
                     bool MeasureOnly = false);
