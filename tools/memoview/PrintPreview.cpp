#include "tools/memoview/PrintPreview.h"

#include "memo/QuillMemo.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Printers.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace memoview {

namespace {

// The page buttons' row along the top; the paper is drawn below it.
constexpr int ButtonRow = 39;

TButton& PageButton(TForm& Preview, int Left, const std::string& Caption, std::function<void()> Turn)
{
    auto* button = new TButton(&Preview);
    button->SetParent(&Preview);
    button->SetBounds(Left, 6, 110, 27);
    button->SetCaption(Caption);
    button->OnClick = [Turn = std::move(Turn)](TObject*) { Turn(); };
    return *button;
}

} // namespace

void ShowPrintPreview(TForm& Owner, TQuillMemo& Memo)
{
    // Each page is drawn as the printer draws it (its resolution, paper and font metrics),
    // so the preview breaks lines and pages exactly where the printed document does.
    const TPrinterOrientation orientation = Printer()->Orientation();
    auto page = std::make_unique<TPrinterPageRecording>(orientation);
    const int width = page->PageWidth(), height = page->PageHeight();
    const int pages = Memo.NumberOfPages(page->Canvas(), width, height);
    int shown = 0;

    TForm preview(&Owner);
    preview.SetBounds(Owner.Left() + 20, Owner.Top() + 20, 520, 720);
    preview.SetKeyPreview(true);
    auto showPage = [&](int Number) {
        shown = std::clamp(Number, 1, pages);
        page = std::make_unique<TPrinterPageRecording>(orientation);
        Memo.PrintToCanvas(page->Canvas(), width, height, shown);
        preview.SetCaption("Print preview - page " + std::to_string(shown) + " of " + std::to_string(pages));
        preview.Invalidate();
    };
    preview.OnPaint = [&](TObject*) {
        // The whole paper fits the window below the buttons, its proportions kept.
        TCanvas& canvas = *preview.Canvas();
        const int cw = preview.ClientWidth(), ch = preview.ClientHeight() - ButtonRow;
        canvas.Brush()->SetColor(clGray);
        canvas.FillRect({0, 0, cw, preview.ClientHeight()});
        const TSize paper = TPrinter::PaperSize(orientation);
        const double scale = std::max(0.0, std::min((cw - 16) / double(paper.cx), (ch - 16) / double(paper.cy)));
        const int w = static_cast<int>(paper.cx * scale), h = static_cast<int>(paper.cy * scale);
        const int left = (cw - w) / 2, top = ButtonRow + (ch - h) / 2;
        const TRect sheet{left, top, left + w, top + h};
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(sheet);
        page->PaintOn(canvas, sheet);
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
    // The mouse turns pages too: the buttons, and the wheel a page a notch.
    PageButton(preview, 8, "< &Previous page", [&] { showPage(shown - 1); });
    PageButton(preview, 124, "&Next page >", [&] { showPage(shown + 1); });
    preview.OnMouseWheel = [&](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        if (WheelDelta == 0) return;
        showPage(WheelDelta < 0 ? shown + 1 : shown - 1);
        Handled = true;
    };
    showPage(1);
    preview.ShowModal();
}

} // namespace memoview
