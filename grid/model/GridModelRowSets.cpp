// Selecting, removing and clearing sets of rows and columns: the rows or
// columns of the selection (their flags when the mouse selects them one by
// one, else the selected block), the rows a check-box column marks, and the
// view that follows removed rows. The grid's own steps set the flags and do
// the removing.
#include "grid/model/GridModelRowSets.h"

#include <algorithm>

#include "grid/model/GridModel.h"

namespace grid {

namespace {

// A selection's corners may come in any order, while the range tests below need Left <= Right and
// Top <= Bottom: rows 7 to 3 become 3 to 7.
TCellBlock Ordered(const TCellBlock& Block)
{
    return {std::min(Block.Left, Block.Right), std::min(Block.Top, Block.Bottom), std::max(Block.Left, Block.Right),
            std::max(Block.Top, Block.Bottom)};
}

} // namespace

// Selecting.

bool TGridModel::SelectRows(int RowIndex, int RCount, TRowSetOwner& Owner)
{
    // Cuts the count to the rows left: of 10 rows, RowIndex 8 with RCount 5 keeps 2. A RowIndex at
    // or past the end leaves 0 or less, which the next test refuses.
    RCount = std::min(RCount, Owner.Lines.RowCount() - RowIndex);
    if (RCount < 1 || RowIndex < 0) return false;
    if (!Owner.DisjunctRowSelect()) {
        Owner.SetSelection({Owner.Lines.FixedCols(), RowIndex, Owner.Lines.ColCount() - 1, RowIndex + RCount - 1});
    } else {
        const bool byReal = Owner.RowSelectPersistent();
        // The loop only sets flags and clears none, so it adds to the rows picked before.
        for (int r = RowIndex; r < RowIndex + RCount; ++r) Owner.SetRowSelect(RowFlagIndex(r, byReal), true);
    }
    return true;
}

void TGridModel::SelectCols(int ColIndex, int CCount, TRowSetOwner& Owner)
{
    if (CCount < 1 || ColIndex < 0) return;
    if (!Owner.DisjunctColSelect()) {
        Owner.SetSelection({ColIndex, Owner.Lines.FixedRows(), ColIndex + CCount - 1, Owner.Lines.RowCount() - 1});
        return;
    }
    // One past the last column to flag: with 6 columns, ColIndex 4 and CCount 5 give 6, so columns
    // 4 and 5 are flagged.
    const int last = std::min(ColIndex + CCount, Owner.Lines.ColCount());
    for (int c = ColIndex; c < last; ++c) Owner.SetColSelect(c, true);
}

void TGridModel::RowSelectFromSelection(bool All, TRowSetOwner& Owner)
{
    const TCellBlock s = Ordered(Owner.Selection());
    const bool byReal = Owner.RowSelectPersistent();
    const int rows = Owner.Lines.RowCount();
    for (int r = Owner.Lines.FixedRows(); r < rows; ++r) {
        const bool inside = r >= s.Top && r <= s.Bottom;
        // With All, rows outside the block are unflagged too; without it the block only adds to
        // the flags already set. Fixed rows are left alone either way.
        if (All || inside) Owner.SetRowSelect(RowFlagIndex(r, byReal), inside);
    }
}

void TGridModel::ColSelectFromSelection(bool All, TRowSetOwner& Owner)
{
    const TCellBlock s = Ordered(Owner.Selection());
    for (int c = Owner.Lines.FixedCols(); c < Owner.Lines.ColCount(); ++c) {
        const bool inside = c >= s.Left && c <= s.Right;
        if (All || inside) Owner.SetColSelect(c, inside);
    }
}

// Removing and clearing.

std::optional<int> TGridModel::RemoveRows(int RowIndex, int RCount, TRowSetOwner& Owner)
{
    // An empty result tells a refused request, for which nothing is noted, from a removal that
    // ended with 0 rows gone.
    if (RCount < 1 || RowIndex < 0 || RowIndex >= Owner.Lines.RowCount()) return std::nullopt;
    const int before = Owner.Lines.RowCount();
    Owner.RemoveRowRange(RowIndex, RCount);
    // Counted from the grid's rows before and after rather than from RCount, which may reach past
    // the last row: asking for 5 rows at row 8 of 10 can remove only 2.
    const int removed = before - Owner.Lines.RowCount();
    Owner.NoteRowsRemoved(removed);
    return removed;
}

void TGridModel::RemoveRowRange(int ARow, int ACount, TRowSetOwner& Owner)
{
    if (ARow < 0 || ARow >= Owner.Lines.RowCount() || ACount < 1) return;
    const int last = std::min(ARow + ACount, Owner.Lines.RowCount()) - 1;
    // The objects are freed before the block is deleted, because DisplToReal answers for these
    // rows only while they still stand at their display indexes.
    for (int d = ARow; d <= last; ++d) Owner.FreeRowObjects(FRows.DisplToReal(d));
    Owner.DeleteRowBlock(ARow, ACount);
}

void TGridModel::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked, TRowSetOwner& Owner)
{
    if (CheckBoxColumn < 0 || CheckBoxColumn >= Owner.Lines.TotalColCount()) return;
    // With hidden rows a check box is read at its real row.
    const bool real = FRows.HiddenCount() > 0;
    const int rows = Owner.Lines.RowCount();
    // Indexed by display row from 0, so the fixed rows, which the loop skips, keep their false and
    // are not dropped.
    std::vector<bool> drop(static_cast<std::size_t>(rows), false);
    bool any = false;
    for (int r = Owner.Lines.FixedRows(); r < rows; ++r) {
        bool checked = false;
        // A row whose cell has no check box stays, whichever way RemoveChecked is set.
        if (!Owner.CheckBoxState(CheckBoxColumn, real ? FRows.DisplToReal(r) : r, checked)) continue;
        if (checked == RemoveChecked) drop[static_cast<std::size_t>(r)] = any = true;
    }
    // One pass over the rows, however many go.
    if (any) Owner.RemoveFlaggedRows(drop);
}

void TGridModel::RemoveSelectedRows(TRowSetOwner& Owner)
{
    if (Owner.DisjunctRowSelect()) {
        // RowsFlagged gives an empty list when no row is flagged. Its entries end before the
        // footers, so a flagged footer row is not dropped.
        const std::vector<bool> drop = RowsFlagged(true, Owner.Lines.FixedRows(), Owner.Lines.RowCount() - Owner.Lines.FixedFooters(),
                                                   Owner.RowSelectPersistent());
        if (!drop.empty()) Owner.RemoveFlaggedRows(drop);
        Owner.ClearRowSelect();
        return;
    }
    const TCellBlock sel = Owner.Selection();
    // Keeps the fixed rows out: with 1 fixed row, a selection of rows 0 to 3 removes 3 rows from
    // row 1. A selection wholly inside the fixed rows leaves bottom above top, and nothing is
    // removed.
    const int top = std::max(std::min(sel.Top, sel.Bottom), Owner.Lines.FixedRows());
    const int bottom = std::max(sel.Top, sel.Bottom);
    if (bottom >= top) Owner.RemoveRows(top, bottom - top + 1);
}

void TGridModel::RemoveSelectedCols(TRowSetOwner& Owner)
{
    if (Owner.DisjunctColSelect()) {
        Owner.RemoveFlaggedCols(true);
        return;
    }
    const TCellBlock sel = Owner.Selection();
    Owner.RemoveShownCols(std::max(std::min(sel.Left, sel.Right), Owner.Lines.FixedCols()), std::max(sel.Left, sel.Right));
}

void TGridModel::RemoveUnSelectedCols(TRowSetOwner& Owner)
{
    if (Owner.DisjunctColSelect()) {
        Owner.RemoveFlaggedCols(false);
    } else {
        const TCellBlock sel = Owner.Selection();
        const int left = std::min(sel.Left, sel.Right), right = std::max(sel.Left, sel.Right);
        // The right side goes first, since removing columns on the left would shift the indexes of
        // those on the right. With 8 columns, 1 fixed on the left, none on the right and 3 to 4
        // selected, 5 to 7 go and then 1 to 2.
        Owner.RemoveShownCols(right + 1, Owner.Lines.ColCount() - Owner.Lines.FixedRightCols() - 1);
        Owner.RemoveShownCols(Owner.Lines.FixedCols(), left - 1);
    }
    Owner.ClearColSelect();
}

void TGridModel::ClearSelection(TRowSetOwner& Owner)
{
    if (Owner.DisjunctRowSelect()) {
        const bool byReal = Owner.RowSelectPersistent();
        // Taken from TotalColCount, so the hidden columns of a flagged row are counted in the
        // range to clear.
        const int rows = Owner.Lines.RowCount(), lastCol = Owner.Lines.TotalColCount() - 1;
        for (int r = Owner.Lines.FixedRows(); r < rows; ++r)
            if (FRowSelect.Get(RowFlagIndex(r, byReal))) Owner.ClearRect(0, r, lastCol, r);
    } else if (Owner.DisjunctColSelect()) {
        // A flagged column is cleared from row 0, its fixed rows included, whereas the row branch
        // above skips fixed rows.
        for (int c = Owner.Lines.FixedCols(); c < Owner.Lines.ColCount(); ++c)
            if (FColSelect.Get(c)) Owner.ClearRect(c, 0, c, Owner.Lines.RowCount() - 1);
    } else {
        const TCellBlock s = Owner.Selection();
        Owner.ClearRect(s.Left, s.Top, s.Right, s.Bottom);
    }
}

} // namespace grid
