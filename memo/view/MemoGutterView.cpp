// The gutter as the view paints it: line numbers and the room they need, the default mark
// painter and gutter click, the active line and the memo's named looks.
#include "memo/view/MemoView.h"

#include "memo/MemoLineAttributes.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

// The bar that marks modified lines at the gutter's right edge.
constexpr int ModifiedBarWidth = 4;

std::string memo::TMemoView::FormatLineNumber(int N, int& X)
{
    std::string text = std::to_string(N);
    if (FMemo.FGutter->ShowLeadingZeros() && static_cast<int>(text.size()) < FMemo.FGutter->DigitCount())
        text.insert(0, static_cast<size_t>(FMemo.FGutter->DigitCount()) - text.size(), '0');
    FMemo.Canvas()->SetFont(&FMemo.FGutter->Font());
    int w = FMemo.Canvas()->TextWidth("W");
    const int width = FMemo.Canvas()->TextWidth(text);
    // Up to three digits stand right-aligned in the room of four; a longer number ends where
    // they end, so the gutter (grown for it) keeps a digit's room left of every number.
    X = FMemo.FGutter->GutterWidth() - FMemo.FGutter->GutterMargin();
    X += text.size() <= 3 ? static_cast<int>(4 - text.size()) * w : 4 * w - width;
    // A number too long for that place ends before the modified bar instead of under it.
    X = std::max(0, std::min(X, FMemo.FGutter->GutterWidth() - ModifiedBarWidth - 1 - width));
    return text;
}

void memo::TMemoView::FitGutterToLineNumbers()
{
    if (!FMemo.FGutter->Visible() || !FMemo.FGutter->ShowLineNumbers()) return;
    int x = 0;
    const std::string highest = FormatLineNumber(FMemo.FLines->Count() + FMemo.FGutter->LineNumberStart(), x) + FMemo.FGutter->NumberSuffix();
    const int width = FMemo.Canvas()->TextWidth(highest);
    const int w = FMemo.Canvas()->TextWidth("W");
    // Wide enough for a digit's room left of the number, and for the number before the modified bar.
    const int needed = std::max(FMemo.FGutter->GutterMargin() - 3 * w + width, w + width + ModifiedBarWidth + 1);
    FMemo.Canvas()->SetFont(FMemo.FFont.get());
    // A width set since the last fit is the one given; the fit never goes below it.
    const int current = FMemo.FGutter->GutterWidth();
    if (current != FMemo.FGutterFittedWidth) FMemo.FGutterGivenWidth = current;
    FMemo.FGutterFittedWidth = std::max(FMemo.FGutterGivenWidth, needed);
    if (FMemo.FGutterFittedWidth != current) FMemo.FGutter->SetGutterWidth(FMemo.FGutterFittedWidth);
}

void memo::TMemoView::DefaultGutterDraw(TCanvas& ACanvas, int LineNo, TRect rct)
{
    int x = rct.Left, top = rct.Top;
    if (FMemo.FoldingActive()) LineNo = FMemo.LineFromDisplayRow(LineNo);
    if (FMemo.FMarkerList->Markers().MarkerAtLine(LineNo)) {
        FMemo.FMarkerList->DrawImage(ACanvas, x + 1, top + 2, FMemo.FMarkerList->ImageIndexAt(LineNo));
        x += 16;
    }
    if (memo::Bookmark(*FMemo.FLines, LineNo)) {
        ACanvas.Brush()->SetColor(clBlue);
        ACanvas.FillRect({x + 2, top + 2, x + 8, top + 8});
    }
    if (FMemo.FGutter->ShowLineNumbers()) {
        ACanvas.Brush()->SetStyle(bsClear);
        ACanvas.SetFont(&FMemo.FGutter->Font());
        ACanvas.Font()->SetColor(FMemo.FGutter->LineNumberTextColor());
        int tx = 0;
        std::string text = FormatLineNumber(LineNo + FMemo.FGutter->LineNumberStart(), tx) + FMemo.FGutter->NumberSuffix();
        ACanvas.TextOut(tx, top, text);
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.SetFont(FMemo.FFont.get());
    }
    if (LineNo >= FMemo.FLines->Count()) return;
    if (FMemo.FGutter->ShowModified()) {
        TLineModifiedState state = memo::LineModifiedInt(*FMemo.FLines, LineNo);
        if (state != lmUnmodified) {
            ACanvas.Brush()->SetColor(state == lmModified ? FMemo.FGutter->ModifiedColor() : FMemo.FGutter->ModifiedColorBkg());
            ACanvas.FillRect({rct.Right - ModifiedBarWidth, top, rct.Right, rct.Bottom});
        }
    }
    if (memo::Executable(*FMemo.FLines, LineNo)) {
        ACanvas.Brush()->SetColor(clBlue);
        ACanvas.Pen()->SetColor(clNavy);
        ACanvas.Ellipse(x + 5, top + 8, x + 9, top + 12);
        ACanvas.Pen()->SetColor(clAqua);
        ACanvas.Pen()->SetWidth(1);
        ACanvas.MoveTo(x + 6, top + 8);
        ACanvas.LineTo(x + 4, top + 10);
    }
    if (memo::BreakPoint(*FMemo.FLines, LineNo)) {
        ACanvas.Brush()->SetColor(clRed);
        ACanvas.Pen()->SetColor(clBlack);
        ACanvas.Ellipse(x + 2, top + 4, x + 12, top + 14);
    }
    if (LineNo == LogicalLineIndex(FMemo.FActiveLine) && FMemo.FActiveLineSettings->ShowActiveLineIndicator()) {
        ACanvas.Brush()->SetColor(clLime);
        ACanvas.Pen()->SetColor(clGray);
        const TPoint arrow[] = {{x + 13, top + 7}, {x + 13, top + 11}, {x + 16, top + 11}, {x + 16, top + 14},
                                {x + 21, top + 9}, {x + 16, top + 4},  {x + 16, top + 7}};
        ACanvas.Polygon(arrow);
    }
}

void memo::TMemoView::DefaultGutterClick(int LineNo)
{
    FMemo.SetCurY(LineNo);
    FMemo.SetSelStart(FMemo.TextFromPos(FMemo.FCurX, FMemo.FCurY));
    FMemo.SetSelLength(0);
    FMemo.ClearSelection();
}

namespace {

struct LookColors {
    TColor Gutter, GutterTo, Border;
};

// Indexed by TQuillMemoStyle; msCustom changes nothing.
constexpr LookColors Looks[] = {
    {0xFCE1CB, 0xE0A57D, 0x962D00}, {0xCFF0EA, 0x8CC0B1, 0x588060}, {0xECE2E1, 0xB39698, 0x947C7C},
    {0xFFFFFF, 0xCCD4D8, 0x808080}, {0xFFEFE3, 0xFFD2AF, 0xFFD2AF}, {0xF2F1F0, 0xC9C2BD, 0x5C534C},
    {clBtnFace, clBtnFace, 0x000000}, {0xA8C0C0, 0xF5F9FA, 0x962D00}, {clNone, clNone, clNone},
    {0xF8F7F6, 0xE8E0DB, 0x74706F}, {0xFDF8F1, 0xFCEFD5, 0xFDDE99}, {0xFCDBC1, 0xFCEBDC, 0xCEA27D},
    {clBtnFace, clBtnFace, 0x808080}, {0xFDF6EF, 0xF0DAC7, 0xC7B29F}, {0xFFFFFF, 0xEDE5E0, 0xD2CDC8},
    {0xBFBFBF, 0x919191, 0x6D6D6D}};

} // namespace

void memo::TMemoView::SetStyle(TQuillMemoStyle AStyle)
{
    if (AStyle != msCustom) {
        const LookColors& look = Looks[AStyle];
        FMemo.FGutter->StoreColors(look.Gutter, look.GutterTo);
        SetBorderColor(look.Border);
    }
    FMemo.FGutter->SetBorderColor(FMemo.FBorderColor);
    FMemo.Invalidate();
}

void memo::TMemoView::SetComponentStyle(TQORStyle AStyle)
{
    static constexpr TQuillMemoStyle byName[] = {
        msOffice2003Blue,  msOffice2003Silver, msOffice2003Olive,  msOffice2003Classic, msOffice2007Luna,
        msOffice2007Obsidian, msWindowsXP,     msWhidbey,          msCustom,            msOffice2007Silver,
        msWindowsVista,    msWindows7,         msTerminal,         msOffice2010Blue,    msOffice2010Silver,
        msOffice2010Black};
    SetStyle(byName[AStyle]);
}

void memo::TMemoView::SetActiveLine(int Value)
{
    FMemo.FActiveLine = Value;
    if (FMemo.FActiveLineSettings->ShowActiveLineIndicator() && !FMemo.FActiveLineSettings->ShowActiveLine() && FMemo.FGutter->Visible()) {
        TRect strip{0, 0, FMemo.FGutter->Width(), FMemo.Height()};
        FMemo.InvalidateRect(&strip, false);
    }
    if (!FMemo.FActiveLineSettings->ShowActiveLine()) return;
    ScrollCaretIntoView();
    if (Value >= FMemo.FTopLine + FMemo.VisibleLineCount() || Value < FMemo.FTopLine) FMemo.FTopLine = std::max(Value, 0);
    FMemo.InvalidateClient();
}
