// Sorting: the model orders and moves the rows, keeping the record of their
// places before sorting and the row that follows its data; the grid's pass
// answers for each cell (QuillGridSort.cpp).
#include "grid/QuillGrid.h"

#include "grid/GridSortPass.h"
#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"

namespace {

// The heights of the grid's shown rows, which its scroll axis keeps, for
// the model's row moves.
struct TGridRowHeights final : grid::TRowHeightOwner {
    explicit TGridRowHeights(TQuillStringGrid& AGrid) : Grid(AGrid) {}
    int ShownRowHeight(int Row) override { return Grid.RowHeights(Row); }
    void SetShownRowHeight(int Row, int Height) override { Grid.SetRowHeights(Row, Height); }
    TQuillStringGrid& Grid;
};

} // namespace

TSortSettings& TQuillStringGrid::SortSettings() noexcept { return Model().SortSettings(); }
TSortIndexList& TQuillStringGrid::SortIndexes() noexcept { return Model().SortIndexes(); }
void TQuillStringGrid::InitSortXRef() { Model().InitSortXRef(); }
int TQuillStringGrid::UnSortedRowIndex(int ARow) const { return Model().UnSortedRowIndex(ARow); }
// The shown row is turned into a real one first; the two lookups beside this one hand their row on
// unchanged.
int TQuillStringGrid::SortedRowIndex(int ARow) const { return Model().SortedRowIndex(RealRowIndex(ARow)); }
int TQuillStringGrid::UnSortedCellRow(int ARow) const { return Model().UnSortedCellRow(ARow); }

void TQuillStringGrid::BeginRowSort()
{
    // The record of the rows' places must exist before any row moves, or QUnSort would have
    // nothing to go back to. The editor closes because the row under it may move.
    Model().EnsureSortXRef();
    CloseEditor();
}

TQuillStringGrid::TSortPass TQuillStringGrid::ColumnSortPass(int ACol, int Left, int Right)
{
    TSortPass pass(*this, Left, Right);
    // The last column is taken from TotalColCount, so hidden columns are within reach of the sort.
    Model().AddColumnSortColumns(pass, ACol, TotalColCount() - 1);
    return pass;
}

TQuillStringGrid::TSortPass TQuillStringGrid::IndexedSortPass(int Left, int Right)
{
    TSortPass pass(*this, Left, Right);
    Model().AddIndexSortColumns(pass);
    return pass;
}

int TQuillStringGrid::SortRows(TSortPass& Pass, int FollowRow)
{
    TGridRowHeights heights(*this);
    // The pass is handed over twice because it plays two parts: the model's sort pass and the
    // owner that answers for the cells. The result is added to the grid's count of moves.
    Swaps += static_cast<int>(Model().SortRows(Pass, Pass, FollowRow, MouseActions().RowSelectPersistent(), heights));
    // The row to follow is read after the sort, when it has its new place. Counted also has to
    // come last, as it adds the comparisons the pass has gathered by then.
    return Pass.Counted(Model().SortFollowRow());
}

int TQuillStringGrid::CompareRowCells(int ACol, int ARow1, int ARow2, bool Descending)
{
    // A pass made for this one comparison gets no sort columns, since the column is named in the
    // call.
    TSortPass pass(*this, ARow1, ARow2);
    return pass.Counted(Model().CompareCellsAsShown(pass, ACol, Descending, ARow1, ARow2, pass));
}

int TQuillStringGrid::CompareWholeRows(TSortPass& Pass, int ARow1, int ARow2, bool TurnDescending)
{
    return Pass.Counted(Model().CompareRowsAsShown(Pass, ARow1, ARow2, Pass, TurnDescending));
}

bool TQuillStringGrid::SortLine(int Col, int ARow1, int ARow2)
{
    TSortPass pass(*this, ARow1, ARow2);
    // Rows already in order are left alone and the answer is false; true means that the two rows
    // went through SortSwapRows.
    if (!pass.Counted(Model().LineOutOfOrder(pass, Col, TotalColCount() - 1, ARow1, ARow2, pass))) return false;
    SortSwapRows(ARow1, ARow2);
    return true;
}

void TQuillStringGrid::SortSwapRows(int Index, int Index2)
{
    TGridRowHeights heights(*this);
    // Swaps goes up only when the model reports that it swapped the rows.
    if (Model().SwapSortedRows(Index, Index2, MouseActions().RowSelectPersistent(), heights)) ++Swaps;
}

void TQuillStringGrid::QUnSort()
{
    // Without a record of earlier places nothing happens, and an open editor stays open.
    if (!Model().HasSortXRef()) return;
    CloseEditor();
    TGridRowHeights heights(*this);
    const std::size_t moved = Model().UnSortRows(MouseActions().RowSelectPersistent(), heights);
    // Rows that were all in place already cost no repaint, though the editor has been closed by
    // now.
    if (moved == 0) return;
    Swaps += static_cast<int>(moved);
    Invalidate();
}
