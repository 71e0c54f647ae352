// How a grid prints its pages, as a workbook sheet's page setup holds it: the paper, the margins,
// fitting the columns to the page's width, and the texts at the head and foot of each page. A save over
// the workbook as read writes of it only what the person changed since (in a Page Setup), so
// that the sheet keeps its own where the person left the grid's alone.
#pragma once

#include <string>

class TExcelFile;
class TPrintSettings;
struct TPaper;

namespace spreadsheet {

struct TPageSetupShown {
    // The workbook's code of the paper (9 for A4), 0 for a paper it has none for.
    int Paper = 0;
    // The margins, in tenths of a millimetre.
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool FitToWidth = false;
    // The page's head and foot in the workbook's header and footer codes ("&CTitle", "&CPage &P").
    std::string Header;
    std::string Footer;

    bool operator==(const TPageSetupShown&) const = default;
};

// The page setup of a grid that prints with Settings on Paper (the printer's, which the print
// dialog sets for every grid).
TPageSetupShown PageSetupShown(const TPrintSettings& Settings, const TPaper& Paper);

// Writes into the active sheet of File the parts of Now that differ from AsRead; the others stay
// as the sheet has them.
void WritePageSetupChanges(TExcelFile& File, const TPageSetupShown& Now, const TPageSetupShown& AsRead);

} // namespace spreadsheet
