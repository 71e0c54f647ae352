// THintWindow: a popup form that never takes activation, drawn in the
// tool-tip colours.
#include "platform/ui/Hints.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// Measures, shows and draws a borderless tool-tip window. CalcHintRect sizes the text,
// ActivateHint keeps it as the caption, and Paint draws the frame before DrawHintText reads the
// caption back. Measuring and drawing share font, alignment and word wrap, so change them together
// or the text may not fit.
THintWindowClass HintWindowClass = nullptr;

THintWindow::THintWindow(TComponent* AOwner) : TCustomForm(AOwner)
{
    SetPopup(true);
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    FColor = clInfoBk;
    Font().SetColor(clInfoText);
}

TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& AHint)
{
    TBitmap probe(1, 1);
    TCanvas* c = probe.Canvas();
    c->SetFont(&Font());
    TRect r{0, 0, MaxWidth, 0};
    std::string text = AHint;
    c->TextRect(r, text, TTextFormat{tfCalcRect, tfLeft, tfWordBreak, tfNoPrefix});
    // Room for the frame: text of 100 by 13 gives 106 by 17, and Paint's inset of 2 per side
    // leaves 102 by 13.
    r.Right += 6;
    r.Bottom += 4;
    return r;
}

void THintWindow::ActivateHint(TRect Rect, const std::string& AHint)
{
    SetCaption(AHint);
    SetBoundsRect(Rect);
    if (!Visible()) Show();
    // A window already showing skips Show, so this gets the new text painted.
    Invalidate();
}

void THintWindow::ReleaseHandle() { Hide(); }

void THintWindow::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetColor(Color());
    c->Pen()->SetColor(clBlack);
    c->Rectangle(r);
    c->Font()->Assign(&Font());
    c->Brush()->SetStyle(bsClear);
    InflateRect(r, -2, -2);
    DrawHintText(*c, r);
}

void THintWindow::DrawHintText(TCanvas& ACanvas, const TRect& R)
{
    TRect r = R;
    std::string text = Caption();
    ACanvas.TextRect(r, text, TTextFormat{tfLeft, tfWordBreak, tfNoPrefix});
}
