// Pictures that float over a grid's cells, as a workbook places them: each lies at a place inside
// one cell and keeps a size of its own, covering the cells it reaches, which keep what they hold
// and show it wherever the picture leaves them uncovered.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/graphics/Picture.h"
#include "platform/graphics/Types.h"

namespace grid {

struct TFloatingPicture {
    // The cell its top-left corner lies in: a column as stored and a row.
    int Col = 0;
    int Row = 0;
    // That corner's distance from the cell's top-left, and the picture's size, in pixels.
    TPoint Offset{};
    TPoint Size{};
    std::unique_ptr<TPicture> Picture;
};

using TFloatingPictures = std::vector<TFloatingPicture>;

// Rows (or columns: Axis) inserted at Index (Count above 0) or removed from it (Count below 0)
// move the pictures whose cell lies past them, as they move the cells; a picture whose cell goes
// lies at the first one after those removed.
inline void ShiftFloatingPictures(TFloatingPictures& Pictures, int TFloatingPicture::*Axis, int Index, int Count)
{
    if (Index < 0 || Count == 0) return;
    for (TFloatingPicture& picture : Pictures) {
        int& at = picture.*Axis;
        if (at >= Index) at = Count >= 0 ? at + Count : std::max(Index, at + Count);
    }
}

} // namespace grid
