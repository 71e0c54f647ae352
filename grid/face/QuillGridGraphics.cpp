// The string grid's cell graphics: finding the graphic a cell's property
// object holds, its type, and removing one of a type (the model makes and
// removes them).
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include "grid/settings/MouseActions.h"

TCellGraphic* TQuillStringGrid::GetCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0) return nullptr;
    if (ACol == 0 && MouseActions().HotmailRowSelect()) return RowCheckGraphic(ARow);
    return OwnCellGraphic(ACol, ARow);
}

TCellGraphic* TQuillStringGrid::OwnCellGraphic(int ACol, int ARow)
{
    return dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
}

TCellType TQuillStringGrid::GetCellType(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic ? graphic->CellType() : ctEmpty;
}

bool TQuillStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType AType)
{
    return GetCellType(ACol, ARow) == AType && RemoveCellGraphic(ACol, ARow);
}

bool TQuillStringGrid::BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> ATypes)
{
    if (ACol < 0 || ARow < 0) return false;
    const TPoint base = BaseCell(ACol, ARow);
    return TCellGraphic::TypeIn(GetCellGraphic(base.X, base.Y), ATypes);
}

std::intptr_t TQuillStringGrid::GetCellImageKey(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic ? graphic->ImageKey() : -1;
}
