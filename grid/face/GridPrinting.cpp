// The grid's printing members: each hands its work to the grid's printer.
#include "grid/QuillGrid.h"
#include "grid/print/GridPrinter.h"

// Gives the grid its public printing calls and passes the work to FPrinting, which must exist
// before nearly all of them run. The whole-grid, selection and preview variants differ only in the
// rectangle and the SelectedOnly flag they choose, then meet in PrintGridRect, PreviewGridRect or
// PrintDrawRect. The remaining members read or set the printer's own values, so the grid keeps no
// copy here. DoGetCellPrintBorder runs the other way: the printer's access object calls it to
// raise the grid's border event.
void TQuillStringGrid::Print() { PrintGridRect({0, 0, ColCount() - 1, RowCount() - 1}, false); }
void TQuillStringGrid::PrintRect(const TGridRect& Gridrect) { PrintGridRect(Gridrect, false); }
// The selection's rectangle alone limits the output, so the flag stays false.
void TQuillStringGrid::PrintSelection() { PrintGridRect(Selection(), false); }
// Passes the whole grid with the flag true, leaving the printer to narrow the output to what is
// selected.
void TQuillStringGrid::PrintSelectedRows() { PrintGridRect({0, 0, ColCount() - 1, RowCount() - 1}, true); }
void TQuillStringGrid::PrintSelectedCols() { PrintGridRect({0, 0, ColCount() - 1, RowCount() - 1}, true); }

void TQuillStringGrid::PrintPreview(TCanvas& Canvas, const TRect& Displayrect)
{
    // Rectangle bounds are inclusive, hence the minus one: 5 columns and 10 rows give {0, 0, 4,
    // 9}. A count of zero would give -1 as the last index.
    PreviewGridRect(Canvas, Displayrect, false, {0, 0, ColCount() - 1, RowCount() - 1});
}
void TQuillStringGrid::PrintPreviewRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Gridrect)
{
    PreviewGridRect(Canvas, Displayrect, false, Gridrect);
}
void TQuillStringGrid::PrintPreviewSelection(TCanvas& Canvas, const TRect& Displayrect)
{
    PreviewGridRect(Canvas, Displayrect, false, Selection());
}
void TQuillStringGrid::PrintPreviewSelectedRows(TCanvas& Canvas, const TRect& Displayrect)
{
    PreviewGridRect(Canvas, Displayrect, true, {0, 0, ColCount() - 1, RowCount() - 1});
}
void TQuillStringGrid::PrintPreviewSelectedCols(TCanvas& Canvas, const TRect& Displayrect)
{
    PreviewGridRect(Canvas, Displayrect, true, {0, 0, ColCount() - 1, RowCount() - 1});
}
void TQuillStringGrid::PrintDraw(TCanvas& Canvas, const TRect& DrawRect)
{
    // Takes no SelectedOnly flag, unlike the print and preview paths; a narrower area is chosen by
    // calling PrintDrawRect with its own rectangle.
    PrintDrawRect(Canvas, DrawRect, {0, 0, ColCount() - 1, RowCount() - 1});
}
void TQuillStringGrid::PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& Gridrect)
{
    FPrinting->PrintDrawRect(Canvas, DrawRect, Gridrect);
}
void TQuillStringGrid::PrintGridRect(const TGridRect& GridRect, bool SelectedOnly)
{
    FPrinting->PrintGridRect(GridRect, SelectedOnly);
}
void TQuillStringGrid::PreviewGridRect(TCanvas& Canvas, const TRect& DisplayRect, bool SelectedOnly,
                                       const TGridRect& GridRect)
{
    // The flag comes before the rectangle here, whereas PrintGridRect takes the rectangle first.
    FPrinting->PreviewGridRect(Canvas, DisplayRect, SelectedOnly, GridRect);
}
int TQuillStringGrid::PrintPages(TCanvas& Canvas, int Mode, int TotalPages, bool SelectedOnly)
{
    return FPrinting->PrintPages(Canvas, Mode, TotalPages, SelectedOnly);
}
int TQuillStringGrid::PrintColWidth(int ACol) const { return FPrinting->PrintColWidth(ACol); }
int TQuillStringGrid::PrintColOffset(int ACol) const { return FPrinting->PrintColOffset(ACol); }
int TQuillStringGrid::MapFontHeight(int pointsize) const { return FPrinting->MapFontHeight(pointsize); }
// Calls a static function of the printer class, so this conversion does not depend on FPrinting,
// unlike MapFontHeight.
int TQuillStringGrid::MapFontSize(int Height) { return grid::print::TGridPrinter::MapFontSize(Height); }
int TQuillStringGrid::PreviewPage() const { return FPrinting->PreviewPage(); }
void TQuillStringGrid::SetPreviewPage(int Value) { FPrinting->SetPreviewPage(Value); }
int TQuillStringGrid::PrintNrOfPages() const { return FPrinting->PrintNrOfPages(); }
bool TQuillStringGrid::FastPrint() const { return FPrinting->FastPrint(); }
void TQuillStringGrid::SetFastPrint(bool Value) { FPrinting->SetFastPrint(Value); }
bool TQuillStringGrid::PrinterDriverFix() const { return FPrinting->PrinterDriverFix(); }
void TQuillStringGrid::SetPrinterDriverFix(bool Value) { FPrinting->SetPrinterDriverFix(Value); }
bool TQuillStringGrid::IsPrintPreview() const { return FPrinting->IsPrintPreview(); }
TRect TQuillStringGrid::PrintPageRect() const { return FPrinting->PrintPageRect(); }
int TQuillStringGrid::PrintPageWidth() const { return FPrinting->PrintPageWidth(); }
int TQuillStringGrid::PrintColStart() const { return FPrinting->PrintColStart(); }
int TQuillStringGrid::PrintColEnd() const { return FPrinting->PrintColEnd(); }

void TQuillStringGrid::DoGetCellPrintBorder(int ACol, int ARow, TCellBorders& Borders, TPen* APen)
{
    // The event takes the row before the column, the reverse of this method's parameters, and the
    // pen before the borders. With no handler, Borders and the pen stay as the caller set them.
    if (OnGetCellPrintBorder) OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}
