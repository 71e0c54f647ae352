// Printed pages: a page's layout, the number of pages, a page drawn on a canvas, and print jobs
// on the process's printer (every page, a range of pages, or the selection).
#include "memo/services/MemoPrinter.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoPrint.h"
#include "memo/QuillMemo.h"
#include "memo/MemoText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Printers.h"

#include <algorithm>
#include <climits>

namespace memo {

TMemoPrinter::TMemoPrinter(TPrinterOwner& Owner) : FOwner(Owner) {}

TMemoPrinter::~TMemoPrinter() = default;

TPageLayout TMemoPrinter::LayOutPage(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    Canvas.SetFont(&FOwner.Font());
    const TPrintOptions& options = FOwner.PrintOptions();
    TPageLayout page;
    page.Text = {options.MarginLeft, options.MarginTop, PageWidth - options.MarginRight,
                 PageHeight - options.MarginBottom};
    page.LineHeight = Canvas.TextHeight("W_") + 3;
    if (options.PageNr) {
        page.PageNumberBand = {page.Text.Left, page.Text.Bottom - page.LineHeight, page.Text.Right, page.Text.Bottom};
        page.Text.Bottom -= page.LineHeight;
    }
    page.TitleHeight = options.Title.empty() ? 0 : page.LineHeight;
    // A page too low for one line still takes one, so that every line is printed somewhere.
    page.LinesPerPage = std::max((page.Text.Height() - page.TitleHeight) / page.LineHeight, 1);
    // Lines wider than the paper wrap: no text is lost past the right margin.
    page.CharWidth = std::max(Canvas.TextWidth("w"), 1);
    page.Columns = std::max((page.Text.Width() - PrintedNumberField(page.CharWidth)) / page.CharWidth, 1);
    FOwner.ForgetPrintAdvances();
    return page;
}

int TMemoPrinter::PrintedNumberField(int CharWidth) const
{
    if (!FOwner.PrintOptions().PrintLineNumbers) return 0;
    // A soft-wrapped text numbers its own lines, not the rows they are cut into.
    const int count = FOwner.Lines().Count();
    const int lines = FOwner.SoftWrapping() ? FOwner.LogicalLineIndex(count - 1) + 1 : count;
    return memo::Length(std::to_string(lines) + FOwner.Gutter().NumberSuffix()) * CharWidth;
}

TQuillCustomMemo* TMemoPrinter::PaperCopy(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    if (!FOwner.SoftWrapping()) return nullptr;
    const int columns = LayOutPage(Canvas, PageWidth, PageHeight).Columns;
    // Rows cut at a margin that fits the page print as they are; so do the copy's own.
    if (FOwner.WordWrap() == wwRightMargin && FOwner.RightMargin() <= columns) return nullptr;
    if (!FPaper || FPaperRevision != FOwner.Lines().Revision() || FPaperColumns != columns) {
        FPaper.reset();
        auto paper = std::make_unique<TQuillCustomMemo>(nullptr);
        paper->SetParent(&FOwner.Host());
        // The memo's settings and its text whole; the copy wraps it at the page's width.
        paper->Assign(&FOwner.Host());
        paper->SetVisible(false);
        paper->SetRightMargin(columns);
        paper->SetWordWrap(wwRightMargin);
        FPaper = std::move(paper);
        FPaperRevision = FOwner.Lines().Revision();
        FPaperColumns = columns;
    }
    // What may change while the text does not.
    FPaper->SetPrintOptions(FOwner.PrintOptions());
    FPaper->Gutter().Assign(&FOwner.Gutter());
    FPaper->SetFont(FOwner.Font());
    FPaper->SetSyntaxStyles(FOwner.SyntaxStyles());
    return FPaper.get();
}

int TMemoPrinter::NumberOfPages(TCanvas& Canvas, int PageWidth, int PageHeight) const
{
    if (TQuillCustomMemo* paper = PaperCopy(Canvas, PageWidth, PageHeight)) return paper->NumberOfPages(Canvas, PageWidth, PageHeight);
    TPageLayout page = LayOutPage(Canvas, PageWidth, PageHeight);
    const long long rows = FOwner.PrintedRowTable(Canvas, page).FirstRow.back();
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
    if (TQuillCustomMemo* paper = PaperCopy(Canvas, PageWidth, PageHeight)) {
        paper->PrintToCanvas(Canvas, PageWidth, PageHeight, PageNr);
        return;
    }
    const TPageLayout page = LayOutPage(Canvas, PageWidth, PageHeight);
    int y = page.Text.Top;
    if (page.TitleHeight > 0) {
        DrawCentred(Canvas, {page.Text.Left, y, page.Text.Right, y + page.TitleHeight}, FOwner.PrintOptions().Title);
        y += page.TitleHeight;
    }
    if (PageNr < 1) return;
    // The page's first row, the line it lies in, and how many rows of that line the pages before it hold.
    const TPrintedRowTable& table = FOwner.PrintedRowTable(Canvas, page);
    const long long firstRow = static_cast<long long>(PageNr - 1) * page.LinesPerPage;
    if (firstRow >= table.FirstRow.back()) return;
    int line = static_cast<int>(std::upper_bound(table.FirstRow.begin(), table.FirstRow.end(), firstRow) - table.FirstRow.begin()) - 1;
    int skip = static_cast<int>(firstRow - table.FirstRow[static_cast<size_t>(line)]);
    TStyle style;
    FOwner.LineStartStyle(line, style);
    for (int left = page.LinesPerPage; left > 0 && line < FOwner.Lines().Count(); ++line, skip = 0) {
        const long long lineRows = table.FirstRow[static_cast<size_t>(line) + 1] - table.FirstRow[static_cast<size_t>(line)];
        const int rows = static_cast<int>(std::min<long long>(lineRows - skip, left));
        FOwner.PaintPrintedLine(Canvas, line, {page.Text.Left, y, page.Text.Right, y + rows * page.LineHeight}, style,
                                FOwner.PrintedRowSpan(table, line, skip, skip + rows, page.Columns, page.LineHeight));
        y += rows * page.LineHeight;
        left -= rows;
    }
    if (FOwner.PrintOptions().PageNr) {
        Canvas.SetFont(&FOwner.Font());
        DrawCentred(Canvas, page.PageNumberBand, FOwner.PrintOptions().PagePrefix + " " + std::to_string(PageNr));
    }
}

std::string TMemoPrinter::PrintedLineNumber(int LineIndex) const
{
    // The rows a soft wrap continues a line on carry no number of their own.
    if (FOwner.SoftWrapping()) {
        if (memo::IsLineWrapped(FOwner.Lines(), LineIndex)) return {};
        LineIndex = FOwner.LogicalLineIndex(LineIndex);
    }
    const TQuillGutter& gutter = FOwner.Gutter();
    std::string text = std::to_string(LineIndex + gutter.LineNumberStart());
    if (gutter.ShowLeadingZeros() && static_cast<int>(text.size()) < gutter.DigitCount())
        text.insert(0, static_cast<size_t>(gutter.DigitCount()) - text.size(), '0');
    return text + gutter.NumberSuffix();
}

void TMemoPrinter::PrintJob(int From, int To)
{
    TPrinter* printer = Printer();
    const std::string& job = FOwner.PrintOptions().JobName;
    printer->SetTitle(job.empty() ? "QuillMemo print job" : job);
    printer->BeginDoc();
    // A job that fails half way is dropped: nothing counts as printed that was not.
    auto dropOnFailure = rtl::ScopeExit([printer] { printer->Abort(); });
    TCanvas& canvas = *printer->Canvas();
    const int width = printer->PageWidth(), height = printer->PageHeight();
    const int pages = NumberOfPages(canvas, width, height);
    const int first = std::min(From, pages), last = std::min(To, pages);
    for (int page = first; page <= last; ++page) {
        if (page > first) printer->NewPage();
        PrintToCanvas(canvas, width, height, page);
    }
    printer->EndDoc();
    dropOnFailure.Release();
}

void TMemoPrinter::Print() { PrintJob(1, INT_MAX); }

void TMemoPrinter::PrintPages(int FromPage, int ToPage)
{
    if (FromPage <= 0 || ToPage <= 0 || ToPage < FromPage) return;
    PrintJob(FromPage, ToPage);
}

void TMemoPrinter::PrintSelection()
{
    // A hidden memo of the selected text prints it.
    TQuillCustomMemo selection(&FOwner.Host());
    selection.SetVisible(false);
    selection.SetParent(&FOwner.Host());
    selection.SetPrintOptions(FOwner.PrintOptions());
    selection.SetSyntaxStyles(FOwner.SyntaxStyles());
    // The selection wraps as the whole text prints: at word boundaries, in the page's width.
    selection.SetFont(FOwner.Font());
    selection.SetWordWrap(FOwner.WordWrap());
    selection.SetRightMargin(FOwner.RightMargin());
    // Printed line numbers are those this memo's gutter shows beside the selected lines.
    const TSelectionBounds bounds = FOwner.SelectionBounds();
    selection.Gutter().SetLineNumberStart(std::min(bounds.StartY, bounds.EndY) + FOwner.Gutter().LineNumberStart());
    selection.Lines().Clear();
    selection.Lines().Add(FOwner.Selection());
    selection.Print();
}

} // namespace memo
