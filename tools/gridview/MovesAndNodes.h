// gridview --moves: a grid whose columns are dragged by their headers with the
// arrows and the moving picture, whose node rows fold and unfold by their
// glyphs, and whose radio groups pick the item clicked; the window's title
// reports what the grid answered.
#pragma once

class TForm;
class TQuillStringGrid;

namespace gridview {

void UseMovesAndNodes(TQuillStringGrid& Grid, TForm& Form);

} // namespace gridview
