#include "tools/gridview/PrintPreview.h"

#include "grid/QuillGrid.h"
#include "grid/print/GridPrinter.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Printers.h"
#include "tools/common/PagePreview.h"

#include <algorithm>

namespace gridview {

void ShowPrintPreview(TForm& Owner, TQuillStringGrid& Grid)
{
    TPrinter* printer = Printer();
    tools::TPreviewPages preview;
    preview.Paper = {printer->PaperWidth(), printer->PaperHeight()};
    // The grid counts its pages as it lays out the one drawn.
    preview.Count = [&Grid] { return std::max(1, Grid.PrintNrOfPages()); };
    preview.Draw = [&Grid](TCanvas& Canvas, const TRect& Sheet, int Number) {
        Grid.SetPreviewPage(Number);
        Grid.PrintPreview(Canvas, Sheet);
    };
    // Nothing changes the grid while the preview window is open: its pages are measured once.
    Grid.Printing().KeepPreviewMeasures(true);
    const rtl::ScopeExit forget([&Grid] { Grid.Printing().KeepPreviewMeasures(false); });
    tools::ShowPagePreview(Owner, preview);
}

} // namespace gridview
