// Dragging cells out of the grid: a press on the selection waits for the
// pointer to move, then the selected cells travel as text, as the pressed
// cell's text as rich text and as the grid's cell stream to whatever window takes
// the drop; a move takes them out of the grid. A header drags its column.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/PointerOwner.h"
#include "grid/interact/SelectedCellsText.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/classes/Streams.h"
#include "grid/interact/GridOleDrop.h"

namespace grid {

namespace {

// The parts of Source outside Hole: up to four rectangles (above, below, left, right).
std::vector<TGridRect> RectsOutside(const TGridRect& Source, const std::optional<TGridRect>& Hole)
{
    if (!Hole || Hole->Right < Source.Left || Hole->Left > Source.Right || Hole->Bottom < Source.Top ||
        Hole->Top > Source.Bottom)
        return {Source};
    std::vector<TGridRect> parts;
    const int top = std::max(Source.Top, Hole->Top), bottom = std::min(Source.Bottom, Hole->Bottom);
    if (Source.Top < top) parts.push_back({Source.Left, Source.Top, Source.Right, top - 1});
    if (bottom < Source.Bottom) parts.push_back({Source.Left, bottom + 1, Source.Right, Source.Bottom});
    if (Source.Left < Hole->Left) parts.push_back({Source.Left, top, Hole->Left - 1, bottom});
    if (Hole->Right < Source.Right) parts.push_back({Hole->Right + 1, top, Source.Right, bottom});
    return parts;
}


// The pointer must move further than this from the press, in X or in Y.
constexpr int DragThreshold = 3;
// A press this close to a column's side is left to column sizing.
constexpr int BorderMargin = 3;

constexpr DWORD BothEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;

} // namespace

bool TPointerController::DragCandidatePress(TShiftState Shift, int X, int Y)
{
    FDragOut.Pending = false;
    const TDragDropSettings& settings = Prefs().DragDropSettings;
    if (!settings.OleDropSource() || Owner.Base.Options().Contains(goEditing)) return false;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < Owner.Layout.FixedCols() || cell.Y < 0) return false;
    if (cell.Y < Owner.Layout.FixedRows()) {
        // A header drags its column; one that selects columns selects instead.
        if (!settings.OleColumnDragDrop() || Prefs().MouseActions.ColSelect() || Prefs().MouseActions.AllSelect())
            return false;
    } else if (!Owner.Model.IsSelectedCell(SelectionState(), cell.X, cell.Y,
                                           {Owner.Layout.FixedCols(), Owner.Layout.FixedRows()},
                                           Prefs().MouseActions.RowSelectPersistent())) {
        return false;
    }
    const TPoint base = Owner.Layout.BaseCell(cell.X, cell.Y);
    const int col = Owner.Layout.RealColIndex(base.X);
    if (Owner.Graphics.BaseCellTypeIn(col, base.Y, {ctButton, ctBitButton}) || Owner.Graphics.HasCheckBox(col, base.Y))
        return false;
    const TRect r = Owner.Layout.CellRect(cell.X, cell.Y);
    if (Owner.Base.Options().Contains(goColSizing) &&
        (X <= r.Left + BorderMargin || X >= r.Right - BorderMargin))
        return false;
    if (Owner.Focus.CanFocus() && !Owner.Control.Focused()) Owner.Focus.SetFocus();
    Owner.Events.RaiseMouseDown(mbLeft, Shift, X, Y);
    FDragOut.Pending = true;
    FDragOut.Press = {X, Y};
    FDragOut.Cell = cell;
    FDragOut.PressShift = Shift;
    return true;
}

bool TPointerController::DragOutMove(TShiftState Shift, int X, int Y)
{
    TDragOutState& d = FDragOut;
    if (!d.Pending) return false;
    if (!Shift.Contains(ssLeft)) {
        d.Pending = false;
        return false;
    }
    if (std::abs(X - d.Press.X) <= DragThreshold && std::abs(Y - d.Press.Y) <= DragThreshold) return true;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0 || FillHandleRect().Contains({X, Y})) return true;
    d.Pending = false;
    const int col = Owner.Layout.RealColIndex(cell.X);
    bool allow = !(Prefs().DragDropSettings.OleColumnsOnly() && cell.Y >= Owner.Layout.FixedRows());
    if (allow) Owner.Gestures.RaiseOleDrag(cell.Y, col, allow);
    if (!allow) {
        // The gesture selects instead, from where the button went down.
        Owner.Framework.FrameworkMouseDown(mbLeft, d.PressShift, d.Press.X, d.Press.Y);
        return false;
    }
    Owner.Gestures.RaiseOleDragStart(cell.Y, col);
    Owner.Window.DoStartBlockFocus();
    const bool header = d.Cell.Y < Owner.Layout.FixedRows();
    if (header && !Prefs().DragDropSettings.ShowCells()) {
        ShowHeaderDragImage(d.Cell.X);
    } else if (header) {
        // The column's cells in view, from its header down.
        ShowDragImage({d.Cell.X, 0, d.Cell.X,
                       std::min(Owner.Layout.RowCount() - 1, View.TopRow() + Owner.Layout.VisibleRowCount() - 1)});
    } else {
        const TGridRect sel = View.Selection();
        ShowDragImage({std::max(sel.Left, View.LeftCol()), std::max(sel.Top, View.TopRow()),
                       std::min(sel.Right, View.LeftCol() + Owner.Layout.VisibleColCount() - 1),
                       std::min(sel.Bottom, View.TopRow() + Owner.Layout.VisibleRowCount() - 1)});
    }
    const int effect = header ? DragColumn(d.Cell.X) : DragSelectedCells(d.Cell);
    // The source drops the picture when the drag ends; a drag that never ran leaves it too.
    HideDragImage();
    // A cancelled drag leaves everything as it was and tells nobody.
    if (effect != DROPEFFECT_NONE) Owner.Gestures.RaiseOleDragStop(effect);
    return true;
}

int TPointerController::DragColumn(int ACol)
{
    // The column's cells travel with its index, for a grid that is not this one.
    TMemoryStream cells;
    Owner.Transfer.SaveRectToBinStream({ACol, 0, ACol, Owner.Layout.RowCount() - 1}, cells);
    auto source = std::make_shared<TGridDropSource>(Owner, *this);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result =
        DoDragDrop(std::make_shared<TSourceDataObject>("", "", ACol, &cells), source, BothEffects, effect, DragPicture());
    if (result != DRAGDROP_S_DROP || source->NoAccept()) return DROPEFFECT_NONE;
    return static_cast<int>(effect);
}

int TPointerController::DragSelectedCells(TGridCoord Pressed)
{
    const TGridRect sel = View.Selection();
    FDragOut.DropSelection = sel;
    std::unique_ptr<TMemoryStream> cells;
    if (Prefs().Navigation.AllowFmtClipboard()) {
        cells = std::make_unique<TMemoryStream>();
        Owner.Transfer.SaveRectToBinStream({sel.Left, sel.Top, sel.Right, sel.Bottom}, *cells);
    }
    DWORD dropEffect = DROPEFFECT_NONE;
    // A move within this grid, its drop and its emptied cells, is one undo step.
    const TUndoSequence sequence(Owner.Base.UndoRedo());
    FDragOut.DraggingCells = true;
    FDragOut.LandedHere.reset();
    const HRESULT result =
        BeginTextDragDrop(std::make_shared<TGridDropSource>(Owner, *this), SelectedCellsText(Owner.Model, SelectionState(), Owner.Base, Owner.Layout, Prefs().MouseActions.RowSelectPersistent()),
                          Owner.Base.GetGridCell(Owner.Layout.RealColIndex(Pressed.X), Pressed.Y), cells.get(),
                          BothEffects, dropEffect, DragPicture());
    FDragOut.DraggingCells = false;
    const int effect = result == DRAGDROP_S_DROP ? static_cast<int>(dropEffect) : DROPEFFECT_NONE;
    if (effect != DROPEFFECT_MOVE || Prefs().DragDropSettings.OleCopyAlways()) return effect;
    // Moved: the cells leave the grid, whole rows when rows are selected.
    const TGridRect& dropped = FDragOut.DropSelection;
    const bool disjunct = Prefs().MouseActions.DisjunctRowSelect();
    if (Prefs().DragDropSettings.OleRemoveRows() && Owner.Base.Options().Contains(goRowSelect)) {
        if (disjunct) Owner.Changes.RemoveSelectedRows();
        else Owner.Steps.RemoveRowRange(dropped.Top, dropped.Bottom - dropped.Top + 1);
    } else if (disjunct) {
        Owner.Changes.ClearSelection();
    } else {
        // The cells the drop filled again (a block moved onto itself or overlapping it) keep
        // what was dropped there.
        for (const TGridRect& part : RectsOutside(dropped, FDragOut.LandedHere)) {
            Owner.Changes.ClearCellTexts(part);
            Owner.Changes.ClearRect(part.Left, part.Top, part.Right, part.Bottom);
        }
    }
    return effect;
}

void TPointerController::NoteDropLanded(const TGridRect& Block)
{
    if (FDragOut.DraggingCells) FDragOut.LandedHere = Block;
}

bool TPointerController::PushDragSourceDown(int Row, int Lines)
{
    TGridRect& source = FDragOut.DropSelection;
    if (source.Top < Row || source.Top <= 0) return false;
    source.Top += Lines;
    source.Bottom += Lines;
    return true;
}

// A press that never became a drag is a click: the released cell becomes
// the selection, unless it picked a row or took one away.
bool TPointerController::DragCandidateRelease(TShiftState Shift, int X, int Y)
{
    if (!std::exchange(FDragOut.Pending, false)) return false;
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < Owner.Layout.FixedCols() || cell.Y < Owner.Layout.FixedRows()) return false;
    if (DisjunctClickRelease(Shift, X, Y)) return true;
    Owner.Base.FocusCell(cell.X, cell.Y, true);
    return false;
}

} // namespace grid
