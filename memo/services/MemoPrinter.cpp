// Printed pages: a page's layout, the number of pages, a page drawn on a canvas, and print jobs
// on the process's printer (every page, a range of pages, or the selection).
#include "memo/services/MemoPrinter.h"

#include "memo/MemoPrint.h"
#include "memo/MemoText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Printers.h"

#include <algorithm>
#include <climits>

namespace memo {

TMemoPrinter::PageLayout TMemoPrinter::LayOutPage(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    Canvas.SetFont(FMemo.FFont.get());
    PageLayout page;
    page.Text = {FMemo.FPrintOptions->MarginLeft, FMemo.FPrintOptions->MarginTop, PageWidth - FMemo.FPrintOptions->MarginRight,
                 PageHeight - FMemo.FPrintOptions->MarginBottom};
    page.LineHeight = Canvas.TextHeight("W_") + 3;
    if (FMemo.FPrintOptions->PageNr) {
        page.PageNumberBand = {page.Text.Left, page.Text.Bottom - page.LineHeight, page.Text.Right, page.Text.Bottom};
        page.Text.Bottom -= page.LineHeight;
    }
    page.TitleHeight = FMemo.FPrintOptions->Title.empty() ? 0 : page.LineHeight;
    // A page too low for one line still takes one, so that every line is printed somewhere.
    page.LinesPerPage = std::max((page.Text.Height() - page.TitleHeight) / page.LineHeight, 1);
    // Lines wider than the paper wrap: no text is lost past the right margin.
    page.CharWidth = std::max(Canvas.TextWidth("w"), 1);
    page.Columns = std::max((page.Text.Width() - PrintedNumberField(page.CharWidth)) / page.CharWidth, 1);
    FMemo.FPrintAdvances.clear();
    FMemo.FPrintClusterAdvances.clear();
    return page;
}

int TMemoPrinter::PrintedNumberField(int CharWidth) const
{
    if (!FMemo.FPrintOptions->PrintLineNumbers) return 0;
    return memo::Length(std::to_string(FMemo.FLines->Count()) + FMemo.FGutter->NumberSuffix()) * CharWidth;
}

int TMemoPrinter::NumberOfPages(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    PageLayout page = LayOutPage(Canvas, PageWidth, PageHeight);
    // Measuring characters only fills the memo's caches.
    const long long rows = const_cast<TQuillCustomMemo&>(*&FMemo).PrintedRowTable(Canvas, page).FirstRow.back();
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

void TMemoPrinter::PrintToCanvas(TCanvas& Canvas, int PageWidth, int PageHeight, int PageNr)
{
    PageLayout page = LayOutPage(Canvas, PageWidth, PageHeight);
    int y = page.Text.Top;
    if (page.TitleHeight > 0) {
        DrawCentred(Canvas, {page.Text.Left, y, page.Text.Right, y + page.TitleHeight}, FMemo.FPrintOptions->Title);
        y += page.TitleHeight;
    }
    if (PageNr < 1) return;
    // The page's first row, the line it lies in, and how many rows of that line the pages before it hold.
    const TPrintedRowTable& table = FMemo.PrintedRowTable(Canvas, page);
    const long long firstRow = static_cast<long long>(PageNr - 1) * page.LinesPerPage;
    if (firstRow >= table.FirstRow.back()) return;
    int line = static_cast<int>(std::upper_bound(table.FirstRow.begin(), table.FirstRow.end(), firstRow) - table.FirstRow.begin()) - 1;
    int skip = static_cast<int>(firstRow - table.FirstRow[static_cast<size_t>(line)]);
    TStyle style;
    FMemo.GetLineStartStyle(line, style);
    for (int left = page.LinesPerPage; left > 0 && line < FMemo.FLines->Count(); ++line, skip = 0) {
        const long long lineRows = table.FirstRow[static_cast<size_t>(line) + 1] - table.FirstRow[static_cast<size_t>(line)];
        const int rows = static_cast<int>(std::min<long long>(lineRows - skip, left));
        FMemo.PaintLine(Canvas, line, -1, {page.Text.Left, y, page.Text.Right, y + rows * page.LineHeight}, plPrint, style,
                  FMemo.PrintedRowSpan(table, line, skip, skip + rows, page.Columns, page.LineHeight));
        y += rows * page.LineHeight;
        left -= rows;
    }
    if (FMemo.FPrintOptions->PageNr) {
        Canvas.SetFont(FMemo.FFont.get());
        DrawCentred(Canvas, page.PageNumberBand, FMemo.FPrintOptions->PagePrefix + " " + std::to_string(PageNr));
    }
}

std::string TMemoPrinter::PrintedLineNumber(int LineIndex) const
{
    std::string text = std::to_string(LineIndex + FMemo.FGutter->LineNumberStart());
    if (FMemo.FGutter->ShowLeadingZeros() && static_cast<int>(text.size()) < FMemo.FGutter->DigitCount())
        text.insert(0, static_cast<size_t>(FMemo.FGutter->DigitCount()) - text.size(), '0');
    return text + FMemo.FGutter->NumberSuffix();
}

namespace {

// One document with the pages From to To (held to the text's last page).
void PrintJob(TQuillCustomMemo& Memo, int From, int To)
{
    TPrinter* printer = Printer();
    const std::string& job = Memo.PrintOptions().JobName;
    printer->SetTitle(job.empty() ? "QuillMemo print job" : job);
    printer->BeginDoc();
    // A job that fails half way is dropped: nothing counts as printed that was not.
    auto dropOnFailure = rtl::ScopeExit([printer] { printer->Abort(); });
    TCanvas& canvas = *printer->Canvas();
    const int width = printer->PageWidth(), height = printer->PageHeight();
    const int pages = Memo.NumberOfPages(canvas, width, height);
    const int first = std::min(From, pages), last = std::min(To, pages);
    for (int page = first; page <= last; ++page) {
        if (page > first) printer->NewPage();
        Memo.PrintToCanvas(canvas, width, height, page);
    }
    printer->EndDoc();
    dropOnFailure.Release();
}

} // namespace

void TMemoPrinter::Print() { PrintJob(*&FMemo, 1, INT_MAX); }

void TMemoPrinter::PrintPages(int FromPage, int ToPage)
{
    if (FromPage <= 0 || ToPage <= 0 || ToPage < FromPage) return;
    PrintJob(*&FMemo, FromPage, ToPage);
}

void TMemoPrinter::PrintSelection()
{
    TQuillCustomMemo selection(&FMemo);
    selection.SetVisible(false);
    selection.SetParent(&FMemo);
    selection.SetPrintOptions(*FMemo.FPrintOptions);
    selection.SetSyntaxStyles(FMemo.SyntaxStyles());
    // Printed line numbers are those this memo's gutter shows beside the selected lines.
    selection.Gutter().SetLineNumberStart(std::min(FMemo.FSelStartY, FMemo.FSelEndY) + FMemo.FGutter->LineNumberStart());
    selection.Lines().Clear();
    selection.Lines().Add(FMemo.Selection());
    selection.Print();
}

} // namespace memo
