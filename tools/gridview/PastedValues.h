// Values pasted into gridview's cells pass the checks a typed value passes: the form the column's
// editor takes (a number, a date, a time) and the program's own validation, and the form the
// cell's control shows (a progress bar a number of its range, a check box a check text), which a
// typed value is held to as well. A value its cell cannot hold is not stored, and the person is
// told which cells kept their values.
#pragma once

#include <string>

class TQuillStringGrid;

namespace gridview {

// Whether the cell (display column) can hold Value, as typing it would find; Value becomes what
// the validation settles on.
bool CellCanHold(TQuillStringGrid& Grid, int ACol, int ARow, std::string& Value);

// Makes a value typed into a cell's editor pass the check of the cell's control before the
// program's own validation set earlier (the editor keeps to its kind's form itself): a value the
// control cannot show keeps the editor open, and a balloon under it says what the control takes.
void CheckTypedValues(TQuillStringGrid& Grid);

// Makes Ctrl+V and Shift+Insert on Grid refuse the values CellCanHold refuses and tell of them
// in a message after the paste.
void CheckPastedValues(TQuillStringGrid& Grid);

} // namespace gridview
