// Ctrl+F in a gridview window: the grid's search bar opens, closed or not, and takes the typing.
#pragma once

class TForm;
class TQuillStringGrid;

namespace gridview {

void OpenSearchBarByCtrlF(TForm& Form, TQuillStringGrid& Grid);

} // namespace gridview
