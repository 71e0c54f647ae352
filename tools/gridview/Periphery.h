// gridview --periphery: a price list with a footer strip summing two
// columns, the search bar (Ctrl+F), a rich-text note column, a column edited
// by the program's own track bar through an editor link, and a partner grid
// below that scrolls with it. The window's title reports the footer sums, the
// last search hit, the styles of the first note, the last slider value and
// both grids' top rows.
#pragma once

#include <memory>

class TForm;
class TQuillStringGrid;

namespace gridview {
class TWindowTitle;

void UsePeriphery(TQuillStringGrid& Grid, TForm& Form, const std::shared_ptr<TWindowTitle>& Title);

} // namespace gridview
