// The printing entry points: a print job on the printer, a preview on any canvas,
// and the grid drawn as one page.
#include "grid/CellLayout.h"
#include "grid/print/PrintOwner.h"
#include "grid/files/ExportSize.h"
#include "grid/model/PrintSettings.h"
#include "grid/print/GridPrinter.h"
#include "grid/paint/PageCanvas.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Printers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <cmath>

namespace grid::print {

namespace {

// Refuses a range beyond the tables' bound before anything is begun, naming its size: far
// more than a printed document is read for. A grid can declare a size far beyond it with
// few cells filled (a small hostile file does), and printing it would only make pages of nothing.
void CheckPrintedSize(const TCellLayout& Grid, const TGridRect& R)
{
    const std::int64_t cols = std::int64_t{std::min(R.Right, Grid.ColCount() - 1)} - std::max(R.Left, 0) + 1;
    const std::int64_t rows = std::int64_t{std::min(R.Bottom, Grid.RowCount() - 1)} - std::max(R.Top, 0) + 1;
    if (files::TableAreaFits(cols, rows)) return;
    throw EQuillGridError("Cannot print " + std::to_string(cols) + " columns and " + std::to_string(rows) +
                          " rows: a print lays out at most " + std::to_string(files::kMostTableCells) + " cells");
}

} // namespace

void TGridPrinter::PrintGridRect(const TGridRect& GridRect, bool SelectedOnly)
{
    CheckPrintedSize(FCellLayout, GridRect);
    TPrintSettings& S = FOwner->PrintSettings();
    TPrinter* printer = Printer();
    FOwner->ExportNotification(esExportStart, -1);
    // Every started export ends, also when the job is cancelled or fails.
    KeepMeasures(true);
    const auto done = rtl::ScopeExit([this] {
        FOwner->ExportNotification(esExportDone, -1);
        FExtents->Clear();
        KeepMeasures(false);
    });
    FPrintRect = GridRect;
    if (!S.UseDefaultOrientation()) printer->SetOrientation(S.Orientation());
    FPrevRect = {0, 0, static_cast<int>(std::lround(254.0 / TPrinter::Resolution * printer->PageWidth())),
                 static_cast<int>(std::lround(254.0 / TPrinter::Resolution * printer->PageHeight()))};
    printer->SetTitle(S.JobName());
    printer->BeginDoc();
    // A job that fails on the way is dropped: nothing counts as printed that was not.
    auto dropOnFailure = rtl::ScopeExit([printer] { printer->Abort(); });
    const int pages = FFastPrint ? INT_MAX : PrintPages(*printer->Canvas(), ModeCountPrint, -1, SelectedOnly);
    FPreviewPage = 1;
    FPrintPageTo = pages;
    FPrintNrOfPages = pages;
    if (FOwner->Handles(TPrintEvent::PageRange)) {
        printer->Abort();
        FOwner->PrintStart(pages, FPreviewPage, FPrintPageTo);
        // The handler may have changed the grid: the drawing pass measures again.
        KeepMeasures(true);
        if (FPreviewPage == 0 || FPrintPageTo == 0 || FPrintPageTo < FPreviewPage) {
            dropOnFailure.Release();
            return;
        }
        printer->BeginDoc();
    }
    FPrintNrOfPages = FPrintPageTo;
    PrintPages(*printer->Canvas(), ModeDraw, pages, SelectedOnly);
    printer->EndDoc();
    dropOnFailure.Release();
}

void TGridPrinter::PreviewGridRect(TCanvas& Canvas, const TRect& DisplayRect, bool SelectedOnly,
                                   const TGridRect& GridRect)
{
    CheckPrintedSize(FCellLayout, GridRect);
    FOwner->ExportNotification(esExportStart, -1);
    if (!FPreviewKeeps || !FMeasures.Kept) KeepMeasures(true);
    auto finished = rtl::ScopeExit([this, DisplayRect] {
        FOwner->ExportNotification(esExportDone, -1);
        if (!FPreviewKeeps) {
            FExtents->Clear();
            KeepMeasures(false);
        }
        FIsPrintPreview = false;
        FPreviewLeastPen = 1;
        FPrevRect = DisplayRect;
    });
    FPrintRect = GridRect;
    // The printer's own page is laid out and drawn at its resolution, then shown in
    // DisplayRect: the preview breaks its pages exactly where the printed document does.
    const TPrintSettings& S = FOwner->PrintSettings();
    TPrinterPageRecording page(S.UseDefaultOrientation() ? Printer()->Orientation() : S.Orientation());
    FPrevRect = {0, 0, page.PageWidth(), page.PageHeight()};
    // A line thinner than a screen pixel would fade from the smaller picture, where printed it shows.
    const double scale = page.ScaleIn(DisplayRect);
    FPreviewLeastPen = scale > 0 && scale < 1 ? static_cast<int>(std::ceil(1 / scale)) : 1;
    int pages = 1;
    if (!FFastPrint) {
        TMeasures& kept = FMeasures;
        if (FPreviewKeeps && kept.Pages > 0 && kept.PagesRange == GridRect && kept.PagesSelectedOnly == SelectedOnly) {
            pages = kept.Pages;
        } else {
            pages = PrintPages(page.Canvas(), ModeCountPreview, -1, SelectedOnly);
            kept.Pages = FPreviewKeeps ? pages : 0;
            kept.PagesRange = GridRect;
            kept.PagesSelectedOnly = SelectedOnly;
        }
        FPrintNrOfPages = pages;
    }
    FIsPrintPreview = true;
    int from = 1, to = pages;
    if (FOwner->Handles(TPrintEvent::PageRange)) {
        FOwner->PrintStart(pages, from, to);
        KeepMeasures(true);
    }
    if (from > 0 && to > 0 && to >= from) {
        PrintPages(page.Canvas(), ModePreview, pages, SelectedOnly);
        page.PaintOn(Canvas, DisplayRect);
    }
}

void TGridPrinter::KeepPreviewMeasures(bool Keep)
{
    FPreviewKeeps = Keep;
    FExtents->Clear();
    KeepMeasures(Keep);
}

void TGridPrinter::PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& GridRect)
{
    CheckPrintedSize(FCellLayout, GridRect);
    KeepMeasures(true);
    const auto measured = rtl::ScopeExit([this] {
        FExtents->Clear();
        KeepMeasures(false);
    });
    FPrintRect = GridRect;
    FPrevRect = DrawRect;
    FPreviewPage = FPrintPageTo = FPrintNrOfPages = 1;
    PrintPages(Canvas, ModeDraw, 1, false);
}

} // namespace grid::print
