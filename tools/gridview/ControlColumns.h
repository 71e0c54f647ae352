// gridview --controls: columns of in-cell controls worked by the pointer and by
// Space (Enter too on a button): a tri-state check box column, a radio-button
// column, bit buttons, and images of the grid's image list; the window's title
// reports what they answer.
#pragma once

#include <memory>

class TQuillStringGrid;

namespace gridview {
class TWindowTitle;

void UseControlColumns(TQuillStringGrid& Grid, const std::shared_ptr<TWindowTitle>& Title);

} // namespace gridview
