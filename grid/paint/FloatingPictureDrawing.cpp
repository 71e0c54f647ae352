// The pictures that float over the grid's cells, drawn over the cells as they scroll.
#include "grid/paint/GridPainter.h"

#include "grid/CellLayout.h"
#include "grid/model/FloatingPictures.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>

namespace grid {

void TGridPainter::DrawFloatingPictures(TCanvas& Canvas)
{
    const TFloatingPictures* pictures = FState.FloatingPictures;
    if (!pictures || pictures->empty()) return;
    if (FLayout.LeftCol() >= FState.ColCount || FLayout.TopRow() >= FState.RowCount) return;
    const TRect first = FLayout.CellRect(FLayout.LeftCol(), FLayout.TopRow());
    // They float over the cells that scroll: the fixed rows and columns stay clear of them.
    const TRect area{first.Left, first.Top, FLayout.ClientWidth(), FLayout.ClientHeight()};
    if (area.IsEmpty()) return;
    const TCanvasClip clip(Canvas, area);
    const std::int64_t originX = first.Left - FLayout.ColOffset(FLayout.LeftCol());
    const std::int64_t originY = first.Top - FLayout.RowOffset(FLayout.TopRow());
    for (const TFloatingPicture& p : *pictures) {
        if (!p.Picture || !p.Picture->Graphic() || p.Size.X <= 0 || p.Size.Y <= 0) continue;
        if (p.Col < 0 || p.Col >= FState.ColCount + FState.NumHiddenColumns || p.Row < 0 || p.Row >= FState.RowCount)
            continue;
        const std::int64_t left = originX + FLayout.ColOffset(FLayout.DisplColIndex(p.Col)) + p.Offset.X;
        const std::int64_t top = originY + FLayout.RowOffset(p.Row) + p.Offset.Y;
        if (left >= area.Right || top >= area.Bottom || left + p.Size.X <= area.Left || top + p.Size.Y <= area.Top)
            continue;
        Canvas.StretchDraw(Bounds(static_cast<int>(left), static_cast<int>(top), p.Size.X, p.Size.Y),
                           p.Picture->Graphic());
    }
}

} // namespace grid
