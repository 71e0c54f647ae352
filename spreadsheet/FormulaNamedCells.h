// The cells a formula names, each in the grid it names: what a save checks and grows sheets by.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/graphics/GridTypes.h"

class TQuillSpreadGrid;
class TQuillStringGrid;
struct TFormulaWord;

namespace spreadsheet {

// Calls Visit once per cell or range that Formula, a formula of Grid, names: with the grid it
// names and the cells as that grid counts them (it may have other fixed lines than Grid), left
// to right and top to bottom. References to sheets that are not bound are left out. Words is
// room for the formula's words, kept by a caller that visits many formulas.
void ForEachNamedRange(TQuillSpreadGrid& Grid, std::string_view Formula, std::vector<TFormulaWord>& Words,
                       const std::function<void(TQuillStringGrid& Named, TGridRect Cells)>& Visit);

} // namespace spreadsheet
