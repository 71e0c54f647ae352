// The cells a formula names, each in the grid it names: what a save checks and grows sheets by.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/GridTypes.h"

class TQuillSpreadGrid;
class TQuillStringGrid;
struct TFormulaWord;

namespace spreadsheet {

// The grid a word of a formula of Grid names: Grid itself, or a sheet bound to it; null for a
// sheet that is not bound.
TQuillStringGrid* NamedGrid(TQuillSpreadGrid& Grid, const TFormulaWord& Word);

// The first reference of Formula, a formula of Grid, that reaches past the last column or row
// of the grid it names, and that line as Grid names it: "A2:ALM2 reaches past the last column,
// ALL", "B70000 is past the last row, 65536". Empty when every cell it names is in its grid.
std::string FirstReferencePastItsGrid(TQuillSpreadGrid& Grid, std::string_view Formula);

// Calls Visit once per cell or range that Formula, a formula of Grid, names: with the grid it
// names and the cells as that grid counts them (it may have other fixed lines than Grid), left
// to right and top to bottom. References to sheets that are not bound are left out. Words is
// room for the formula's words, kept by a caller that visits many formulas.
void ForEachNamedRange(TQuillSpreadGrid& Grid, std::string_view Formula, std::vector<TFormulaWord>& Words,
                       const std::function<void(TQuillStringGrid& Named, TGridRect Cells)>& Visit);

} // namespace spreadsheet
