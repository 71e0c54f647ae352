#include "tools/memoview/PrintPreview.h"

#include "memo/QuillMemo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Printers.h"

#include <algorithm>
#include <string>

namespace memoview {

void ShowPrintPreview(TForm& Owner, TQuillMemo& Memo)
{
    TPrinter* printer = Printer();
    const int width = printer->PageWidth(), height = printer->PageHeight();
    // The page is drawn at the printer's resolution with the printer's layout,
    // so the preview shows the pages a print job makes, line for line.
    TBitmap page(width, height);
    page.Canvas()->Font()->SetPixelsPerInch(TPrinter::Resolution);
    const int pages = Memo.NumberOfPages(*page.Canvas(), width, height);
    int shown = 0;

    TForm preview(&Owner);
    preview.SetBounds(Owner.Left() + 20, Owner.Top() + 20, 520, 720);
    preview.SetKeyPreview(true);
    auto showPage = [&](int Number) {
        shown = std::clamp(Number, 1, pages);
        page.Canvas()->Brush()->SetColor(clWhite);
        page.Canvas()->FillRect({0, 0, width, height});
        Memo.PrintToCanvas(*page.Canvas(), width, height, shown);
        preview.SetCaption("Print preview - page " + std::to_string(shown) + " of " + std::to_string(pages));
        preview.Invalidate();
    };
    preview.OnPaint = [&](TObject*) {
        // The whole page fits the window, its proportions kept.
        TCanvas& canvas = *preview.Canvas();
        const int cw = preview.ClientWidth(), ch = preview.ClientHeight();
        canvas.Brush()->SetColor(clGray);
        canvas.FillRect({0, 0, cw, ch});
        // The paper, and the page where the printer puts it on the paper.
        const int paperW = printer->PaperWidth(), paperH = printer->PaperHeight();
        const double scale = std::min((cw - 16) / double(paperW), (ch - 16) / double(paperH));
        const int w = static_cast<int>(paperW * scale), h = static_cast<int>(paperH * scale);
        const int x = (cw - w) / 2, y = (ch - h) / 2;
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect({x, y, x + w, y + h});
        const int inX = x + static_cast<int>(TPrinter::PageOffset * scale);
        const int inY = y + static_cast<int>(TPrinter::PageOffset * scale);
        canvas.StretchDraw({inX, inY, inX + static_cast<int>(width * scale), inY + static_cast<int>(height * scale)}, &page);
    };
    preview.OnKeyDown = [&](TObject*, unsigned short& Key, TShiftState) {
        switch (Key) {
        case VK_NEXT: showPage(shown + 1); break;
        case VK_PRIOR: showPage(shown - 1); break;
        case VK_HOME: showPage(1); break;
        case VK_END: showPage(pages); break;
        case VK_ESCAPE: preview.SetModalResult(mrCancel); break;
        default: return;
        }
        Key = 0;
    };
    showPage(1);
    preview.ShowModal();
}

} // namespace memoview
