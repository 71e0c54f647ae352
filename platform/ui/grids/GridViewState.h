// Where a grid's view stands: the first scrolling cell shown, the current
// cell, the selection's anchor and whether the in-place editor is open. The
// grid writes it; whatever works the grid's keys and mouse reads it as data.
#pragma once

#include <algorithm>

#include "platform/ui/grids/GridTypes.h"

struct TGridViewState {
    // LeftCol (X) and TopRow (Y).
    TGridCoord TopLeft{1, 1};
    TGridCoord Current{1, 1};
    TGridCoord Anchor{1, 1};
    bool EditorMode = false;
    // While whole rows are selected (goRowSelect), the columns the selection
    // spans: from the first scrolling column to the last column.
    bool WholeRows = false;
    int WholeRowFirstCol = 1;
    int WholeRowLastCol = 0;

    int Col() const noexcept { return Current.X; }
    int Row() const noexcept { return Current.Y; }
    int LeftCol() const noexcept { return TopLeft.X; }
    int TopRow() const noexcept { return TopLeft.Y; }
    // The block from the anchor to the current cell, widened to whole rows.
    TGridRect Selection() const noexcept
    {
        TGridRect r{std::min(Anchor.X, Current.X), std::min(Anchor.Y, Current.Y), std::max(Anchor.X, Current.X),
                    std::max(Anchor.Y, Current.Y)};
        if (WholeRows) {
            r.Left = WholeRowFirstCol;
            r.Right = WholeRowLastCol;
        }
        return r;
    }
};
