// Keys and wheel that step over merged areas, the current cell kept on base
// cells, and repaints that follow the current cell and the view.
#include "grid/base/BaseGrid.h"

#include "grid/base/ShownBaseCell.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/grids/ColumnArrow.h"

bool TBaseGrid::HandleSelectCell(int ACol, int ARow)
{
    RepaintCell(Col(), Row());
    const bool allowed = TObjStringGrid::HandleSelectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return allowed;
}

void TBaseGrid::HandleTopLeftChanged()
{
    TObjStringGrid::HandleTopLeftChanged();
    RepaintMergedFixedCells();
}

// A merged fixed cell spans scrolling columns or rows, so its picture
// changes with the view.
void TBaseGrid::RepaintMergedFixedCells()
{
    if (FixedCols() > 0)
        for (int r = TopRow(); r <= TopRow() + VisibleRowCount() && r < RowCount(); ++r)
            for (int c = 0; c < FixedCols(); ++c)
                if (IsMergedCell(RealColIndex(c), r)) RepaintCell(c, r);
    if (FixedRows() > 0)
        for (int c = LeftCol(); c <= LeftCol() + VisibleColCount() && c < ColCount(); ++c)
            for (int r = 0; r < FixedRows(); ++r)
                if (IsMergedCell(RealColIndex(c), r)) RepaintCell(c, r);
}

void TBaseGrid::StepToAreaEnd(bool Horizontal)
{
    if (!PropsAt(RealColIndex(Col()), Row())) return;
    const TRect area = grid::ShownFullCell(*this, Col(), Row());
    const int at = Horizontal ? Col() : Row();
    const int count = Horizontal ? ColCount() : RowCount();
    const int last = Horizontal ? area.Right : area.Bottom;
    if (last <= at || at >= count - 1 || (Horizontal ? area.Left : area.Top) >= count - 1 || last >= count) return;
    const auto stepTo = [&](int Index) { Horizontal ? SetCol(Index) : SetRow(Index); };
    stepTo(last);
    // Refused, the current cell stays on the base cell, from where the
    // framework's step would land in the area again.
    if ((Horizontal ? Col() : Row()) != last && last + 1 < count) stepTo(last + 1);
}

// From a covered cell the framework's one-step move back starts at the
// area's first column (row), so it lands on the cell just before the area,
// as a step forward lands just past it.
void TBaseGrid::StepToAreaStart(bool Horizontal)
{
    if (!PropsAt(RealColIndex(Col()), Row())) return;
    const TPoint base = grid::ShownBaseCell(*this, Col(), Row());
    if (Horizontal) {
        if (Col() > base.X && base.X > FixedCols()) SetCol(base.X);
    } else {
        if (Row() > base.Y && base.Y > FixedRows()) SetRow(base.Y);
    }
}

void TBaseGrid::HandleKeyDown(unsigned short& Key, TShiftState Shift)
{
    switch (ui::ColumnArrow(*this, Key)) {
    case VK_LEFT: StepToAreaStart(true); break;
    case VK_UP: StepToAreaStart(false); break;
    case VK_RIGHT:
    case VK_DOWN: {
        const TPoint area = grid::ShownBaseCell(*this, Col(), Row());
        StepToAreaEnd(ui::ColumnArrow(*this, Key) == VK_RIGHT);
        // Past the area already: the framework's step is not to follow.
        if (!(grid::ShownBaseCell(*this, Col(), Row()) == area)) {
            Key = 0;
            return;
        }
        break;
    }
    case VK_F2:
        // The editor opens on the area's first cell, which holds its text; opened on a covered
        // cell, the move to the first cell after the key would close it again.
        SnapToBaseCell();
        break;
    case VK_NEXT:
        // The framework's page step aims at the last row, which the footer
        // takes; the row above it is as far as the page may go.
        if (FHideLastRow && RowCount() > 1 && VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1)
            SetRow(RowCount() - 2);
        break;
    case VK_END:
        // Likewise Ctrl+End aims at the footer's row, and the refused step would leave the
        // current cell where it was: the last cell above the footer is as far as it goes.
        if (Shift.Contains(ssCtrl) && FHideLastRow && RowCount() - 2 >= FixedRows()) {
            const bool extend = Shift.Contains(ssShift) && Options().Contains(goRangeSelect);
            (void)MoveCurrent(ColCount() - 1, RowCount() - 2, !extend, true);
            Key = 0;
            SnapToBaseCell();
            return;
        }
        break;
    default: break;
    }
    TObjStringGrid::HandleKeyDown(Key, Shift);
    SnapToBaseCell();
}

bool TBaseGrid::HandleWheelDown(TShiftState Shift, TPoint MousePos)
{
    // Like Down, the wheel leaves a merged area from its last row; stepping
    // from the base row would land in the area and snap straight back.
    const TPoint area = grid::ShownBaseCell(*this, Col(), Row());
    StepToAreaEnd(false);
    const bool handled =
        !(grid::ShownBaseCell(*this, Col(), Row()) == area) || TObjStringGrid::HandleWheelDown(Shift, MousePos);
    if (FHideLastRow && Row() - TopRow() > VisibleRowCount() && Row() != RowCount() - 1) SetTopRow(TopRow() + 1);
    SnapToBaseCell();
    return handled;
}

bool TBaseGrid::HandleWheelUp(TShiftState Shift, TPoint MousePos)
{
    const bool handled = TObjStringGrid::HandleWheelUp(Shift, MousePos);
    SnapToBaseCell();
    return handled;
}

void TBaseGrid::SnapToBaseCell()
{
    if (!PropsAt(RealColIndex(Col()), Row())) return;
    const TPoint base = grid::ShownBaseCell(*this, Col(), Row());
    if (base.X != Col()) SetCol(base.X);
    if (base.Y != Row()) SetRow(base.Y);
}
