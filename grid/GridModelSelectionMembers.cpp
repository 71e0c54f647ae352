// Selection sets: the model keeps the cells, rows and columns selected one
// by one and answers for the selection the grid holds.
#include "grid/QuillGrid.h"

#include <cstdlib>

#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"

grid::TSelectionState TQuillStringGrid::SelectionState() const
{
    // The flags go first in the order cells, rows, columns, followed by the grid's selection
    // rectangle. Every question put to the model in this group is asked with a state taken afresh.
    const TGridRect s = Selection();
    return {MouseActions().DisjunctCellSelect(), MouseActions().DisjunctRowSelect(),
            MouseActions().DisjunctColSelect(), {s.Left, s.Top, s.Right, s.Bottom}};
}

void TQuillStringGrid::ForgetDisjunctCells() { Model().CellSelect().Clear(); }

bool TQuillStringGrid::SelectedCells(int ACol, int ARow) const
{
    // Fixed cells get no check of their own here, while IsSelected turns them down before it asks
    // the model.
    return Model().CellInSelection(SelectionState(), ACol, ARow);
}

void TQuillStringGrid::SetSelectedCells(int ACol, int ARow, bool Value)
{
    grid::TCellSet& cells = Model().CellSelect();
    // The cell is repainted only when Add or Remove returns true.
    if (Value ? cells.Add(ACol, ARow) : cells.Remove(ACol, ARow)) RepaintCell(ACol, ARow);
}

bool TQuillStringGrid::IsSelected(int ACol, int ARow)
{
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    const grid::TSelectionState state = SelectionState();
    // With rows selected one by one, the model also needs the row's index among the row flags,
    // which can differ from its shown place.
    return Model().IsSelected(state, ACol, ARow, state.Rows ? RowFlagIndex(ARow) : ARow);
}

TGridCoord TQuillStringGrid::SelectedCell(int Index) const
{
    const TPoint cell = Model().SelectedCell(SelectionState(), Index);
    return {cell.X, cell.Y};
}

int TQuillStringGrid::SelectedCellsCount() const { return Model().SelectedCellCount(SelectionState()); }
int TQuillStringGrid::SelectedRow(int Index) const { return Model().SelectedRow(SelectionState(), Index); }

// Without rows or columns selected one by one, a merged cell at the
// selection's corner counts the rows or columns it spans.

int TQuillStringGrid::SelectedRowCount() const
{
    if (MouseActions().DisjunctRowSelect()) return Model().RowSelect().FlaggedCount();
    const TGridRect s = Selection();
    const TPoint topSpan = CellSpan(s.Left, s.Top);
    // CellSpan counts the rows beyond the first. With Top 4, Bottom 5 and a span of 2, 5 < 6 holds
    // and the count is 3, not 2. Once Bottom reaches 6, the plain count below gives 3 as well.
    if (IsMergedCell(s.Left, s.Top) && s.Bottom < s.Top + topSpan.Y) return topSpan.Y + 1;
    // A merged cell at the bottom reaches past the rectangle: Top 2, Bottom 5 and a span of 1 give
    // 3 + 1 + 1 = 5.
    if (!IsMergedCell(s.Left, s.Top) && IsMergedCell(s.Left, s.Bottom))
        return std::abs(s.Top - s.Bottom) + CellSpan(s.Left, s.Bottom).Y + 1;
    return std::abs(s.Top - s.Bottom) + 1;
}

int TQuillStringGrid::SelectedColCount() const
{
    if (MouseActions().DisjunctColSelect()) return Model().ColSelect().FlaggedCount();
    const TGridRect s = Selection();
    const TPoint leftSpan = CellSpan(s.Left, s.Top);
    if (IsMergedCell(s.Left, s.Top) && s.Right < s.Left + leftSpan.X) return leftSpan.X + 1;
    // The right end is looked up in the top row, as the row count looks up its bottom end in the
    // left column.
    if (!IsMergedCell(s.Left, s.Top) && IsMergedCell(s.Right, s.Top))
        return std::abs(s.Left - s.Right) + CellSpan(s.Right, s.Top).X + 1;
    return std::abs(s.Left - s.Right) + 1;
}
