// gridview --lines: long notes are edited on wrapped lines, the Qty column
// refuses other text with a balloon, a Done column holds check boxes that
// Space toggles, and the search footer finds (Ctrl+F, Alt+N, Alt+P). The
// title says what the grid last answered.
#pragma once

#include <memory>

class TForm;
class TQuillStringGrid;

namespace gridview {

class TWindowTitle;

void UseWrappedEditing(TQuillStringGrid& Grid, TForm& Form, std::shared_ptr<TWindowTitle> Title);

} // namespace gridview
