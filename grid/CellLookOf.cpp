/*
 * Resolves which property object gives a cell its look, trying the cell's own before the one from
 * the column looks. ReadOnly goes through Shown and so follows the same order.
 */
#include "grid/CellLookOf.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/model/ColumnLooks.h"
#include "grid/model/GridLines.h"

namespace grid {

const TCellProperties* TCellLookOf::Own(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    // The cell may hold an object of another type; the cast then gives null and the inherited look
    // applies.
    return dynamic_cast<const TCellProperties*>(FGrid.GetGridObject(ACol, ARow));
}

const TCellProperties* TCellLookOf::Inherited(int ACol, int ARow) const
{
    // Fixed cells are turned away here and not in Own, so a fixed cell's own property object still
    // shows.
    if (FLooks.Empty() || ACol < FLines.FixedCols() || ARow < FLines.FixedRows()) return nullptr;
    return static_cast<const TCellProperties*>(FLooks.Inherited(ACol));
}

const TCellProperties* TCellLookOf::Shown(int ACol, int ARow) const
{
    if (const TCellProperties* own = Own(ACol, ARow)) return own;
    return Inherited(ACol, ARow);
}

bool TCellLookOf::ReadOnly(int ACol, int ARow) const
{
    const TCellProperties* shown = Shown(ACol, ARow);
    return shown && shown->ReadOnly();
}

} // namespace grid
