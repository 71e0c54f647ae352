// The grid's hooks of the pointer resting over its cells: the hint the
// application may change, the cell cursor, and which fixed cells light up
// under the pointer.
#include "grid/QuillGrid.h"
#include "grid/util/QuillHintInfo.h"
#include "platform/ui/Hints.h"

bool TQuillStringGrid::IsHoverFixedCell(int ACol, int ARow) const
{
    const THoverFixedCells h = HoverFixedCells();
    return (ACol < FixedCols() && (h == hfAll || h == hfFixedColumns)) ||
           (ARow < FixedRows() && (h == hfAll || h == hfFixedRows));
}

void TQuillStringGrid::HandleHintShow(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return;
    bool canShow = true;
    GetCellHintInfo(info->HintStr, canShow, *info);
    Message.Result = canShow ? 0 : 1;
}

void TQuillStringGrid::DoGridHint(int ACol, int ARow, std::string& HintStr)
{
    if (OnGridHint) OnGridHint(this, ARow, ACol, HintStr);
    OfficeHint().Notes().SetText(HintStr);
    if (OnGridWideHint) {
        std::string wide;
        OnGridWideHint(this, ARow, ACol, wide);
        if (!wide.empty()) HintStr = wide;
    }
    if (OnOfficeHint) OnOfficeHint(this, ACol, ARow, &OfficeHint());
}

void TQuillStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor)
{
    (void)X;
    (void)Y;
    if (OnGetCellCursor) OnGetCellCursor(this, RealColIndex(ACol), ARow, ACursor);
}
