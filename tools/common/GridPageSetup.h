// The viewers' Page Setup of a grid's printing: the margins, fitting the columns to the page's
// width, and the texts at the head and foot of every page.
#pragma once

#include <string>

class TForm;
class TPrintSettings;

namespace tools {

// What the Page Setup window shows and takes, as typed: the margins in millimetres.
struct TGridPageSetup {
    std::string Left, Top, Right, Bottom;
    bool FitToWidth = false;
    // The text centred at every page's head, and the one before the page number at its foot.
    std::string Header, Footer;
};

// The page setup Settings print with.
TGridPageSetup PageSetupOf(const TPrintSettings& Settings);

// Puts Setup into Settings; a margin that is no number of millimetres from 0 to 10,000 changes
// nothing and gives the reason, naming the margin (empty when all is taken). Side margins put the
// columns from the left margin to no further than the right one; without them the columns stand
// centred on the page.
std::string ApplyPageSetup(const TGridPageSetup& Setup, TPrintSettings& Settings);

// Shows the Page Setup window over Owner filled from Settings; OK puts its values into Settings
// (a refused margin is named in a message and the window stays open), Cancel changes nothing.
void AskGridPageSetup(TForm& Owner, TPrintSettings& Settings);

} // namespace tools
