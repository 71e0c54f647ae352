// gridview --rtl: a right-to-left grid of many rows and columns, its columns
// starting at the right edge; headers move their columns, the middle button
// pans. The window's title reports the cell clicked, the column moved and
// where the view stands.
#pragma once

class TForm;
class TQuillStringGrid;

namespace gridview {

void UseRightToLeft(TQuillStringGrid& Grid, TForm& Form);

} // namespace gridview
