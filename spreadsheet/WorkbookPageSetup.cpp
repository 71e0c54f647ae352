// A grid's page setup in a workbook sheet's terms, and the parts a person changed written over
// the sheet's own.
#include "spreadsheet/WorkbookPageSetup.h"

#include "grid/model/PrintSettings.h"
#include "platform/ui/Printers.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "xlsAdapter/qorUExcelAdapter.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace spreadsheet {

namespace {

// A workbook's margins are in inches; the grid's in tenths of a millimetre.
constexpr double TenthsPerInch = 254.0;

// A text in a header or footer code, where "&" starts a code of its own.
std::string Coded(const std::string& Text)
{
    std::string coded;
    for (const char c : Text) {
        if (c == '&') coded += '&';
        coded += c;
    }
    return coded;
}

// The head's and the foot's codes of the items the grid prints at their positions: each
// section (left, centre, right) holds its items in the order the grid puts them there.
struct TPageEdges {
    std::array<std::string, 3> Head, Foot;

    void Put(TPrintPosition Position, const std::string& Item)
    {
        if (Position == ppNone || Item.empty()) return;
        const bool head = Position == ppTopLeft || Position == ppTopCenter || Position == ppTopRight;
        const size_t section = Position == ppTopLeft || Position == ppBottomLeft    ? 0
                               : Position == ppTopCenter || Position == ppBottomCenter ? 1
                                                                                       : 2;
        std::string& text = (head ? Head : Foot)[section];
        // Items on the left stand before those put there earlier, the others after.
        if (text.empty()) text = Item;
        else text = section == 0 ? Item + " " + text : text + " " + Item;
    }

    static std::string Code(const std::array<std::string, 3>& Sections)
    {
        std::string code;
        static constexpr const char* Marks[] = {"&L", "&C", "&R"};
        for (size_t i = 0; i < Sections.size(); ++i)
            if (!Sections[i].empty()) code += Marks[i] + Sections[i];
        return code;
    }
};

// The papers a workbook names by a code, by their upright size in whole millimetres.
struct TPaperCode {
    int Code, Width, Height;
};
constexpr TPaperCode PaperCodes[] = {{1, 216, 279}, {3, 279, 432}, {5, 216, 356}, {7, 184, 267}, {8, 297, 420},
                                     {9, 210, 297}, {11, 148, 210}, {12, 257, 364}, {13, 182, 257}};

int PaperCode(const TPaper& Paper)
{
    const auto millimetres = [](int Dots) {
        return static_cast<int>(std::lround(Dots * 25.4 / TPrinter::Resolution));
    };
    const int width = millimetres(Paper.Size.cx), height = millimetres(Paper.Size.cy);
    for (const TPaperCode& paper : PaperCodes)
        if (std::abs(paper.Width - width) <= 1 && std::abs(paper.Height - height) <= 1) return paper.Code;
    return 0;
}

} // namespace

TPageSetupShown PageSetupShown(const TPrintSettings& Settings, const TPaper& Paper)
{
    TPageSetupShown shown;
    shown.Paper = PaperCode(Paper);
    shown.Left = Settings.LeftSize();
    shown.Top = Settings.HeaderSize();
    shown.Right = Settings.RightSize();
    shown.Bottom = Settings.FooterSize();
    shown.FitToWidth = Settings.FitToPage() != fpNever;
    TPageEdges edges;
    edges.Put(Settings.Time(), "&T");
    edges.Put(Settings.Date(), "&D");
    std::string number = Coded(Settings.PagePrefix());
    number += (number.empty() ? "" : " ") + std::string("&P");
    if (!Settings.PageSuffix().empty()) number += " " + Coded(Settings.PageSuffix());
    edges.Put(Settings.PageNr(), number);
    edges.Put(Settings.Title(), Coded(Settings.TitleText()));
    shown.Header = TPageEdges::Code(edges.Head);
    shown.Footer = TPageEdges::Code(edges.Foot);
    return shown;
}

void WritePageSetupChanges(TExcelFile& File, const TPageSetupShown& Now, const TPageSetupShown& AsRead)
{
    if (Now == AsRead) return;
    // The paper and the pages fitted to count once the sheet says its printer settings hold.
    const auto printerSettingsHold = [&File] {
        File.SetPrintOptions(File.PrintOptions() & ~PrintOptionNoPrinterSettings);
    };
    // A paper the workbook has no code for leaves the sheet's.
    if (Now.Paper != AsRead.Paper && Now.Paper != 0) {
        File.SetPrintPaperSize(Now.Paper);
        printerSettingsHold();
    }
    TXlsMargins margins = File.Margins();
    bool marginsChanged = false;
    const auto margin = [&marginsChanged](int Now, int AsRead, double& Inches) {
        if (Now == AsRead) return;
        Inches = Now / TenthsPerInch;
        marginsChanged = true;
    };
    margin(Now.Left, AsRead.Left, margins.Left);
    margin(Now.Top, AsRead.Top, margins.Top);
    margin(Now.Right, AsRead.Right, margins.Right);
    margin(Now.Bottom, AsRead.Bottom, margins.Bottom);
    if (marginsChanged) File.SetMargins(margins);
    if (Now.Header != AsRead.Header) File.SetPageHeader(Now.Header);
    if (Now.Footer != AsRead.Footer) File.SetPageFooter(Now.Footer);
    if (Now.FitToWidth != AsRead.FitToWidth) {
        File.SetPrintToFit(Now.FitToWidth);
        // As wide as one page, as long as it takes.
        if (Now.FitToWidth) {
            File.SetPrintNumberOfHorizontalPages(1);
            File.SetPrintNumberOfVerticalPages(0);
            printerSettingsHold();
        }
    }
}

} // namespace spreadsheet
