// Where a cell's button and expand button lie in the cell, as the pointer
// finds them.
#include "grid/paint/GridPainter.h"

#include <cmath>
#include <cstdint>

#include "grid/model/CellGraphic.h"
#include "grid/util/CellMirror.h"

namespace grid {

TRect TGridPainter::CellButtonRect(const TCellGraphic& Graphic, const TRect& Cell)
{
    // Drawing the button keeps its offset in the cell in the graphic's value:
    // X in the low 16 bits, Y in the high ones.
    const auto offset = static_cast<std::uint32_t>(std::lround(Graphic.CellValue()));
    TRect button;
    button.Left = Cell.Left + static_cast<int>(offset & 0xFFFF);
    button.Top = Cell.Top + static_cast<int>(offset >> 16);
    button.Right = button.Left + Graphic.ButtonWidth();
    button.Bottom = button.Top + Graphic.ButtonHeight();
    if (Graphic.CellVAlign() == vaFull) {
        button.Top = Cell.Top;
        button.Bottom = Cell.Bottom;
    }
    if (Graphic.CellHAlign() == haFull) {
        button.Left = Cell.Left;
        button.Right = Cell.Right;
    }
    return button;
}

TRect TGridPainter::ExpandButtonRect(const TRect& Cell, bool Mirrored)
{
    const TRect button{Cell.Right - 13, Cell.Top + 2, Cell.Right - 2, Cell.Top + 13};
    return Mirrored ? MirroredWithin(button, Cell) : button;
}

} // namespace grid
