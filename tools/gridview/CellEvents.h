// gridview --events: the grid's appearance events and settings at work.
// Negative numbers show red through OnGetCellColor, the last column draws
// a mark of its own, rows alternate in bands, a picture sits behind the
// bottom right of the grid, the current row carries an indicator and
// edited rows are marked as modified.
#pragma once

class TQuillStringGrid;

namespace gridview {

void UseCellEvents(TQuillStringGrid& Grid);

} // namespace gridview
