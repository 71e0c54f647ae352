// The text of the selected cells, as a drag out of the grid and the grid's
// SelectedText give it.
#pragma once

#include <string>

#include "grid/model/SelectionSets.h"

class TBaseGrid;

namespace grid {

class TCellLayout;
class TGridModel;

// The cells the selection State picks, read off Base as the grid shows them
// (rich text as the text it shows), rows parted by line breaks and cells by
// tabs as the model joins them; picked rows are counted by real row when
// RowSelectPersistent.
std::string SelectedCellsText(const TGridModel& Model, const TSelectionState& State, TBaseGrid& Base,
                              const TCellLayout& Layout, bool RowSelectPersistent);

} // namespace grid
