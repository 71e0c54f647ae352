// What gridview's title says after a search: the cell found, named as the window shows it, or
// that nothing was.
#pragma once

#include <string>

#include "grid/interact/PointerEvents.h"

class TQuillStringGrid;

namespace gridview {

// "found cherry at Item, row 4"; "cherry not found" when a search for a text typed found no cell
// (-1, -1). Find next or previous finds no cell past the last match, and starts over the next
// time: "no further cherry; Find next searches again from the start". The column goes by its
// heading (by its number among the data columns when it has none), the row by its number among
// the data rows, both from 1.
std::string SearchAnswer(TQuillStringGrid& Grid, const std::string& Value, int ACol, int ARow, TSearchAction Action);

} // namespace gridview
