// Removing the rows a check-box column marks and the rows or columns of the
// selection.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <vector>

#include "grid/settings/MouseActions.h"

// Removes rows by check box or selection, and columns by selection or its opposite. Row removal
// with separate marks first collects a drop list by displayed row and hands it to
// RemoveFlaggedRows once. Columns go one at a time from right to left, so the indexes still to be
// visited stay valid. Fixed rows, and columns below FixedCols(), are kept out of the ranges.
void TQuillStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked)
{
    if (CheckBoxColumn < 0 || CheckBoxColumn >= TotalColCount()) return;
    // With hidden rows a check box is read at its real row.
    const bool real = NumHiddenRows() > 0;
    std::vector<bool> drop(static_cast<std::size_t>(RowCount()), false);
    bool any = false;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        bool checked = false;
        // A row without a check box in this column stays, whichever state is to be removed.
        if (!GetCheckBoxState(CheckBoxColumn, real ? RealRowIndex(r) : r, checked)) continue;
        if (checked == RemoveChecked) drop[static_cast<std::size_t>(r)] = any = true;
    }
    // One pass over the rows, however many go.
    if (any) RemoveFlaggedRows(drop);
}

void TQuillStringGrid::RemoveSelectedRows()
{
    if (MouseActions().DisjunctRowSelect()) {
        std::vector<bool> drop(static_cast<std::size_t>(RowCount()), false);
        bool any = false;
        // Footer rows stay even when flagged.
        for (int r = FixedRows(); r < RowCount() - FixedFooters(); ++r)
            if (RowSelect(RowFlagIndex(r))) drop[static_cast<std::size_t>(r)] = any = true;
        if (any) RemoveFlaggedRows(drop);
        ClearRowSelect();
        return;
    }
    const TGridRect sel = Selection();
    // The selection may run upwards and reach into the fixed rows. With one fixed row, a selection
    // from 3 to 0 gives top 1 and bottom 3, so three rows go. One wholly in the fixed rows ends
    // with bottom below top and removes nothing.
    const int top = std::max(std::min(sel.Top, sel.Bottom), FixedRows());
    const int bottom = std::max(sel.Top, sel.Bottom);
    if (bottom >= top) RemoveRows(top, bottom - top + 1);
}

void TQuillStringGrid::RemoveShownCols(int FromDispl, int ToDispl)
{
    // Called with ToDispl below FromDispl it does nothing, which the callers rely on for empty
    // ranges. The real index is looked up anew for each column, since a removal can change it.
    for (int c = ToDispl; c >= FromDispl; --c)
        if (c >= 0 && c < ColCount()) RemoveCols(RealColIndex(c), 1);
}

void TQuillStringGrid::RemoveFlaggedCols(bool Flagged)
{
    for (int c = ColCount() - 1; c >= FixedCols(); --c)
        if (ColSelect(c) == Flagged) RemoveCols(RealColIndex(c), 1);
}

void TQuillStringGrid::RemoveSelectedCols()
{
    if (MouseActions().DisjunctColSelect()) {
        RemoveFlaggedCols(true);
        return;
    }
    const TGridRect sel = Selection();
    RemoveShownCols(std::max(std::min(sel.Left, sel.Right), FixedCols()), std::max(sel.Left, sel.Right));
}

void TQuillStringGrid::RemoveUnSelectedCols()
{
    if (MouseActions().DisjunctColSelect()) {
        RemoveFlaggedCols(false);
    } else {
        const TGridRect sel = Selection();
        const int left = std::min(sel.Left, sel.Right), right = std::max(sel.Left, sel.Right);
        // The right side goes first, because removing columns there leaves the selection's left
        // edge in place. With 10 columns, one fixed on the left, none on the right and 4 to 5
        // selected, columns 9 to 6 go, then 3 to 1.
        RemoveShownCols(right + 1, ColCount() - FixedRightCols() - 1);
        RemoveShownCols(FixedCols(), left - 1);
    }
    ClearColSelect();
}
