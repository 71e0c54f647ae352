// What the grid keeps between a press on selected cells and the drag that
// may follow it.
#pragma once

#include <memory>
#include <optional>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/grids/GridTypes.h"

namespace grid {

struct TDragOutState {
    // A press on selected cells (or a header) may become a drag once the
    // pointer moves far enough with the button down.
    bool Pending = false;
    TPoint Press;
    TGridCoord Cell{-1, -1};
    TShiftState PressShift;
    // The selection a drag of cells took, removed or cleared by a move.
    TGridRect DropSelection{};
    // While cells are dragged out: where they landed when this grid took the drop itself.
    bool DraggingCells = false;
    std::optional<TGridRect> LandedHere;
    // The picture of the dragged cells that follows the pointer: a window of
    // its own, or, where the host carries drag pictures, its picture.
    std::unique_ptr<TForm> DragForm;
    std::unique_ptr<TBitmap> DragPicture;
};

} // namespace grid
