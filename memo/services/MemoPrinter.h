// Printed pages: a page's layout, the number of pages, a page drawn on a canvas, and print jobs
// on the process's printer (every page, a range of pages, or the selection).
#pragma once

#include "memo/MemoGeometry.h"
#include "memo/MemoPrintLayout.h"
#include "memo/services/MemoServiceRoles.h"

#include <memory>
#include <string>

class TFont;
class TPrintOptions;
class TQuillCustomMemo;
class TQuillCustomMemoStyler;
class TQuillGutter;
class TWinControl;
struct TStyle;

namespace memo {

// What printing asks of the memo beyond its lines and selection: the print options, the font
// and gutter it prints with, the printed rows of its lines, a line painted on paper, and the
// window a copy of the selection is printed from.
class TPrinterOwner : public TServiceLines, public TServiceCaret {
public:
    virtual TPrintOptions& PrintOptions() = 0;
    virtual TFont& Font() = 0;
    virtual TQuillGutter& Gutter() = 0;
    virtual TQuillCustomMemoStyler* SyntaxStyles() = 0;
    virtual std::string Selection() = 0;
    virtual TWinControl& Host() = 0;
    // Soft wrap: the lines are rows cut at a width, each continuation flagged as wrapped.
    virtual bool SoftWrapping() = 0;
    virtual TWordWrapStyle WordWrap() = 0;
    virtual int RightMargin() = 0;
    // The text's own line a row of a soft-wrapped text belongs to.
    virtual int LogicalLineIndex(int Line) = 0;
    // Forgets the character widths measured on the last page's canvas.
    virtual void ForgetPrintAdvances() = 0;
    // Measuring characters only fills the memo's caches.
    virtual const TPrintedRowTable& PrintedRowTable(TCanvas& Canvas, const TPageLayout& Page) = 0;
    virtual TPrintRows PrintedRowSpan(const TPrintedRowTable& Table, int Line, int From, int To, int Columns, int Height) = 0;
    virtual void LineStartStyle(int Line, TStyle& Style) = 0;
    virtual void PaintPrintedLine(TCanvas& Canvas, int Line, const TRect& Rect, TStyle& Style, TPrintRows Rows) = 0;

protected:
    ~TPrinterOwner() = default;
};

// Lays out and prints the memo's pages; the memo's print members hand their work to it.
class TMemoPrinter {
public:
    explicit TMemoPrinter(TPrinterOwner& Owner);
    ~TMemoPrinter();
    TMemoPrinter(const TMemoPrinter&) = delete;
    TMemoPrinter& operator=(const TMemoPrinter&) = delete;

    int PrintedNumberField(int CharWidth) const;
    int NumberOfPages(TCanvas& Canvas, int PageWidth, int PageHeight) const;
    void PrintToCanvas(TCanvas& Canvas, int PageWidth, int PageHeight, int PageNr);
    std::string PrintedLineNumber(int LineIndex) const;
    void Print();
    void PrintPages(int FromPage, int ToPage);
    void PrintSelection();

private:
    TPageLayout LayOutPage(TCanvas& Canvas, int PageWidth, int PageHeight) const;
    // One document with the pages From to To (held to the text's last page).
    void PrintJob(int From, int To);
    // Soft wrap cuts the lines at the window's width (or a margin wider than the page): such
    // rows would print at the window's width, or be cut again at the paper's edge inside their
    // words. The pages are then those of a hidden copy of the memo holding the text's own lines
    // wrapped at the page's width. Null when the lines print as they are.
    TQuillCustomMemo* PaperCopy(TCanvas& Canvas, int PageWidth, int PageHeight) const;

    TPrinterOwner& FOwner;
    // The copy is kept while the text and the page's width are unchanged, so that the pages of
    // one job or of a preview read the text once.
    mutable std::unique_ptr<TQuillCustomMemo> FPaper;
    mutable unsigned long long FPaperRevision = 0;
    mutable int FPaperColumns = 0;
};

} // namespace memo
