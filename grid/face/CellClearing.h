// Emptying cells as an edit rather than as a change of structure: each text goes through the
// grid's paste store, so the history records it, and all of them are one undo step.
#pragma once

#include "platform/ui/grids/GridTypes.h"

class TQuillStringGrid;

namespace grid {

// Empties the texts of R's cells (display columns) that hold one, as one undo step.
void ClearCellTexts(TQuillStringGrid& Grid, const TGridRect& R);

} // namespace grid
