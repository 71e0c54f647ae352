/*
 * Puts the outcome of a search into one sentence, choosing first between a miss and a hit and then
 * how to name the place.
 */
#include "tools/gridview/SearchAnswer.h"

#include "grid/QuillGrid.h"

namespace gridview {

std::string SearchAnswer(TQuillStringGrid& Grid, const std::string& Value, int ACol, int ARow, TSearchAction Action)
{
    if (ACol < 0 || ARow < 0) {
        // The match found before may still be highlighted: "not found" would deny it.
        switch (Action) {
        case saFindNext: return "no further " + Value + "; Find next searches again from the start";
        case saFindPrevious: return "no earlier " + Value + "; Find previous searches again from the end";
        // A first search has no earlier match to go on from, so it gets the plain answer below.
        case saFindFirst: break;
        }
        return Value + " not found";
    }
    const std::string heading = Grid.FixedRows() > 0 ? Grid.Cells(ACol, 0) : std::string();
    // A heading of blanks counts as none. With one fixed column, column 3 is then "column 3"; with
    // two it is "column 2".
    const std::string column = heading.find_first_not_of(" \t") != std::string::npos
                                   ? heading
                                   : "column " + std::to_string(ACol - Grid.FixedCols() + 1);
    return "found " + Value + " at " + column + ", row " + std::to_string(ARow - Grid.FixedRows() + 1);
}

} // namespace gridview
