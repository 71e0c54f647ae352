// Printed pages: a page's layout, the number of pages, a page drawn on a canvas, and print jobs
// on the process's printer (every page, a range of pages, or the selection).
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Lays out and prints the memo's pages; the memo's print members hand their work to it.
class TMemoPrinter {
public:
    using PageLayout = TQuillCustomMemo::PageLayout;
    using TPrintedRowTable = TQuillCustomMemo::TPrintedRowTable;

    explicit TMemoPrinter(TQuillCustomMemo& Memo) : FMemo(Memo) {}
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
    PageLayout LayOutPage(TCanvas& Canvas, int PageWidth, int PageHeight) const;

    TQuillCustomMemo& FMemo;
};

} // namespace memo
