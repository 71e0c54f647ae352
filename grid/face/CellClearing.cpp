// Emptying a range of the grid's cells as one undo step.
#include "grid/face/CellClearing.h"

#include "grid/QuillGrid.h"
#include "grid/base/GridUndoRedo.h"

namespace grid {

void ClearCellTexts(TQuillStringGrid& Grid, const TGridRect& R)
{
    const TUndoSequence step(Grid.UndoRedo());
    for (int row = R.Top; row <= R.Bottom; ++row)
        for (int col = R.Left; col <= R.Right; ++col)
            if (!Grid.Cells(Grid.RealColIndex(col), row).empty()) Grid.PasteCellText(col, row, {});
}

} // namespace grid
