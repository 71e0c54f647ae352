// Clicks on the grid's headers: sorting by one column, or by several with a
// key held, timed, with the merged columns split around the sort.
#include <chrono>

#include "grid/QuillGrid.h"
#include "grid/util/AuxLists.h"
#include "grid/interact/EditState.h"
#include "grid/interact/PointerController.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/ui/VirtualKeys.h"

void TQuillStringGrid::SortByHeaderClick(int ACol, TShiftState Shift)
{
    bool doSort = !IsIgnoredColumn(ACol);
    if (OnCanSort) OnCanSort(this, ACol, doSort);
    if (!doSort) {
        RepaintCell(DisplColIndex(ACol), SortSettings().Row());
        return;
    }
    // The edit under way is committed first; a refused value stops the sort.
    HideInplaceEdit();
    if (EditMode()) return;
    RunHeaderSort(ACol, Shift);
    if (OnClickSort) OnClickSort(this, SortSettings().Column());
}

// One sort column: a second click turns the order, a third (with UndoSort)
// puts the rows back as they were.
void TQuillStringGrid::SortByColumnClick(int ACol)
{
    TSortSettings& sort = SortSettings();
    if (sort.Column() == ACol) {
        const TSortDirection flipped = sort.Direction() == sdAscending ? sdDescending : sdAscending;
        if (sort.UndoSort() && sort.Direction() != sort.InitSortDirection() && !HasNodes()) {
            QUnSort();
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
    if (HasNodes()) QSortGroup();
    else QSort();
}

// Sort indexes: with the index key a click adds the column (or turns its
// order); without it the column becomes the only one, and a click on the
// only one turns its order.
void TQuillStringGrid::SortByIndexClick(int ACol, TShiftState Shift)
{
    TSortSettings& sort = SortSettings();
    TSortIndexList& indexes = SortIndexes();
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
    if (HasNodes()) QSortGroupIndexed();
    else QSortIndexed();
}

void TQuillStringGrid::RunHeaderSort(int ACol, TShiftState Shift)
{
    grid::TPointerController& pointer = PointerController();
    const bool remerge = SortSettings().AutoColumnMerge();
    // Merged cells would tie rows together while they move.
    if (remerge) pointer.SplitMergedColumns();
    // Whole rows selected: the current row followed to its new place keeps
    // the view scrolled sideways where the user left it.
    const bool keepLeft = Options().Contains(goRowSelect) && Navigation().KeepHorizScroll();
    const int left = LeftCol();
    const auto start = std::chrono::steady_clock::now();
    if (SortSettings().IndexShow()) SortByIndexClick(ACol, Shift);
    else SortByColumnClick(ACol);
    pointer.SetSortTime(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    if (remerge) pointer.RemergeColumns();
    if (keepLeft && LeftCol() != left) SetLeftCol(left);
}
