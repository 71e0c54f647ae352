// Saving a grid with every row in it: rows a filter, a folded node or a program hid are part of
// the data, although the grid's writers take only the rows shown.
#pragma once

#include <functional>
#include <vector>

#include "platform/graphics/GridTypes.h"

class TQuillStringGrid;

namespace tools {

// Every hidden row of a grid shown while it lives, hidden again as WithEveryRowShown hides them:
// for work on several grids at once.
class TEveryRowShown {
public:
    explicit TEveryRowShown(TQuillStringGrid& Grid);
    ~TEveryRowShown();
    TEveryRowShown(const TEveryRowShown&) = delete;
    TEveryRowShown& operator=(const TEveryRowShown&) = delete;

private:
    TQuillStringGrid& FGrid;
    bool FShown = false;
    TGridRect FSelection{};
    int FTopRow = 0;
    // The rows hidden, by who hid them: each filter pass's, and those hidden otherwise.
    std::vector<std::vector<int>> FPasses;
    std::vector<int> FOthers;
};

// Runs Work with every hidden row of Grid shown, then hides the same rows again, each filter
// pass's rows at their pass, so that removing a filter later shows what it showed before. The
// current cell, the top row and the selection stay; nothing is painted in between.
void WithEveryRowShown(TQuillStringGrid& Grid, const std::function<void()>& Work);

} // namespace tools
