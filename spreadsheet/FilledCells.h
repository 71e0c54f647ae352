// The cells of a grid that hold something, in the order a range is read: column by column,
// top to bottom. Work over a range then costs the cells stored in it, not the cells it covers
// (a sum over IV65536 of a sheet of ten numbers reads ten cells).
#pragma once

#include <string_view>
#include <vector>

#include "platform/graphics/GridTypes.h"

class TQuillStringGrid;

namespace spreadsheet {

// The cells of Area (clipped to the grid) that hold a text or an object, into Out; with
// Texts, only those whose text it accepts (a sheet's formulas, not its every value).
void FilledCells(const TQuillStringGrid& Grid, TGridRect Area, std::vector<TGridCoord>& Out,
                 bool (*Texts)(std::string_view) = nullptr);

} // namespace spreadsheet
