// What gridview's title says after a search: the cell found, named as the window shows it, or
// that nothing was.
#pragma once

#include <string>

class TQuillStringGrid;

namespace gridview {

// "found cherry at Item, row 4"; "cherry not found" when the search found no cell (-1, -1). The
// column goes by its heading (by its number among the data columns when it has none), the row by
// its number among the data rows, both from 1.
std::string SearchAnswer(TQuillStringGrid& Grid, const std::string& Value, int ACol, int ARow);

} // namespace gridview
