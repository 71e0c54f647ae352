// The parts of a string grid a change repaints: a row or a column as far as
// it shows, a rectangle of cells, and the header cells beside the current cell.
#pragma once

#include "platform/graphics/Types.h"

class TQuillStringGrid;

namespace grid {

// Made where the grid repaints; it keeps nothing of its own and invalidates
// the cells' rectangles through the grid's public face, background erased.
class TCellRepaints {
public:
    explicit TCellRepaints(TQuillStringGrid& Grid) noexcept : G(Grid) {}

    // From cell (0, ARow) to the cell one past the last visible column.
    void Row(int ARow);
    // From cell (ACol, TopRow) to the cell one below the last visible row.
    void Col(int ACol);
    // The cells (Left, Top) to (Right, Bottom), Right held to the visible
    // columns; nothing when a coordinate is negative, the whole grid when
    // either corner has no place on screen.
    void Rect(const TRect& R);
    // For the old cell and then the new one: the header in the last fixed
    // row above it and the one in the last fixed column beside it.
    void ActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol);

private:
    void HeadersOf(int ACol, int ARow);

    TQuillStringGrid& G;
};

} // namespace grid
