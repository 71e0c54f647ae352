// The grid's row and column flags (selected, modified, enabled rows): the
// model keeps them, the grid fires their events and repaints.
#include "grid/QuillGrid.h"

#include "grid/CellLayout.h"

#include <cstdlib>

#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"
#include <algorithm>

// Flags for selected, modified and disabled rows and for selected columns are read and written in
// the model, while range checks, events and repaints happen here. A row's select flag has its own
// index, which depends on RowSelectPersistent: RowFlagIndex turns a shown row into it and
// RepaintFlaggedRow turns it back. Writing a select flag goes through this adapter, which lets
// OnRowDisjunctSelect refuse the change.
class TQuillStringGrid::TRowFlagAccess final : public grid::TRowFlagOwner {
public:
    explicit TRowFlagAccess(TQuillStringGrid& AGrid) : TRowFlagOwner(*AGrid.FLayout), Grid(AGrid) {}

    bool RowSelectPersistent() const override { return Grid.MouseActions().RowSelectPersistent(); }
    bool AllowRowSelect(int AFlagIndex, bool Value) override
    {
        // Starts as true so that a grid without a handler accepts the write; a handler refuses by
        // setting it to false.
        bool allow = true;
        if (Grid.OnRowDisjunctSelect) Grid.OnRowDisjunctSelect(&Grid, AFlagIndex, Value, allow);
        return allow;
    }

private:
    TQuillStringGrid& Grid;
};

int TQuillStringGrid::RowFlagIndex(int ARow) const
{
    return Model().RowFlagIndex(ARow, MouseActions().RowSelectPersistent());
}

void TQuillStringGrid::RepaintFlaggedRow(int AFlagIndex)
{
    const int displ = Model().FlagRow(AFlagIndex, MouseActions().RowSelectPersistent());
    // A flag can belong to a row that is not shown, and then there is nothing to repaint. With 10
    // rows, 0 to 9 repaint, while -1 or 10 is skipped.
    if (displ >= 0 && displ < RowCount()) InvalidateRow(displ);
}

bool TQuillStringGrid::RowSelect(int ARow) const
{
    if (ARow < 0 || ARow >= TotalRowCount())
        throw EQuillGridError("Invalid row " + std::to_string(ARow) + " accessed");
    return Model().RowInSelection(SelectionState(), ARow);
}

// ARow is a flag index here, not a shown row: it goes to RepaintFlaggedRow as it stands. Callers
// holding a shown row convert it with RowFlagIndex first, as UnSelectRows does.
void TQuillStringGrid::SetRowSelect(int ARow, bool Value)
{
    TRowFlagAccess access(*this);
    if (!Model().RowFlagInRange(ARow, access)) throw EQuillGridError("Invalid row accessed");
    const grid::TFlagWritten written = Model().SetRowSelect(ARow, Value, access);
    if (written == grid::TFlagWritten::Changed) RepaintFlaggedRow(ARow);
    // A result other than No or Changed still fires the event, but without a repaint.
    if (written != grid::TFlagWritten::No && OnRowDisjunctSelected) OnRowDisjunctSelected(this, ARow);
}

bool TQuillStringGrid::ColSelect(int ACol) const
{
    if (ACol < 0 || ACol >= ColCount()) throw EQuillGridError("Invalid column accessed");
    return Model().ColSelect().Get(ACol);
}

void TQuillStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount()) throw EQuillGridError("Invalid column accessed");
    if (Model().ColSelect().Set(ACol, Value)) InvalidateCol(ACol);
}

void TQuillStringGrid::ClearRowSelect()
{
    // Repainting comes before Clear, because afterwards the list of flagged rows would be empty.
    // Unlike SetRowSelect, this fires no row events.
    for (const int index : Model().RowSelect().Flagged()) RepaintFlaggedRow(index);
    Model().RowSelect().Clear();
}

void TQuillStringGrid::ClearColSelect()
{
    for (const int index : Model().ColSelect().Flagged())
        if (index < ColCount()) InvalidateCol(index);
    Model().ColSelect().Clear();
}

int TQuillStringGrid::RowSelectCount() const { return Model().PickedRowCount(SelectionState(), RowCount()); }

int TQuillStringGrid::ColSelectCount() const
{
    if (MouseActions().DisjunctColSelect()) return Model().ColSelect().FlaggedCount();
    const TGridRect s = Selection();
    // Both edges are included: Left 2 and Right 4 give 3 columns.
    return s.Right - s.Left + 1;
}

bool TQuillStringGrid::RowModified(int ARow) const { return Model().ModifiedRows().Get(ARow); }
int TQuillStringGrid::ModifiedRowCount() const noexcept { return Model().ModifiedRows().FlaggedCount(); }
// The model keeps the disabled rows, so a row without a flag counts as enabled.
bool TQuillStringGrid::RowEnabled(int ARow) const { return !Model().DisabledRows().Get(ARow); }
bool TQuillStringGrid::UseEnabledRows() const noexcept { return Model().UsesEnabledRows(); }

void TQuillStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0) return;
    Model().ModifiedRows().Set(ARow, Value);
    // The flag is kept even for a row at or past RowCount(); only the repaint, limited to the cell
    // in column 0, needs a shown row.
    if (ARow < RowCount()) InvalidateCell(0, ARow);
}

void TQuillStringGrid::ClearModifiedRows()
{
    Model().ModifiedRows().Clear();
    Invalidate();
}

void TQuillStringGrid::SetRowEnabled(int ARow, bool Value)
{
    if (ARow < 0) return;
    // Writing the current row's flag steps to another enabled row first.
    if (ARow == Row())
        if (const int other = Model().OtherEnabledRow(ARow, FixedRows(), RowCount()); other >= 0) StepToRow(other);
    Model().SetRowEnabled(ARow, Value);
    if (ARow < RowCount()) InvalidateRow(ARow);
}

// Selecting rows and columns: the selection rectangle, or the disjunct row
// and column flags the model keeps, set row by row and column by column
// (selecting a set of them forwards from GridModelAreaMembers.cpp).

void TQuillStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (!MouseActions().DisjunctRowSelect() || RowIndex < 0) return;
    // Cuts the block at the last row: RowIndex 8 and RCount 5 in a grid of 10 rows clear rows 8
    // and 9.
    const int last = std::min(RowIndex + RCount, RowCount());
    for (int r = RowIndex; r < last; ++r) SetRowSelect(RowFlagIndex(r), false);
}

void TQuillStringGrid::UnSelectCols(int ColIndex, int CCount)
{
    if (!MouseActions().DisjunctColSelect() || ColIndex < 0) return;
    const int last = std::min(ColIndex + CCount, ColCount());
    for (int c = ColIndex; c < last; ++c) SetColSelect(c, false);
}

void TQuillStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    SetRow(ToRow);
    SetCol(ToCol);
    // The rectangle is set last, since moving the current cell can reset the selection.
    // SelectRange(1, 3, 2, 5) selects columns 1 to 3 and rows 2 to 5, with the current cell at
    // column 3, row 5.
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

void TQuillStringGrid::GotoCell(int ACol, int ARow)
{
    SetRow(ARow);
    SetCol(ACol);
}
