// The editors' caret and the cells around: walking the edit to the
// neighbour cell by Left and Right at the ends of an editor's text
// (Navigation's CursorWalkEditor), and the caret put under the pointer.
#pragma once

class TQuillStringGrid;
class TCustomEdit;

namespace grid {

// The editor of cell (ACol, ARow) has closed: the grid takes the focus and
// the current cell goes to the next (Forward) or previous cell of the row
// that may be edited, reopening its editor with CursorWalkAlwaysEdit. A
// neighbour holding a check box, radio or button simply becomes current.
void WalkFromCell(TQuillStringGrid& Grid, int ACol, int ARow, bool Forward);

// When the mouse pointer lies on the editor, the caret goes to the character
// under it with nothing selected; True when it did.
bool PlaceCaretAtPointer(TCustomEdit& Editor);

} // namespace grid
