// The printer: pages drawn on its canvas become a PDF document, written to a file or
// handed to a printer of the print system when the document ends.
#pragma once

#include "platform/classes/Object.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PrinterOrientation.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <string>
#include <vector>

// A sheet the printer prints on: the print system's name for it (empty: none known) and its size
// standing upright, in the printer's dots.
struct TPaper {
    std::string Name;
    TSize Size;
};

namespace ui {
struct TPaperChoice;
}

// A print job that cannot start, go on or be delivered.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

class TPrinter : public TObject {
    VISTRA_CLASS(TPrinter, TObject)

    TPrinter();
    ~TPrinter() override;

    // The name of the printer that writes the document to FileName.
    static constexpr const char* FilePrinterName = "Print to File";
    // The resolution the pages are drawn at, in dots per inch, both ways.
    static constexpr int Resolution = 300;

    // Starts a document on page 1; raises EPrinter when one is already open or the
    // document cannot be made.
    void BeginDoc();
    void NewPage();
    // Ends the document and delivers it; raises EPrinter when it is not delivered.
    void EndDoc();
    // Drops the open document: nothing is written or sent.
    void Abort();

    // Draws on the current page while printing; measures like the page at other times.
    TCanvas* Canvas();
    bool Printing() const noexcept { return FPrinting; }
    bool Aborted() const noexcept { return FAborted; }
    int PageNumber() const noexcept { return FPageNumber; }

    // The paper pages are laid out on and documents made of: A4 unless set.
    const TPaper& Paper() const noexcept { return FPaper; }
    // Raises EPrinter while printing, or for a sheet too small to hold a page inside its border.
    void SetPaper(const TPaper& Value);
    static TPaper A4();
    // The paper in dots, the way Orientation turns it.
    int PaperWidth() const noexcept { return PaperSize(FOrientation).cx; }
    int PaperHeight() const noexcept { return PaperSize(FOrientation).cy; }
    TSize PaperSize(TPrinterOrientation Orientation) const noexcept;
    // As on a printer's paper, which no printer prints to the edge, the page
    // lies this many dots inside every edge of the paper: drawing at (0, 0)
    // lands that far in, and nothing reaches the edge.
    static constexpr int PageOffset = Resolution / 4;
    // The page's printable size in dots: the paper less that border.
    int PageWidth() const noexcept { return PageSize(FOrientation).cx; }
    int PageHeight() const noexcept { return PageSize(FOrientation).cy; }
    TSize PageSize(TPrinterOrientation Orientation) const noexcept;
    TPrinterOrientation Orientation() const noexcept { return FOrientation; }
    // Raises EPrinter while printing.
    void SetOrientation(TPrinterOrientation Value);
    // The turn of a landscape page, in degrees.
    int LandscapeAngle() const noexcept { return 90; }

    // The job's title, also the document's title.
    const std::string& Title() const noexcept { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    int Copies() const noexcept { return FCopies; }
    void SetCopies(int Value) { FCopies = Value < 1 ? 1 : Value; }
    // The PDF file the file printer writes; "output.pdf" unless set.
    const std::string& FileName() const noexcept { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }

    // The file printer first, then the printers of the print system (read again by Refresh).
    const std::vector<std::string>& Printers();
    void Refresh();
    int PrinterIndex() const noexcept { return FPrinterIndex; }
    // Raises EPrinter outside the list or while printing.
    void SetPrinterIndex(int Value);
    // Chooses a printer by name, adding a print-system printer the list did not hold.
    void SetPrinterName(const std::string& Name);
    std::string PrinterName();

private:
    void FreeDocument();
    void UseContext(HDC DC);
    void ForgetMeasure();
    std::unique_ptr<TCanvas> FCanvas;
    HDC FDocument = nullptr; // the open document
    HDC FMeasure = nullptr;  // a page without output for measuring while not printing
    std::string FDocumentFile;
    std::vector<std::string> FPrinters;
    bool FListed = false;
    int FPrinterIndex = 0;
    bool FPrinting = false;
    bool FAborted = false;
    int FPageNumber = 0;
    TPrinterOrientation FOrientation = poPortrait;
    TPaper FPaper = A4();
    std::string FTitle;
    std::string FFileName = "output.pdf";
    int FCopies = 1;
};

// One page drawn exactly as the process's printer draws it (its resolution, paper and fonts),
// kept to be shown at any size: a print preview that lays out as the printed document.
class TPrinterPageRecording {
public:
    explicit TPrinterPageRecording(TPrinterOrientation Orientation);
    ~TPrinterPageRecording();
    TPrinterPageRecording(const TPrinterPageRecording&) = delete;
    TPrinterPageRecording& operator=(const TPrinterPageRecording&) = delete;

    TCanvas& Canvas() noexcept { return *FCanvas; }
    // The page in dots, as TPrinter's page of the same orientation.
    int PageWidth() const noexcept { return FSize.cx; }
    int PageHeight() const noexcept { return FSize.cy; }
    // Shows the paper in R of Target, as large as fits in its proportions from R's
    // top-left corner, and the page drawn where the printer puts it on the paper.
    void PaintOn(TCanvas& Target, const TRect& R);
    // Screen pixels per dot when shown in R.
    double ScaleIn(const TRect& R) const;

private:
    TSize FPaper;
    TSize FSize;
    HDC FRecording = nullptr;
    std::unique_ptr<TCanvas> FCanvas;
};

// A paper as the print system's dialog and jobs name and measure it, and back.
ui::TPaperChoice PaperChoiceOf(const TPaper& Paper);
TPaper PaperOf(const ui::TPaperChoice& Choice);

// The process's printer, made on first use.
TPrinter* Printer();
