#pragma once
// Whether a formula reads a cell holding a text, which the grid's formulas take as 0 where
// other spreadsheets leave it out.
#include <string_view>

class TQuillSpreadGrid;

namespace spreadsheet {

// Whether Formula, a formula of Grid, names a cell (alone or in a range, of Grid or of a sheet
// bound to it) holding a text: one typed that reads as no number, or a formula's text value.
// The work is bounded by the cells the named sheets store.
bool ReadsTextCell(TQuillSpreadGrid& Grid, std::string_view Formula);

} // namespace spreadsheet
