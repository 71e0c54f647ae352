// Selection sets: the model keeps the cells, rows and columns selected one
// by one and answers for the selection the grid holds.
#include "grid/QuillGrid.h"

#include <optional>

#include "grid/interact/SelectionStateOf.h"
#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"

namespace {

// The span of the merged area a shown cell belongs to, as the model counts it.
std::optional<TPoint> MergedSpan(const TQuillStringGrid& Grid, int ACol, int ARow)
{
    const int real = Grid.RealColIndex(ACol);
    return Grid.IsMergedCell(real, ARow) ? std::optional<TPoint>(Grid.CellSpan(real, ARow)) : std::nullopt;
}

} // namespace

grid::TSelectionState TQuillStringGrid::SelectionState() const
{
    return grid::SelectionStateOf(MouseActions(), Selection());
}

void TQuillStringGrid::ForgetDisjunctCells() { Model().CellSelect().Clear(); }

bool TQuillStringGrid::SelectedCells(int ACol, int ARow) const
{
    return Model().CellInSelection(SelectionState(), ACol, ARow);
}

void TQuillStringGrid::SetSelectedCells(int ACol, int ARow, bool Value)
{
    grid::TCellSet& cells = Model().CellSelect();
    if (Value ? cells.Add(ACol, ARow) : cells.Remove(ACol, ARow)) RepaintCell(ACol, ARow);
}

bool TQuillStringGrid::IsSelected(int ACol, int ARow)
{
    return Model().IsSelectedCell(SelectionState(), ACol, ARow, {FixedCols(), FixedRows()},
                                  MouseActions().RowSelectPersistent());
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
    return Model().SelectedRowCount(SelectionState(), [this](int c, int r) { return MergedSpan(*this, c, r); });
}

int TQuillStringGrid::SelectedColCount() const
{
    return Model().SelectedColCount(SelectionState(), [this](int c, int r) { return MergedSpan(*this, c, r); });
}
