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
