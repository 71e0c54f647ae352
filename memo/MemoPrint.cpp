// Printed pages of the memo: options, page geometry and drawing a page onto any canvas.
#include "memo/MemoPrint.h"

#include "memo/MemoText.h"
#include "memo/QuillMemo.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

void TPrintOptions::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPrintOptions*>(Source);
    if (!other) throw EInvalidCast("Invalid class typecast");
    JobName = other->JobName;
    Title = other->Title;
    PageNr = other->PageNr;
    PrintLineNumbers = other->PrintLineNumbers;
    MarginLeft = other->MarginLeft;
    MarginRight = other->MarginRight;
    MarginTop = other->MarginTop;
    MarginBottom = other->MarginBottom;
    PagePrefix = other->PagePrefix;
}

TQuillCustomMemo::PageLayout TQuillCustomMemo::LayOutPage(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    Canvas.SetFont(FFont.get());
    PageLayout page;
    page.Text = {FPrintOptions->MarginLeft, FPrintOptions->MarginTop, PageWidth - FPrintOptions->MarginRight,
                 PageHeight - FPrintOptions->MarginBottom};
    page.LineHeight = Canvas.TextHeight("W_") + 3;
    if (FPrintOptions->PageNr) {
        page.PageNumberBand = {page.Text.Left, page.Text.Bottom - page.LineHeight, page.Text.Right, page.Text.Bottom};
        page.Text.Bottom -= page.LineHeight;
    }
    page.TitleHeight = FPrintOptions->Title.empty() ? 0 : page.LineHeight;
    // A page too low for one line still takes one, so that every line is printed somewhere.
    page.LinesPerPage = std::max((page.Text.Height() - page.TitleHeight) / page.LineHeight, 1);
    // Lines wider than the paper wrap: no text is lost past the right margin.
    page.CharWidth = std::max(Canvas.TextWidth("w"), 1);
    page.Columns = std::max((page.Text.Width() - PrintedNumberField(page.CharWidth)) / page.CharWidth, 1);
    FPrintAdvances.clear();
    FPrintClusterAdvances.clear();
    return page;
}

int TQuillCustomMemo::PrintedNumberField(int CharWidth) const
{
    if (!FPrintOptions->PrintLineNumbers) return 0;
    return memo::Length(std::to_string(FLines->Count()) + FGutter->NumberSuffix()) * CharWidth;
}

int TQuillCustomMemo::NumberOfPages(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    PageLayout page = LayOutPage(Canvas, PageWidth, PageHeight);
    // Measuring characters only fills the memo's caches.
    const long long rows = const_cast<TQuillCustomMemo&>(*this).PrintedRowTable(Canvas, page).FirstRow.back();
    return static_cast<int>(std::max(rows - 1, 0LL) / page.LinesPerPage + 1);
}

namespace {

// Text drawn at the band's top, centred when it fits and from the left edge when not.
void DrawCentred(TCanvas& Canvas, const TRect& Band, const std::string& Text)
{
    int width = Canvas.TextWidth(Text);
    int x = width < Band.Width() ? Band.Left + (Band.Width() - width) / 2 : Band.Left;
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.TextOut(x, Band.Top, Text);
}

} // namespace

void TQuillCustomMemo::PrintToCanvas(TCanvas& Canvas, int PageWidth, int PageHeight, int PageNr)
{
    PageLayout page = LayOutPage(Canvas, PageWidth, PageHeight);
    int y = page.Text.Top;
    if (page.TitleHeight > 0) {
        DrawCentred(Canvas, {page.Text.Left, y, page.Text.Right, y + page.TitleHeight}, FPrintOptions->Title);
        y += page.TitleHeight;
    }
    if (PageNr < 1) return;
    // The page's first row, the line it lies in, and how many rows of that line the pages before it hold.
    const TPrintedRowTable& table = PrintedRowTable(Canvas, page);
    const long long firstRow = static_cast<long long>(PageNr - 1) * page.LinesPerPage;
    if (firstRow >= table.FirstRow.back()) return;
    int line = static_cast<int>(std::upper_bound(table.FirstRow.begin(), table.FirstRow.end(), firstRow) - table.FirstRow.begin()) - 1;
    int skip = static_cast<int>(firstRow - table.FirstRow[static_cast<size_t>(line)]);
    TStyle style;
    GetLineStartStyle(line, style);
    for (int left = page.LinesPerPage; left > 0 && line < FLines->Count(); ++line, skip = 0) {
        const long long lineRows = table.FirstRow[static_cast<size_t>(line) + 1] - table.FirstRow[static_cast<size_t>(line)];
        const int rows = static_cast<int>(std::min<long long>(lineRows - skip, left));
        PaintLine(Canvas, line, -1, {page.Text.Left, y, page.Text.Right, y + rows * page.LineHeight}, plPrint, style,
                  PrintedRowSpan(table, line, skip, skip + rows, page.Columns, page.LineHeight));
        y += rows * page.LineHeight;
        left -= rows;
    }
    if (FPrintOptions->PageNr) {
        Canvas.SetFont(FFont.get());
        DrawCentred(Canvas, page.PageNumberBand, FPrintOptions->PagePrefix + " " + std::to_string(PageNr));
    }
}

std::string TQuillCustomMemo::PrintedLineNumber(int LineIndex) const
{
    std::string text = std::to_string(LineIndex + FGutter->LineNumberStart());
    if (FGutter->ShowLeadingZeros() && static_cast<int>(text.size()) < FGutter->DigitCount())
        text.insert(0, static_cast<size_t>(FGutter->DigitCount()) - text.size(), '0');
    return text + FGutter->NumberSuffix();
}
