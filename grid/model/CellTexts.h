// How the grid's cells turn values into texts: the texts a data check box
// stores for its two states, the format of numbers written as floats,
// whether a zero date shows, whether links in texts show as links, and
// whether an edit keeps the text's tags.
#pragma once

#include <string>

namespace grid {

struct TCellTexts {
    // With URLShowInText, the first address in a cell's shown Text that
    // carries a known marker (web, mail, news, file or ftp; tried in a fixed
    // order) becomes a link; otherwise Text stays as it is.
    void AnchorLinks(std::string& Text) const;

    std::string CheckTrue = "Y";
    std::string CheckFalse = "N";
    std::string FloatFormat = "%.2f";
    bool ShowNullDates = true;
    bool URLShowInText = false;
    bool EditWithTags = false;
};

} // namespace grid
