// Sizing and moving columns and rows, by mouse and by code, and deleting them.
#include "platform/ui/grids/Grids.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/Exceptions.h"

namespace {

// Changes the sizes and order of columns and rows. HandleCalcSizingState tells a press which
// border it grabbed, and FinishSizing and FinishMoving apply the drag on release, using FGridState
// and the index stored at the press. Moves by mouse and by code meet in MoveColumn and MoveRow,
// and deleting is a move to the end followed by a smaller count. Those four check their indexes
// first and throw before anything changes.
void CheckIndex(int Index, int Count)
{
    if (Index < 0 || Index >= Count) throw EListError("Grid index out of range (" + std::to_string(Index) + ")");
}

} // namespace

// A press in the fixed rows near a column's far border sizes that column; in
// the fixed columns near a row's lower border, that row.
void TCustomGrid::HandleCalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                        int& SizingOfs, const TGridDrawInfo& FixedInfo)
{
    State = gsNormal;
    Index = -1;
    X = LayoutX(X);
    auto nearBorder = [&](bool horz, int pos, int zone) {
        const TGridAxisInfo& info = horz ? FixedInfo.Horz : FixedInfo.Vert;
        const TGridAxis& axis = horz ? FCols : FRows;
        // The zone reaches past the last cell so that its far border can be grabbed from outside.
        // With a boundary of 200 and a zone of 4, position 202 passes and is looked up as 199.
        if (info.GridBoundary <= 0 || pos < 0 || pos >= info.GridBoundary + zone) return -1;
        // The cells whose far borders lie around pos: the one under it and the
        // shown one before it.
        int probe = std::min(pos, info.GridBoundary - 1);
        TGridCoord hit = horz ? LayoutCoord(probe, 0) : LayoutCoord(0, probe);
        int under = horz ? hit.X : hit.Y;
        if (under < 0) return -1;
        auto borderOf = [&](int cell) {
            // The border is where the cell's line begins. A hidden cell has a negative size, which
            // counts as 0 here.
            return CellStart(axis, info.FixedCellCount, info.FirstGridCell, cell) + std::max(axis.Size(cell), 0);
        };
        if (std::abs(pos - borderOf(under)) <= zone) return under;
        int before = under - 1;
        // The cell before the first scrolled one is out of view, so the last fixed cell is its
        // neighbour on screen. With 2 fixed columns and column 10 leading, 9 becomes 1.
        if (before >= info.FixedCellCount && before < info.FirstGridCell) before = info.FixedCellCount - 1;
        if (before >= 0 && std::abs(pos - borderOf(before)) <= zone) return before;
        return -1;
    };
    // Without fixed rows the boundary is 0 and no column can be sized by mouse. Columns are tried
    // first, so they win over rows in the corner.
    if (FOptions.Contains(goColSizing) && Y >= 0 && Y < FixedInfo.Vert.FixedBoundary) {
        int col = nearBorder(true, X, ColSizingZone);
        if (col >= 0) {
            State = gsColSizing;
            Index = col;
            SizingPos = CellStart(FCols, FFixedCols, FView.TopLeft.X, col) + std::max(FCols.Size(col), 0);
            SizingOfs = X - SizingPos;
            return;
        }
    }
    if (FOptions.Contains(goRowSizing) && X >= 0 && X < FixedInfo.Horz.FixedBoundary) {
        int row = nearBorder(false, Y, RowSizingZone);
        if (row >= 0) {
            State = gsRowSizing;
            Index = row;
            SizingPos = CellStart(FRows, FFixedRows, FView.TopLeft.Y, row) + std::max(FRows.Size(row), 0);
            SizingOfs = Y - SizingPos;
        }
    }
}

void TCustomGrid::FinishSizing(int X, int Y)
{
    if (FSizingIndex < 0) return;
    // The count is compared again because it may have shrunk since the press.
    if (FGridState == gsColSizing && FSizingIndex < ColCount()) {
        int start = CellStart(FCols, FFixedCols, FView.TopLeft.X, FSizingIndex);
        // Taking off the grab offset keeps the border from jumping: with the column starting at 65
        // and grabbed 2 pixels past its border, a release at 152 gives 85. The floor of 0 matters
        // because a negative width would hide the column.
        SetColWidths(FSizingIndex, std::max(LayoutX(X) - FSizingOfs - start, 0));
    } else if (FGridState == gsRowSizing && FSizingIndex < RowCount()) {
        int start = CellStart(FRows, FFixedRows, FView.TopLeft.Y, FSizingIndex);
        SetRowHeights(FSizingIndex, std::max(Y - FSizingOfs - start, 0));
    }
    FSizingIndex = -1;
}

void TCustomGrid::FinishMoving(int X, int Y)
{
    if (FMoveIndex < 0) return;
    int from = FMoveIndex;
    // The index is cleared before the move runs, so a repeated call finds nothing to finish.
    FMoveIndex = -1;
    if (FGridState == gsColMoving) {
        // A release outside the client area counts as one at its edge. Targets among the fixed
        // columns are ignored.
        TGridCoord c = LayoutCoord(std::clamp(LayoutX(X), 0, std::max(ClientWidth() - 1, 0)), 0);
        if (c.X >= FFixedCols && c.X != from) MoveColumn(from, c.X);
    } else {
        TGridCoord c = MouseCoord(0, std::clamp(Y, 0, std::max(ClientHeight() - 1, 0)));
        if (c.Y >= FFixedRows && c.Y != from) MoveRow(from, c.Y);
    }
}

namespace {

// Where an index lands when the item at From moves to To.
int MovedIndex(int Index, int From, int To)
{
    // Moving 2 to 5 turns 3 into 2 and 5 into 4, while 6 stays. Moving 5 to 2 turns 2 into 3 and 4
    // into 5.
    if (Index == From) return To;
    if (From < To && Index > From && Index <= To) return Index - 1;
    if (From > To && Index >= To && Index < From) return Index + 1;
    return Index;
}

} // namespace

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    CheckIndex(FromIndex, ColCount());
    CheckIndex(ToIndex, ColCount());
    if (FromIndex == ToIndex) return;
    // The editor is hidden while the current cell still has its old index.
    HideEdit();
    FCols.Move(FromIndex, ToIndex);
    // ColumnMoved runs after the sizes have moved but before the current cell and anchor are
    // renumbered, so an override sees their old values.
    ColumnMoved(FromIndex, ToIndex);
    FView.Current.X = MovedIndex(FView.Current.X, FromIndex, ToIndex);
    FView.Anchor.X = MovedIndex(FView.Anchor.X, FromIndex, ToIndex);
    RepairAfterSizeChange();
    Invalidate();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    CheckIndex(FromIndex, RowCount());
    CheckIndex(ToIndex, RowCount());
    if (FromIndex == ToIndex) return;
    HideEdit();
    FRows.Move(FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    // The current cell and anchor are renumbered to stay with the rows they were on.
    FView.Current.Y = MovedIndex(FView.Current.Y, FromIndex, ToIndex);
    FView.Anchor.Y = MovedIndex(FView.Anchor.Y, FromIndex, ToIndex);
    RepairAfterSizeChange();
    Invalidate();
}

void TCustomGrid::DeleteColumn(int ACol)
{
    CheckIndex(ACol, ColCount());
    // Moving the column to the end first shifts the later ones down: deleting 1 of 5 turns 2, 3
    // and 4 into 1, 2 and 3, and the smaller count then drops index 4. For the last column the
    // move returns at once.
    MoveColumn(ACol, ColCount() - 1);
    SetColCount(ColCount() - 1);
}

void TCustomGrid::DeleteRow(int ARow)
{
    CheckIndex(ARow, RowCount());
    MoveRow(ARow, RowCount() - 1);
    SetRowCount(RowCount() - 1);
}
