// Small geometry of the memo: cells and text positions, how lines wrap and scroll, hit tests and
// text-position order.
#pragma once

#include <utility>

#include "platform/graphics/Types.h"

struct TCellPos {
    int X = 0;
    int Y = 0;
};
struct TFullPos {
    int LineNo = 0;
    int Pos = 0;
};
struct TCellSize {
    int W = 0;
    int H = 0;
};

namespace memo {

// Where the text lies in the client area and how large one character cell is: what turns client
// points into cells and cells into rectangles.
struct TTextGeometry {
    TRect Area;
    TCellSize Cell;
    // The folding column left of the text; empty where nothing folds.
    TRect FoldingColumn;
    // A click left of the text from this x on counts as a click at the text's left edge.
    int ClickStrip = 0;

    // A click's X as the text takes it.
    int ClickX(int X) const noexcept { return X >= Area.Left || X < ClickStrip ? X : Area.Left; }
    // The cell under a client point, a column counting from the boundary nearest to X; none
    // before the font is measured.
    TCellPos CellAt(int X, int Y) const noexcept
    {
        if (Cell.W == 0 || Cell.H == 0) return {};
        return {(X + Cell.W / 2 - Area.Left) / Cell.W, (Y - Area.Top) / Cell.H};
    }
    TRect CellRect(int Col, int Row) const noexcept
    {
        return {Area.Left + Cell.W * Col, Area.Top + Cell.H * Row + 1, Area.Left + Cell.W * (Col + 1), Area.Top + Cell.H * (Row + 1) + 1};
    }
};

} // namespace memo

enum TWordWrapStyle : int { wwNone, wwClientWidth, wwRightMargin };
enum TScrollMode : int { smAuto, smStrict };

// What PaintLine paints on: the screen row through the line bitmap, or a print canvas directly.
enum TPaintLineMode : unsigned char { plScreen = 0, plPrint = 2 };

// P lies in R, the right and bottom edges counted as inside.
inline bool PtInRectInclusive(TPoint P, const TRect& R) noexcept
{
    return P.X >= R.Left && P.Y >= R.Top && P.X <= R.Right && P.Y <= R.Bottom;
}

// Puts two text positions (column, line) in reading order: exchanges them
// when the second comes first.
inline void OrderPositions(int& X1, int& Y1, int& X2, int& Y2) noexcept
{
    if (Y2 < Y1 || (Y2 == Y1 && X2 < X1)) {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
    }
}
