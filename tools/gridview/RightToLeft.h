// gridview --rtl: a right-to-left grid of many rows and columns, its columns
// starting at the right edge; headers move their columns, the middle button
// pans. The window's title reports the cell clicked, the column moved and
// where the view stands.
#pragma once

#include <memory>

class TQuillStringGrid;

namespace gridview {
class TWindowTitle;

void UseRightToLeft(TQuillStringGrid& Grid, const std::shared_ptr<TWindowTitle>& Title);

} // namespace gridview
