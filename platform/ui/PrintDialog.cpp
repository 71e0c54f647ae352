// The print dialog over the host's dialog, feeding the process's printer.
#include "platform/ui/PrintDialog.h"

#include "platform/ui/Printers.h"

#include <algorithm>
#include <cmath>

void TPrintDialog::SetScale(double Value)
{
    // A NaN or infinite value falls back to 100; finite ones are held within 1 to 1000, so 0.5
    // becomes 1.
    FScale = std::isfinite(Value) ? std::clamp(Value, MinScale, MaxScale) : 100;
}

bool TPrintDialog::Execute()
{
    TPrinter* printer = Printer();
    ui::TPrintDialogRequest request;
    // An empty name stands for the file printer, which SetPrinterName turns back into index 0.
    request.Printer = printer->PrinterIndex() == 0 ? std::string() : printer->PrinterName();
    request.FileName = printer->FileName();
    request.MinPage = FMinPage;
    // Never below the minimum, because the clamps on the answer need an ordered range.
    request.MaxPage = std::max(FMinPage, FMaxPage);
    request.FromPage = FFromPage;
    request.ToPage = FToPage;
    request.SelectionAllowed = FSelectionAllowed;
    request.Copies = std::max(FCopies, printer->Copies());
    request.Landscape = printer->Orientation() == poLandscape;
    request.Paper = PaperChoiceOf(printer->Paper());
    request.ScaleAllowed = FScaleAllowed;
    request.Scale = FScale;
    auto answer = ui::RunPrintDialog(request);
    // A cancelled dialog leaves the printer's settings and the fields here as they were.
    if (!answer) return false;
    printer->SetPrinterName(answer->Printer);
    if (answer->Printer.empty() && !answer->FileName.empty()) printer->SetFileName(answer->FileName);
    printer->SetCopies(answer->Copies);
    printer->SetOrientation(answer->Landscape ? poLandscape : poPortrait);
    if (answer->Paper.Width > 0 || answer->Paper.Height > 0) printer->SetPaper(PaperOf(answer->Paper));
    FCopies = answer->Copies;
    if (FScaleAllowed) SetScale(answer->Scale);
    switch (answer->Range) {
    case ui::TPrintRangeKind::Selection: FPrintRange = prSelection; break;
    case ui::TPrintRangeKind::PageNums:
        FPrintRange = prPageNums;
        FFromPage = std::clamp(answer->FromPage, FMinPage, request.MaxPage);
        // Clamped from the first page just taken, so pages 7 to 3 out of 1 to 10 become 7 to 7.
        FToPage = std::clamp(answer->ToPage, FFromPage, request.MaxPage);
        break;
    default: FPrintRange = prAllPages; break;
    }
    return true;
}
