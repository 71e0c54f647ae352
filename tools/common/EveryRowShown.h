// Saving a grid with every row in it: rows a filter, a folded node or a program hid are part of
// the data, although the grid's writers take only the rows shown.
#pragma once

#include <functional>

class TQuillStringGrid;

namespace tools {

// Runs Work with every hidden row of Grid shown, then hides the same rows again, each filter
// pass's rows at their pass, so that removing a filter later shows what it showed before. The
// current cell, the top row and the selection stay; nothing is painted in between.
void WithEveryRowShown(TQuillStringGrid& Grid, const std::function<void()>& Work);

} // namespace tools
