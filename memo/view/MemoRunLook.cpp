// How a run looks by its lexer state: comment, number, element, keyword and address styles over
// the memo font and background.
#include "memo/view/MemoRunLook.h"

#include "memo/MemoLineProp.h"
#include "memo/MemoStyler.h"

// Starts from the memo's font and background; each style that applies then overwrites text colour,
// font style and background together, so the last one applied wins.
memo::TRunLook memo::LookOfRun(const TRunColours& Colours, const TStyle& Q, bool ElementBackgroundAsSet)
{
    const TQuillCustomMemoStyler* styler = Colours.Styler;
    TRunLook look{Colours.FontColor, Colours.FontStyle, Colours.BkColor};
    auto charStyle = [&](const TCharStyle& s) {
        look.Font = s.TextColor;
        look.Style = s.Style;
        look.Brush = s.BkColor == clNone ? Colours.BkColor : s.BkColor;
    };
    auto element = [&] {
        // With no styler, or an index outside its list, the run falls back to the memo's plain
        // look.
        if (styler && Q.index >= 0 && Q.index < styler->AllStyles().Count()) {
            const TElementStyle& e = *styler->AllStyles().Items(Q.index);
            look.Font = e.Font().Color();
            look.Style = e.Font().Style();
            // TMemoRunPainter::Run passes false, so clNone becomes the memo background there.
            look.Brush = e.BGColor() == clNone && !ElementBackgroundAsSet ? Colours.BkColor : e.BGColor();
        } else {
            look = {Colours.FontColor, Colours.FontStyle, Colours.BkColor};
        }
    };
    if (Q.isComment && !Q.isURL && styler) {
        charStyle(styler->CommentStyle());
    } else if (!Q.isBracket || Q.isURL) {
        // Order matters: a keyword that is also an address ends in UrlStyle, or keeps its element
        // look when UrlStyle is null.
        if (Q.isnumber && styler) charStyle(styler->NumberStyle());
        if (Q.isdelimiter || Q.iskeyWord) element();
        if (Q.isURL && Colours.UrlStyle) charStyle(*Colours.UrlStyle);
    } else {
        element();
    }
    return look;
}
