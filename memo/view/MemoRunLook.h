// How a run of text looks: its text colour, font style and background, by its lexer state.
#pragma once

#include "platform/graphics/GraphicsObjects.h"

class TCharStyle;
class TQuillCustomMemoStyler;
struct TStyle;

namespace memo {

struct TRunLook {
    TColor Font;
    TFontStyles Style;
    TColor Brush;
    friend bool operator==(const TRunLook&, const TRunLook&) = default;
};

// What a run's colours come from: the memo font and background, the styler in use (none
// without one) and the look of addresses.
struct TRunColours {
    TColor FontColor = clBlack;
    TFontStyles FontStyle;
    TColor BkColor = clWhite;
    const TQuillCustomMemoStyler* Styler = nullptr;
    const TCharStyle* UrlStyle = nullptr;
};

// ElementBackgroundAsSet keeps an element style's clNone background as clNone.
TRunLook LookOfRun(const TRunColours& Colours, const TStyle& Q, bool ElementBackgroundAsSet);

} // namespace memo
