// Clicks on the grid's headers: sorting by one column, or by several with a
// key held, timed, with the merged columns split around the sort; and the
// header releases that sort nothing.
#include "grid/interact/PointerController.h"

#include <chrono>

#include "grid/interact/PointerOwner.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridShape.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/AuxLists.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

bool TPointerController::HeaderReleaseTaken(int X, int Y)
{
    // The release that ends a double click fitting a column does nothing more.
    if (Owner.Framework.Editor().ColumnFitByDoubleClick()) return true;
    // A filter button shares the header's right edge with a drop-down button: its list drops
    // whether or not the header carries one too.
    if (Owner.Framework.Editor().FilterButtonRelease(X, Y)) return true;
    // A release on a header's drop-down button never sorts.
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    return cell.X >= 0 && cell.Y >= 0 && Owner.Kinds.ShowsHeaderDropDown(Owner.Layout.RealColIndex(cell.X)) &&
           Owner.Layout.LayoutX(X) >
               Owner.Layout.LayoutRect(Owner.Layout.CellRect(cell.X, cell.Y)).Right - FixedDropDownWidth;
}

void TPointerController::SortByHeaderClick(int ACol, TShiftState Shift)
{
    bool doSort = !Owner.Layout.Shape().IsIgnoredColumn(ACol);
    Owner.Gestures.RaiseCanSort(ACol, doSort);
    if (!doSort) {
        Owner.Repaints.RepaintCell(Owner.Layout.DisplColIndex(ACol), Prefs().SortSettings.Row());
        return;
    }
    // The edit under way is committed first; a refused value stops the sort.
    Owner.Framework.Editor().CloseEditor();
    if (Owner.Framework.Editor().EditMode()) return;
    RunHeaderSort(ACol, Shift);
    Owner.Gestures.RaiseClickSort(Prefs().SortSettings.Column());
}

void TPointerController::RunHeaderSort(int ACol, TShiftState Shift)
{
    const bool remerge = Prefs().SortSettings.AutoColumnMerge();
    // Merged cells would tie rows together while they move.
    if (remerge) SplitMergedColumns();
    // Whole rows selected: the current row followed to its new place keeps
    // the view scrolled sideways where the user left it.
    const bool keepLeft = Owner.Base.Options().Contains(goRowSelect) && Prefs().Navigation.KeepHorizScroll();
    const int left = View.LeftCol();
    const auto start = std::chrono::steady_clock::now();
    if (Prefs().SortSettings.IndexShow()) SortByIndexClick(ACol, Shift);
    else SortByColumnClick(ACol);
    SetSortTime(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    if (remerge) RemergeColumns();
    if (keepLeft && View.LeftCol() != left) Owner.Base.SetLeftCol(left);
}

// One sort column: a second click turns the order, a third (with UndoSort)
// puts the rows back as they were.
void TPointerController::SortByColumnClick(int ACol)
{
    TSortSettings& sort = Prefs().SortSettings;
    if (sort.Column() == ACol) {
        const TSortDirection flipped = sort.Direction() == sdAscending ? sdDescending : sdAscending;
        if (sort.UndoSort() && sort.Direction() != sort.InitSortDirection() && !Owner.Base.HasNodes()) {
            Owner.Changes.UnsortRows();
            sort.SetColumn(-1);
            sort.SetDirection(sort.InitSortDirection());
        } else {
            sort.SetDirection(flipped);
        }
    } else {
        sort.SetColumn(ACol);
        sort.SetDirection(sort.InitSortDirection());
    }
    if (sort.Column() < 0) return;
    Owner.Changes.SortRows(Owner.Base.HasNodes(), false);
}

// Sort indexes: with the index key a click adds the column (or turns its
// order); without it the column becomes the only one, and a click on the
// only one turns its order.
void TPointerController::SortByIndexClick(int ACol, TShiftState Shift)
{
    TSortSettings& sort = Prefs().SortSettings;
    TSortIndexList& indexes = Prefs().SortIndexes;
    const bool keyDown = sort.IndexSortKey() == ikCtrl ? Shift.Contains(ssCtrl) || GetKeyState(VK_CONTROL) < 0
                                                       : Shift.Contains(ssShift) || GetKeyState(VK_SHIFT) < 0;
    const bool ascending = sort.InitSortDirection() == sdAscending;
    const bool listed = indexes.FindIndex(ACol) >= 0;
    if (keyDown) {
        if (listed) indexes.ToggleIndex(ACol);
        else indexes.AddIndex(ACol, ascending);
    } else if (listed && indexes.Count() == 1) {
        indexes.ToggleIndex(ACol);
    } else {
        indexes.Clear();
        indexes.AddIndex(ACol, ascending);
    }
    sort.SetColumn(indexes.GetSortColumns(0));
    sort.SetDirection(indexes.GetSortDirections(0) ? sdAscending : sdDescending);
    Owner.Changes.SortRows(Owner.Base.HasNodes(), true);
}

} // namespace grid
