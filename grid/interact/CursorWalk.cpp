#include "grid/interact/CursorWalk.h"

#include "grid/QuillGrid.h"
#include "grid/base/NavigationSettings.h"
#include "platform/rtl/ScopeExit.h"

namespace grid {

void WalkFromCell(TQuillStringGrid& Grid, int ACol, int ARow, bool Forward)
{
    const int next = Forward ? ACol + Grid.CellSpan(ACol, ARow).X + 1 : ACol - 1;
    const bool inside = Forward ? next < Grid.ColCount() - Grid.FixedRightCols() : next >= Grid.FixedCols();
    if (Grid.CanFocus()) Grid.SetFocus();
    if (inside && Grid.HasClickableControl(Grid.RealColIndex(next), ARow)) {
        Grid.SetCol(next);
        return;
    }
    TNavigation& nav = Grid.Navigation();
    const TAdvanceDirection direction = nav.AdvanceDirection();
    nav.SetAdvanceDirection(adLeftRight);
    const rtl::ScopeExit restore([&nav, direction] { nav.SetAdvanceDirection(direction); });
    const bool reopen = nav.CursorWalkAlwaysEdit();
    Grid.MoveToNextEditCell(ACol, ARow, true, reopen, Forward, reopen);
}

} // namespace grid
