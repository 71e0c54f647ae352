// The grid's hooks of the pointer resting over its cells: the hint the
// application may change, the cell cursor, and which fixed cells light up
// under the pointer.
#include "grid/QuillGrid.h"
#include "grid/interact/PointerController.h"

bool TQuillStringGrid::IsHoverFixedCell(int ACol, int ARow) const
{
    const THoverFixedCells h = HoverFixedCells();
    return (ACol < FixedCols() && (h == hfAll || h == hfFixedColumns)) ||
           (ARow < FixedRows() && (h == hfAll || h == hfFixedRows));
}

void TQuillStringGrid::HandleHintShow(TMessage& Message) { PointerController().HintShowMessage(Message); }

void TQuillStringGrid::DoGridHint(int ACol, int ARow, std::string& HintStr)
{
    PointerController().GridHint(ACol, ARow, HintStr);
}

void TQuillStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor)
{
    (void)X;
    (void)Y;
    if (OnGetCellCursor) OnGetCellCursor(this, RealColIndex(ACol), ARow, ACursor);
}
