#include "tools/memoview/PrintPreview.h"

#include "memo/QuillMemo.h"
#include "platform/ui/Printers.h"
#include "tools/common/PagePreview.h"

#include <memory>

namespace memoview {

void ShowPrintPreview(TForm& Owner, TQuillMemo& Memo)
{
    // Each page is drawn as the printer draws it (its resolution, paper and font metrics),
    // so the preview breaks lines and pages exactly where the printed document does.
    const TPrinterOrientation orientation = Printer()->Orientation();
    auto page = std::make_unique<TPrinterPageRecording>(orientation);
    const int width = page->PageWidth(), height = page->PageHeight();
    const int pages = Memo.NumberOfPages(page->Canvas(), width, height);
    // The page last recorded, drawn again as long as it is the one shown.
    int recorded = 0;
    tools::TPreviewPages preview;
    preview.Paper = Printer()->PaperSize(orientation);
    preview.Count = [pages] { return pages; };
    preview.Draw = [&](TCanvas& Canvas, const TRect& Sheet, int Number) {
        if (Number != recorded) {
            page = std::make_unique<TPrinterPageRecording>(orientation);
            Memo.PrintToCanvas(page->Canvas(), width, height, Number);
            recorded = Number;
        }
        page->PaintOn(Canvas, Sheet);
    };
    tools::ShowPagePreview(Owner, preview);
}

} // namespace memoview
