// Removing shown columns by display index, right to left so that the
// indexes still to come stay valid; the model's removal of rows and columns
// by the selection calls these.
#include "grid/QuillGrid.h"

void TQuillStringGrid::RemoveShownCols(int FromDispl, int ToDispl)
{
    for (int c = ToDispl; c >= FromDispl; --c)
        if (c >= 0 && c < ColCount()) RemoveCols(RealColIndex(c), 1);
}

void TQuillStringGrid::RemoveFlaggedCols(bool Flagged)
{
    for (int c = ColCount() - 1; c >= FixedCols(); --c)
        if (ColSelect(c) == Flagged) RemoveCols(RealColIndex(c), 1);
}

