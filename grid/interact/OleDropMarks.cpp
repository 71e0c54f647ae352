// The pointer controller's side of drops from other windows: the drop target
// registered for the grid's window, the arrows that mark where a drag
// would drop, and a column dragged out of a list box of hidden columns.
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "grid/interact/PointerOwner.h"
#include "grid/interact/GridOleDrop.h"
#include "grid/util/ArrowWindow.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridShape.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ListControls.h"

namespace grid {

// Drops reach the grid's window only while its target is registered; a
// failed registration leaves the grid without one.
void TPointerController::RegisterDropTarget()
{
    auto target = std::make_shared<TGridDropTarget>(*this, Owner);
    target->SetAcceptCols(true);
    if (RegisterDragDrop(Owner.Control.Handle(), target) != S_OK) return;
    FOleDrop.Target = std::move(target);
    TakeDropAccepts();
}

void TPointerController::TakeDropAccepts()
{
    if (!FOleDrop.Target) return;
    const TDragDropSettings& s = Prefs().DragDropSettings;
    FOleDrop.Target->SetAcceptText(s.OleAcceptText());
    FOleDrop.Target->SetAcceptFiles(s.OleAcceptFiles());
    FOleDrop.Target->SetAcceptURLs(s.OleAcceptURLs());
}

void TPointerController::RevokeDropTarget()
{
    if (Owner.Focus.HandleAllocated()) RevokeDragDrop(Owner.Control.Handle());
    FOleDrop.Target.reset();
}

void TPointerController::ShowDropMarks(TGridCoord Cell, bool ColumnDrag, bool Append)
{
    auto arrow = [this](TArrowWindow*& a, TArrowDirection dir) -> TArrowWindow& {
        if (!a) a = new TArrowWindow(&Owner.Control, dir);
        return *a;
    };
    constexpr int Size = DropArrowSize;
    if (ColumnDrag) {
        // Beyond the last column the marks stand at the grid's right edge.
        const int x = Cell.X < Owner.Layout.ColCount() ? Owner.Layout.CellRect(Cell.X, Cell.Y).Left
                                                       : Owner.Layout.CellRect(Owner.Layout.ColCount() - 1, 0).Right;
        const TRect r = Owner.Layout.CellRect(std::min(Cell.X, Owner.Layout.ColCount() - 1), Cell.Y);
        arrow(FOleDrop.DownArrow, arrDown).SetBounds(x - Size / 2, std::max(0, r.Top - DropArrowAbove), Size, Size);
        arrow(FOleDrop.UpArrow, arrUp).SetBounds(x - Size / 2, r.Bottom, Size, Size);
        FOleDrop.DownArrow->SetVisible(true);
        FOleDrop.UpArrow->SetVisible(true);
        FOleDrop.DownArrow->BringToFront();
        FOleDrop.UpArrow->BringToFront();
        HideDropArrows(true, false, false);
        return;
    }
    const int col = Prefs().DragDropSettings.OleEntireRows() ? Owner.Layout.FixedCols() : Cell.X;
    const int row = Cell.Y == 0 && Prefs().FixedRows.Always() ? 1 : Cell.Y;
    TRect r = Owner.Layout.CellRect(col, std::min(row, Owner.Layout.RowCount() - 1));
    if (Append) r.Top = r.Bottom;
    arrow(FOleDrop.LeftArrow, arrLeft).SetBounds(std::max(0, r.Left - DropArrowBeside), r.Top, Size, Size);
    FOleDrop.LeftArrow->SetVisible(true);
    FOleDrop.LeftArrow->BringToFront();
    HideDropArrows(false, true, true);
}

void TPointerController::HideDropArrows(bool Left, bool Down, bool Up)
{
    if (Left && FOleDrop.LeftArrow) FOleDrop.LeftArrow->SetVisible(false);
    if (Down && FOleDrop.DownArrow) FOleDrop.DownArrow->SetVisible(false);
    if (Up && FOleDrop.UpArrow) FOleDrop.UpArrow->SetVisible(false);
}

void TPointerController::ListColumnDragStart(int ACol, int AIndex, TCustomListBox* AList)
{
    FOleDrop.DragCol = ACol;
    FOleDrop.DragListIndex = AIndex;
    FOleDrop.DragList = AList;
}

// The column leaves its list box, is shown again and moves to the drop position.
void TPointerController::DropListColumn(int Target)
{
    TOleDropState& d = FOleDrop;
    if (d.DragList && d.DragListIndex >= 0 && d.DragListIndex < d.DragList->Items().Count())
        d.DragList->Items().Delete(d.DragListIndex);
    const int real = d.DragCol;
    Owner.Changes.UnHideColumn(real);
    const int from = Owner.Layout.DisplColIndex(real);
    if (Target >= 0 && Target < Owner.Layout.ColCount() && from >= 0 && from != Target)
        Owner.Changes.MoveColumn(from, Target);
    d.DragCol = -1;
    d.DragListIndex = -1;
    d.DragList = nullptr;
}

} // namespace grid
