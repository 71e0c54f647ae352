// gridview --moves: a grid whose columns are dragged by their headers with the
// arrows and the moving picture, whose node rows fold and unfold by their
// glyphs, and whose radio groups pick the item clicked; the window's title
// reports what the grid answered.
#pragma once

#include <memory>

class TQuillStringGrid;

namespace gridview {
class TWindowTitle;

void UseMovesAndNodes(TQuillStringGrid& Grid, const std::shared_ptr<TWindowTitle>& Title);

} // namespace gridview
