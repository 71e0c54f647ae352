// The printer over PDF documents: a file, or a job for the print system.
#include "platform/ui/Printers.h"

#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// A4 at the printer's resolution.
constexpr int A4ShortSide = 2480;
// 297 mm / 25.4 * 300 dots per inch is 3507.9, rounded to 3508; the short side's 210 mm gives
// 2480.
constexpr int A4LongSide = 3508;
constexpr double MillimetresPerInch = 25.4;

std::string TemporaryDocumentName()
{
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "print-job-XXXXXX").string();
    // mkstemp fills in the X's and creates the file, so the name is already taken when the
    // descriptor is closed.
    int fd = mkstemp(pattern.data());
    if (fd < 0) throw EPrinter("Cannot make a temporary file for the print job");
    close(fd);
    return pattern;
}

// A print file is saved as every file is, once the document is whole: until
// then no file of the target's folder is touched, so a planted link or a
// leftover of a former print there takes nothing written.
void RequireFolderOf(const std::string& FileName)
{
    // BeginDoc checks this first, so a bad folder is reported before a page is drawn. A target
    // without a folder part is checked as the current directory.
    const std::filesystem::path folder = std::filesystem::path(classes::SaveTarget(FileName)).parent_path();
    const std::string shown = folder.empty() ? "." : folder.string();
    std::error_code ec;
    if (!std::filesystem::is_directory(shown, ec))
        throw EPrinter("Cannot write the print file " + FileName + ": the folder " + shown + " does not exist");
    if (::access(shown.c_str(), W_OK | X_OK) != 0)
        throw EPrinter("Cannot write the print file " + FileName + ": the folder " + shown + " cannot take it");
}

// A canvas's font measured in the printer's dots.
std::unique_ptr<TCanvas> PrinterCanvas()
{
    auto canvas = std::make_unique<TCanvas>();
    canvas->Font()->SetPixelsPerInch(TPrinter::Resolution);
    canvas->Font()->SetSize(DefFontSize);
    return canvas;
}

} // namespace

TPrinter::TPrinter() : FCanvas(PrinterCanvas()) {}

TPrinter::~TPrinter()
{
    if (FPrinting) Abort();
    FCanvas->SetHandle(nullptr);
    if (FMeasure) DeleteDC(FMeasure);
}

TPaper TPrinter::A4() { return {"iso_a4", {A4ShortSide, A4LongSide}}; }

// PageOffset is 300 / 4 = 75 dots, so each side must be over 150: a side of 151 leaves a page of 1
// dot. The measuring page has the old size and is dropped.
void TPrinter::SetPaper(const TPaper& Value)
{
    if (FPrinting) throw EPrinter("Cannot change the paper while printing");
    // A page keeps at least a dot inside the border on either side.
    if (Value.Size.cx <= 2 * PageOffset || Value.Size.cy <= 2 * PageOffset)
        throw EPrinter("The paper " + (Value.Name.empty() ? std::string("chosen") : Value.Name) +
                       " is too small to print on");
    FPaper = Value;
    ForgetMeasure();
}

TSize TPrinter::PaperSize(TPrinterOrientation Orientation) const noexcept
{
    const TSize upright = FPaper.Size;
    return Orientation == poPortrait ? upright : TSize{upright.cy, upright.cx};
}

// Upright A4 is 2480 by 3508 dots, which leaves a page of 2330 by 3358; landscape swaps the sides
// first.
TSize TPrinter::PageSize(TPrinterOrientation Orientation) const noexcept
{
    const TSize paper = PaperSize(Orientation);
    return {paper.cx - 2 * PageOffset, paper.cy - 2 * PageOffset};
}

void TPrinter::SetOrientation(TPrinterOrientation Value)
{
    if (FPrinting) throw EPrinter("Cannot change the orientation while printing");
    if (Value == FOrientation) return;
    FOrientation = Value;
    ForgetMeasure();
}

// The measuring page is made again at the next measure, of the paper and orientation then set.
void TPrinter::ForgetMeasure()
{
    if (!FMeasure) return;
    // The canvas lets go of the context before it is deleted, or it would hold a dead handle.
    FCanvas->SetHandle(nullptr);
    DeleteDC(FMeasure);
    FMeasure = nullptr;
}

void TPrinter::UseContext(HDC DC)
{
    FCanvas->SetHandle(DC);
    FCanvas->Refresh();
}

TCanvas* TPrinter::Canvas()
{
    // While printing, the canvas is already on the document. Otherwise the measuring page is made
    // once and kept until the paper or orientation changes.
    if (!FPrinting && !FMeasure) {
        FMeasure = CreatePdfDocumentDC("", PageWidth(), PageHeight(), Resolution, PageOffset);
        UseContext(FMeasure);
    }
    return FCanvas.get();
}

const std::vector<std::string>& TPrinter::Printers()
{
    if (!FListed) Refresh();
    return FPrinters;
}

void TPrinter::Refresh()
{
    // The selection is carried over by name, because its index may shift in the new list. A name
    // that is gone, even one SetPrinterName had added, falls back to index 0, the file printer.
    std::string current = FPrinters.empty() ? std::string() : FPrinters[static_cast<size_t>(FPrinterIndex)];
    FPrinters = {FilePrinterName};
    for (std::string& name : ui::Backend().PrinterNames()) FPrinters.push_back(std::move(name));
    FListed = true;
    FPrinterIndex = 0;
    for (size_t i = 0; i < FPrinters.size(); ++i)
        if (FPrinters[i] == current) FPrinterIndex = static_cast<int>(i);
}

void TPrinter::SetPrinterIndex(int Value)
{
    if (FPrinting) throw EPrinter("Cannot change the printer while printing");
    if (Value < 0 || Value >= static_cast<int>(Printers().size())) throw EPrinter("Printer index out of range");
    FPrinterIndex = Value;
}

void TPrinter::SetPrinterName(const std::string& Name)
{
    if (Name.empty() || Name == FilePrinterName) return SetPrinterIndex(0);
    const auto& list = Printers();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == Name) return SetPrinterIndex(static_cast<int>(i));
    // An unlisted name is appended: in a list of 3 it becomes index 3, and Refresh drops it unless
    // the print system reports it.
    FPrinters.push_back(Name);
    SetPrinterIndex(static_cast<int>(FPrinters.size()) - 1);
}

std::string TPrinter::PrinterName() { return Printers()[static_cast<size_t>(FPrinterIndex)]; }

void TPrinter::BeginDoc()
{
    if (FPrinting) throw EPrinter("Printing in progress");
    if (FPrinterIndex == 0) RequireFolderOf(FFileName);
    FDocumentFile = TemporaryDocumentName();
    FDocument = CreatePdfDocumentDC(FDocumentFile, PageWidth(), PageHeight(), Resolution, PageOffset);
    if (!FDocument) throw EPrinter("Cannot write the print document " + FDocumentFile);
    UseContext(FDocument);
    // Set only after the context exists, so a failure above leaves the printer not printing.
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
}

void TPrinter::NewPage()
{
    if (!FPrinting) throw EPrinter("Printer is not currently printing");
    if (!NextPageDC(FDocument)) throw EPrinter("The print document cannot take another page");
    UseContext(FDocument);
    ++FPageNumber;
}

void TPrinter::FreeDocument()
{
    FCanvas->SetHandle(nullptr);
    // Canvas() attaches the measuring page only when making it, so an existing one has to be put
    // back here.
    if (FMeasure) UseContext(FMeasure);
    DeleteDC(FDocument);
    FDocument = nullptr;
    FPrinting = false;
}

void TPrinter::EndDoc()
{
    if (!FPrinting) throw EPrinter("Printer is not currently printing");
    // The failure text is fetched before FreeDocument deletes the context. Printing is over either
    // way, so a new document can begin after a failed one.
    std::string failure = EndDocumentDC(FDocument);
    FreeDocument();
    std::error_code ec;
    // Removes the temporary document whether delivery returns or throws; a failed removal is put
    // in ec instead of thrown.
    auto removeDocument = rtl::ScopeExit([&] { std::filesystem::remove(FDocumentFile, ec); });
    if (!failure.empty()) throw EPrinter("The print document was not written: " + failure);
    if (FPrinterIndex == 0) {
        try {
            TFileStream document(FDocumentFile, fmOpenRead);
            classes::SaveFileThrough(FFileName, [&document](TStream& Out) { Out.CopyFrom(document, 0); });
        } catch (const Exception& e) {
            throw EPrinter("Cannot write the print file " + FFileName + ": " + e.Message());
        }
        return;
    }
    ui::TPrintJobRequest job{FPrinters[static_cast<size_t>(FPrinterIndex)], FDocumentFile, FTitle, FCopies,
                             PaperChoiceOf(FPaper)};
    // The backend must be done with the document file when it returns, as the file is removed on
    // leaving.
    failure = ui::Backend().SubmitPrintJob(job);
    if (!failure.empty()) throw EPrinter("The printer " + job.Printer + " did not take the job: " + failure);
}

void TPrinter::Abort()
{
    // Without an open document nothing changes, Aborted() included; BeginDoc clears that flag.
    if (!FPrinting) return;
    FreeDocument();
    std::error_code ec;
    std::filesystem::remove(FDocumentFile, ec);
    FAborted = true;
}

// FSize is declared before FRecording and so initialised first, which the recording's size relies
// on. Paper and page sizes are taken now and do not follow later changes of the printer.
TPrinterPageRecording::TPrinterPageRecording(TPrinterOrientation Orientation)
    : FPaper(Printer()->PaperSize(Orientation)), FSize(Printer()->PageSize(Orientation)),
      FRecording(CreateRecordingDC(FSize.cx, FSize.cy, TPrinter::Resolution)), FCanvas(PrinterCanvas())
{
    if (!FRecording) throw EPrinter("Cannot make a page for the print preview");
    FCanvas->SetHandle(FRecording);
}

TPrinterPageRecording::~TPrinterPageRecording()
{
    FCanvas->SetHandle(nullptr);
    DeleteDC(FRecording);
}

double TPrinterPageRecording::ScaleIn(const TRect& R) const
{
    // The smaller ratio lets both sides fit: upright A4 in 620 by 1000 pixels gives min(0.25,
    // 0.285) = 0.25.
    return std::min(double(R.Width()) / FPaper.cx, double(R.Height()) / FPaper.cy);
}

void TPrinterPageRecording::PaintOn(TCanvas& Target, const TRect& R)
{
    const double scale = ScaleIn(R);
    const auto at = [scale](int Dots) { return static_cast<int>(std::lround(Dots * scale)); };
    // At scale 0.25 the 75-dot border rounds from 18.75 to 19 pixels, and a 2330-dot page width
    // from 582.5 to 583.
    const int left = R.Left + at(TPrinter::PageOffset), top = R.Top + at(TPrinter::PageOffset);
    PaintRecording(Target.Handle(), {left, top, left + at(FSize.cx), top + at(FSize.cy)}, FRecording);
}

ui::TPaperChoice PaperChoiceOf(const TPaper& Paper)
{
    // 2480 dots * 25.4 / 300 is 209.97 mm, which PaperOf rounds back to 2480 dots.
    const auto millimetres = [](int Dots) { return Dots * MillimetresPerInch / TPrinter::Resolution; };
    return {Paper.Name, millimetres(Paper.Size.cx), millimetres(Paper.Size.cy)};
}

TPaper PaperOf(const ui::TPaperChoice& Choice)
{
    // The range test is negated so that NaN, which fails both comparisons, gives 0 as well.
    const auto dots = [](double Millimetres) {
        // A size no sheet has is no size: the printer refuses it as too small.
        if (!(Millimetres > 0 && Millimetres < 1e6)) return 0;
        return static_cast<int>(std::lround(Millimetres / MillimetresPerInch * TPrinter::Resolution));
    };
    return {Choice.Name, {dots(Choice.Width), dots(Choice.Height)}};
}

// Built on the first call and destroyed at program exit, when a document still open is aborted;
// callers do not own the pointer.
TPrinter* Printer()
{
    static TPrinter printer;
    return &printer;
}
