#include "tools/gridview/PrintPreview.h"

#include <algorithm>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Printers.h"
#include "platform/ui/VirtualKeys.h"

namespace gridview {

namespace {

constexpr int Margin = 16;

// The paper's place in the window: as large as fits, in the printer's proportions.
TRect PaperRect(const TForm& Window)
{
    TPrinter* printer = Printer();
    const double aspect = static_cast<double>(printer->PaperHeight()) / printer->PaperWidth();
    const int roomW = std::max(1, Window.ClientWidth() - 2 * Margin);
    const int roomH = std::max(1, Window.ClientHeight() - 2 * Margin);
    int w = roomW, h = static_cast<int>(roomW * aspect);
    if (h > roomH) {
        h = roomH;
        w = static_cast<int>(roomH / aspect);
    }
    const int left = (Window.ClientWidth() - w) / 2, top = (Window.ClientHeight() - h) / 2;
    return {left, top, left + w, top + h};
}

} // namespace

void ShowPrintPreview(TForm& Owner, TQuillStringGrid& Grid)
{
    TForm window(&Owner);
    window.SetBounds(Owner.Left() + 40, Owner.Top() + 40, 620, 760);
    window.SetPosition(poDesigned);
    window.SetKeyPreview(true);
    int page = 1;
    int pages = 1;
    auto caption = [&] {
        window.SetCaption("Print Preview - page " + std::to_string(page) + " of " + std::to_string(pages));
    };
    window.OnPaint = [&](TObject*) {
        TCanvas& canvas = *window.Canvas();
        canvas.Brush()->SetColor(clGray);
        canvas.FillRect({0, 0, window.ClientWidth(), window.ClientHeight()});
        const TRect paper = PaperRect(window);
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(paper);
        Grid.SetPreviewPage(page);
        Grid.PrintPreview(canvas, paper);
        if (Grid.PrintNrOfPages() != pages) {
            pages = std::max(1, Grid.PrintNrOfPages());
            caption();
        }
    };
    auto show = [&](int Page) {
        const int wanted = std::clamp(Page, 1, pages);
        if (wanted == page) return;
        page = wanted;
        caption();
        window.Invalidate();
    };
    window.OnKeyDown = [&](TObject*, unsigned short& Key, TShiftState) {
        switch (Key) {
        case VK_NEXT:
        case VK_RIGHT: show(page + 1); break;
        case VK_PRIOR:
        case VK_LEFT: show(page - 1); break;
        case VK_HOME: show(1); break;
        case VK_END: show(pages); break;
        case VK_ESCAPE: window.SetModalResult(mrCancel); break;
        default: return;
        }
        Key = 0;
    };
    window.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { show(page + 1); };
    caption();
    window.ShowModal();
}

} // namespace gridview
