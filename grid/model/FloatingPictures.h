// Pictures that float over a grid's cells, as a workbook places them: each lies at a place inside
// one cell and keeps a size of its own, covering the cells it reaches, which keep what they hold
// and show it wherever the picture leaves them uncovered.
#pragma once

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

} // namespace grid
