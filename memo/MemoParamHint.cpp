// The parameter hint's settings and its window.
#include "memo/MemoParamHint.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// Copies the hint's settings, and measures and draws its window. Extent and Paint have to use the
// same font and style for each part, because bold text can be wider and the window is sized from
// the sum. Assign changes nothing for a null source or one of another class.
void THintParameter::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const THintParameter*>(Source);
    if (!other) return;
    TextColor = other->TextColor;
    BkColor = other->BkColor;
    HintCharStart = other->HintCharStart;
    HintCharEnd = other->HintCharEnd;
    HintCharDelimiter = other->HintCharDelimiter;
    HintClassDelimiter = other->HintClassDelimiter;
    HintCharWriteDelimiter = other->HintCharWriteDelimiter;
}

TPoint TQuillHintForm::Extent()
{
    // Measured off screen: the window may have no surface yet.
    TBitmap probe(1, 1);
    TCanvas& c = *probe.Canvas();
    c.SetFont(&Font());
    auto width = [&](const std::string& text, int part) {
        c.Font()->SetStyle(part == Active ? TFontStyles{fsBold} : TFontStyles{});
        return c.TextWidth(text);
    };
    // Widths of 40, 30 and 20 give 96: Paint starts 2 from the left, which leaves 4 on the right.
    int w = width(Part1, 1) + width(Part2, 2) + width(Part3, 3) + 6;
    c.Font()->SetStyle({});
    return {w, c.TextHeight("h,g_`") + 5};
}

void TQuillHintForm::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.Pen()->SetColor(TColor(0x808080));
    c.Rectangle(0, 0, ClientWidth(), ClientHeight());
    c.SetFont(&Font());
    // A clear brush keeps each text from painting a box over the background.
    c.Brush()->SetStyle(bsClear);
    int x = 2;
    int part = 1;
    for (const std::string* text : {&Part1, &Part2, &Part3}) {
        c.Font()->SetStyle(part++ == Active ? TFontStyles{fsBold} : TFontStyles{});
        c.TextOut(x, 2, *text);
        x += c.TextWidth(*text);
    }
}
