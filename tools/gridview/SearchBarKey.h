// Ctrl+F in a gridview window: the grid's search bar opens, closed or not, and takes the typing;
// the bar finds row by row.
#pragma once

class TForm;
class TQuillStringGrid;

namespace gridview {

void OpenSearchBarByCtrlF(TForm& Form, TQuillStringGrid& Grid);

} // namespace gridview
