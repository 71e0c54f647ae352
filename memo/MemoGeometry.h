// Small geometry helpers of the memo: hit tests and text-position order.
#pragma once

#include <utility>

#include "platform/graphics/Types.h"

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
