/*
 * Turns presses, moves and releases of the mouse over the grid into clicks, node toggles, changes
 * in control cells, and columns or rows moved by their headers. PressBeforeSelecting tries the
 * special cells in a fixed order and returns true when the press is used up. A header drag runs
 * through MovePress, MoveStep and then MoveDrop or CancelMove, which share Movecell, FFeedback and
 * FCanDrop; MovePress reads the grid state, so that must be set to moving first. Layout answers in
 * display indices, while cell contents are mostly asked for by real column, hence the many
 * RealColIndex calls. The rest places a scroll bar over a cell, scales the column widths with the
 * grid, and serves hovering and blinking from a timer.
 */
#include "grid/NodeRows.h"
#include "grid/interact/PointerController.h"

#include <algorithm>
#include <cmath>

#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridModel.h"
#include "grid/util/ArrowWindow.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/CellGraphic.h"
#include "grid/interact/SelectionStateOf.h"
#include "grid/interact/DragImage.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/GridScroller.h"
#include "grid/interact/GridTimer.h"
#include "grid/interact/HeaderDragButton.h"
#include "grid/interact/PointerOwner.h"
#include "grid/interact/PointerState.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/ui/DragDrop.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/paint/GridPainter.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Forms.h"
#include "platform/classes/StringList.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/VirtualKeys.h"

namespace grid {

namespace {

// A press this close to a header's side lies on the column's border.
constexpr int BorderReach = 3;
// The cell whose border a press sizes is found this far back from the press.
constexpr int SizingProbeX = 5;
constexpr int SizingProbeY = 4;
// An always-visible spin button takes this much at the cell's far side.
constexpr int SpinButtonWidth = 18;
// The pointer must leave the press by this much before a header drag shows.
constexpr int MoveThreshold = 0;
// The arrows stand with their middle on the drop edge.
constexpr int ArrowEdge = DropArrowSize / 2;
// The scroll bar over a cell: its width, and its line and page steps.
constexpr int CellScrollWidth = 17;
constexpr int CellScrollLine = 10;
constexpr int CellScrollPage = 100;

} // namespace

// The scroller is built from the stored Owner, not from the parameter, so Owner has to be declared
// before FScroller in the class.
TPointerController::TPointerController(const TPointerRoles& AOwner, const TGridViewState& AView)
    : Owner(AOwner), View(AView), FScroller(std::make_unique<TGridScroller>(Owner, AView))
{
}

TSelectionState TPointerController::SelectionState() const
{
    return SelectionStateOf(Prefs().MouseActions, View.Selection());
}

// Defaulted here rather than in the class, because deleting TGridScroller through a smart pointer
// needs its complete type, which the includes above supply.
TPointerController::~TPointerController() = default;

// A negative GetKeyState means the key is down. Each test replaces the set instead of adding to
// it, so at most one modifier comes back: Alt wins over Shift, and Shift over Ctrl.
TShiftState TPointerController::PressShift()
{
    TShiftState shift;
    if (GetKeyState(VK_CONTROL) < 0) shift = TShiftState{ssCtrl};
    if (GetKeyState(VK_SHIFT) < 0) shift = TShiftState{ssShift};
    if (GetKeyState(VK_MENU) < 0) shift = TShiftState{ssAlt};
    return shift;
}

// Keeps the place of a press in two forms: the point itself, and the cell whose right or bottom
// border it may be sizing, with that cell's size and the distance to the border. The early returns
// at the end concern the spin buttons alone; by then the rest is recorded.
void TPointerController::RecordPress(int X, int Y)
{
    FSpinUpClick = FSpinDnClick = false;
    ColSized = Rowsized = false;
    Clickposx = X;
    Clickposy = Y;
    // A few pixels back towards the cell before: a press on a border finds
    // the cell the border closes (before lies to the right in a right-to-left grid).
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    const int back = Owner.Layout.MirroredLayout() ? X + SizingProbeX : X - SizingProbeX;
    // The first column and row have no cell before them, so there the probe is not moved back.
    // With column 0 ending at 100, a press at 102 lies in column 1, but the probe at 97 finds
    // column 0, the one whose border is dragged.
    const TGridCoord sized = Owner.Layout.CellAt(cell.X == 0 ? X : back, cell.Y == 0 ? Y : Y - SizingProbeY);
    Colclicked = sized.X;
    Rowclicked = sized.Y;
    // With no cell under the probe this stays zero, so the two offsets below are measured from the
    // origin; Colclickedsize and Rowclickedsize then keep their earlier values.
    TRect ref{};
    if (sized.X >= 0 && sized.Y >= 0) {
        Colclickedsize = Owner.Layout.ColWidth(sized.X);
        Rowclickedsize = Owner.Layout.RowHeight(sized.Y);
        ref = Owner.Layout.LayoutRect(Owner.Layout.CellRect(sized.X, sized.Y));
    }
    // Distance past the cell's far border, measured along the columns so that it works in a
    // right-to-left grid too: negative inside the cell, positive beyond it. For a border at 100, a
    // press at 102 gives 2 and one at 97 gives -3.
    Clickposdx = Owner.Layout.LayoutX(X) - ref.Right;
    Clickposdy = Y - ref.Bottom;
    if (cell.X < 0 || cell.Y < 0 || !Prefs().ControlLook.SpinButtonsAlwaysVisible() ||
        !Owner.Kinds.HasSpinEdit(Owner.Layout.RealColIndex(cell.X), cell.Y))
        return;
    const TRect r = Owner.Layout.LayoutRect(Owner.Layout.CellRect(cell.X, cell.Y));
    // Presses short of the button strip do not count. With the far side at 100 the strip starts
    // after 82, so 82 misses and 83 hits. Below the middle of the cell is down; the middle itself
    // still counts as up.
    if (Owner.Layout.LayoutX(X) <= r.Right - SpinButtonWidth) return;
    if (Y > r.Top + (r.Bottom - r.Top) / 2) FSpinDnClick = true;
    else FSpinUpClick = true;
}

// True while a press is under way: the click is noted and ReleaseClick raises it later. Several
// held clicks end up as one. False notes nothing, and the click is the caller's to deal with.
bool TPointerController::HoldClick() noexcept
{
    if (!FPressing) return false;
    FClickHeld = true;
    return true;
}

// Both flags are cleared before the event, so a handler that comes back into this class finds the
// press finished and the click not raised twice.
void TPointerController::ReleaseClick()
{
    FPressing = false;
    if (!FClickHeld) return;
    FClickHeld = false;
    Owner.Events.Click();
}

// The event takes the row before the column. The answer starts as true, so a click is allowed
// unless the event says otherwise.
bool TPointerController::CanClick(int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    bool allow = true;
    Owner.Events.RaiseCanClickCell(cell.Y, cell.X, allow);
    return allow;
}

void TPointerController::ClickCell(TGridCoord Cell, int X)
{
    if (Cell.X < 0 || Cell.Y < 0) return;
    if (Cell.Y < Owner.Layout.FixedRows() && Owner.Base.Options().Contains(goColSizing)) {
        const TRect r = Owner.Layout.CellRect(Cell.X, Cell.Y);
        // While columns can be sized, a press near either side of a header cell belongs to the
        // border and is no click. For a cell from 100 to 180, positions 100 to 103 and 177 to 180
        // are dropped; 104 to 176 raise the event.
        if (X - r.Left <= BorderReach || r.Right - X <= BorderReach) return;
    }
    Owner.Events.RaiseClickCell(Cell.Y, Cell.X);
}

// True when the press was dealt with here and should not go on to select. The order matters: node
// glyphs come before radio buttons, and both before the catch-all for the node column, which would
// otherwise swallow a press on a glyph.
bool TPointerController::PressBeforeSelecting(TShiftState Shift, int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0) return false;
    TMouseActions& actions = Prefs().MouseActions;
    // The header node opens or closes every node.
    if (cell.X == 0 && cell.Y < Owner.Layout.FixedRows() && actions.NodeAllExpandContract() &&
        grid::IsNode(Owner.Base, cell.Y) && IsNodeButtonHit(cell.Y, X)) {
        // NodeState true means closed, so a closed header node opens the nodes and an open one
        // closes them. The graphic's own flag is then flipped, so that the next press does the
        // opposite.
        const bool collapsed = grid::NodeState(Owner.Base, cell.Y);
        if (collapsed) Owner.Changes.ExpandAll();
        else Owner.Changes.ContractAll();
        if (TCellGraphic* node = grid::NodeGraphic(Owner.Base, cell.Y)) node->SetCellBoolean(!collapsed);
        Owner.Repaints.InvalidateCell(cell.X, cell.Y);
    }
    // A press in the header rows goes no further and returns false, even after the header node has
    // opened or closed the nodes; the caller still handles it as an ordinary header press.
    if (cell.Y < Owner.Layout.FixedRows() || cell.X < 0) return false;
    if (PressNodeGlyph(cell, Shift, X, Y)) return true;
    // Radio buttons are looked up in the base cell, so a press anywhere on a merged cell reaches
    // the one cell that holds the buttons.
    const TPoint base = Owner.Layout.BaseCell(cell.X, cell.Y);
    const int col = Owner.Layout.RealColIndex(base.X);
    if (Owner.Graphics.BaseCellTypeIn(col, base.Y, {ctRadio}) &&
        (Owner.Queries.IsEditable(col, base.Y) || Prefs().ControlLook.RadioAlwaysActive())) {
        // An open editor is closed before the value changes beneath it. SelectRadioAt gets the
        // point relative to the cell's corner, with Y before X.
        Owner.Framework.Editor().CloseEditor();
        const TRect r = Owner.Layout.CellRect(base.X, base.Y);
        SelectRadioAt(col, base.Y, Y - r.Top, X - r.Left);
        if (Owner.Focus.CanFocus()) Owner.Focus.SetFocus();
        return true;
    }
    // The node column of a grid with nodes answers only with its events.
    if (cell.X == 0 && Owner.Model.NodeCount() > 0 && !actions.RowSelect() &&
        !Owner.Base.Options().Contains(goRowSizing)) {
        Owner.Events.RaiseMouseDown(mbLeft, Shift, X, Y);
        Owner.Events.RaiseClickCell(cell.Y, 0);
        return true;
    }
    if (PressRating(cell, X, Y)) return true;
    return PressExpandButton(cell, X, Y);
}

// Opens or closes the node whose glyph was hit. The Before events can veto the change through
// allow, but the press counts as used up even then, so a refused node does not fall through to a
// selection.
bool TPointerController::PressNodeGlyph(TGridCoord Cell, TShiftState Shift, int X, int Y)
{
    if (Cell.X != 0 || !grid::IsNode(Owner.Base, Cell.Y) || !IsNodeButtonHit(Cell.Y, X)) return false;
    Owner.Events.RaiseMouseDown(mbLeft, Shift, X, Y);
    Owner.Events.RaiseClickCell(Cell.Y, 0);
    // Taken once, before rows appear or vanish, so that the Before event, the change itself and
    // the event after it all name the same row.
    const int real = Owner.Layout.RealRowIndex(Cell.Y);
    bool allow = true;
    if (grid::NodeState(Owner.Base, Cell.Y)) {
        Owner.Gestures.RaiseBeforeExpandNode(Cell.Y, real, allow);
        if (allow) {
            Owner.Steps.ExpandNode(real);
            Owner.Gestures.RaiseExpandNode(Cell.Y, real);
        }
    } else {
        Owner.Gestures.RaiseBeforeContractNode(Cell.Y, real, allow);
        if (allow) {
            Owner.Steps.ContractNode(real);
            Owner.Gestures.RaiseContractNode(Cell.Y, real);
        }
    }
    // Closing a node, or a handler of the events above, can leave fewer rows than before, so the
    // pressed row is checked again before it becomes the current one.
    if (Prefs().MouseActions.MoveRowOnNodeClick() && Cell.Y < Owner.Layout.RowCount()) Owner.Changes.SetRow(Cell.Y);
    return true;
}

// The value comes from where on the graphic the press fell, and it is stored only if
// DoRatingChange agrees. The press is used up either way. A cell that is not editable returns
// false, so it can still be selected.
bool TPointerController::PressRating(TGridCoord Cell, int X, int Y)
{
    const int col = Owner.Layout.RealColIndex(Cell.X);
    if (!Owner.Graphics.BaseCellTypeIn(col, Cell.Y, {ctRating}) || !Owner.Queries.IsEditable(col, Cell.Y)) return false;
    Owner.Framework.Editor().CloseEditor();
    double value = GraphicHit(col, Cell.Y, Owner.Layout.CellRect(Cell.X, Cell.Y), {X, Y}).Value;
    if (Owner.Events.DoRatingChange(col, Cell.Y, value)) Owner.Changes.SetFloats(col, Cell.Y, value);
    return true;
}

// First half of a click on an expand button: it draws the button pushed and captures the mouse, so
// that the release arrives here even when it happens outside the grid. Nothing is toggled before
// ReleaseExpandButton. A press beside the button still closes the editor and focuses the cell, but
// returns false.
bool TPointerController::PressExpandButton(TGridCoord Cell, int X, int Y)
{
    const int col = Owner.Layout.RealColIndex(Cell.X);
    if (!Owner.Graphics.BaseCellTypeIn(col, Cell.Y, {ctExpand})) return false;
    Owner.Framework.Editor().CloseEditor();
    if (!Owner.Base.IsFixed(Cell.X, Cell.Y)) Owner.Base.FocusCell(Cell.X, Cell.Y, true);
    if (!GraphicHitAt(Cell, {X, Y}).On) return false;
    Owner.Changes.PushButton(Cell.X, Cell.Y, true);
    FPushedExpand = Cell;
    Owner.Control.SetMouseCapture(true);
    Owner.Events.RaiseClickCell(Cell.Y, Cell.X);
    return true;
}

// Second half of the click: pops the button back up and toggles the cell only if the pointer is
// still on the button, so dragging off it cancels. True means the cell was toggled; a column of -1
// in FPushedExpand means no button is held.
bool TPointerController::ReleaseExpandButton(int X, int Y)
{
    const TGridCoord held = FPushedExpand;
    if (held.X < 0) return false;
    FPushedExpand = {-1, -1};
    Owner.Control.SetMouseCapture(false);
    // Columns or rows may have gone while the button was held, as the click event runs in between;
    // the kept cell is then no longer valid and is left alone.
    if (held.X >= Owner.Layout.ColCount() || held.Y >= Owner.Layout.RowCount()) return false;
    Owner.Changes.PushButton(held.X, held.Y, false);
    if (!GraphicHitAt(held, {X, Y}).On) return false;
    const int col = Owner.Layout.RealColIndex(held.X);
    Owner.Changes.ToggleExpand(col, held.Y);
    // The state is read after the toggle, so the event carries the new one.
    Owner.Events.DoExpandClick(col, held.Y, Owner.Kinds.ExpandState(col, held.Y));
    return true;
}

// Scrolls back to PressLeftCol. A fixed column cannot be the left one, and a column past the end
// no longer exists, so both are ignored. The update bracket turns the change into a single
// repaint.
void TPointerController::KeepLeftColumn()
{
    if (PressLeftCol < Owner.Layout.FixedCols() || PressLeftCol >= Owner.Layout.ColCount() ||
        View.LeftCol() == PressLeftCol)
        return;
    Owner.Repaints.BeginUpdate();
    Owner.Base.SetLeftCol(PressLeftCol);
    Owner.Repaints.EndUpdate();
}

// Tells the application of a release over a check box or radio cell without changing the cell. The
// results of the lookups are ignored, so false and -1 are what the events carry when a lookup
// leaves them untouched.
void TPointerController::ReleaseOnControlCell(TGridCoord Cell)
{
    if (Cell.X < 0 || Cell.Y < 0) return;
    const int col = Owner.Layout.RealColIndex(Cell.X);
    if (Owner.Graphics.HasCheckBox(col, Cell.Y)) {
        bool state = false;
        (void)Owner.Kinds.CheckBoxState(col, Owner.Layout.RealRowIndex(Cell.Y), state);
        Owner.Events.RaiseCheckBoxMouseUp(col, Cell.Y, state);
    } else if (Owner.Graphics.BaseCellTypeIn(col, Cell.Y, {ctRadio})) {
        int index = -1;
        (void)Owner.Kinds.RadioIndex(col, Cell.Y, index);
        Owner.Events.RaiseRadioMouseUp(col, Cell.Y, index);
    }
}

// --- Columns and rows moved by their headers.

TArrowWindow* TPointerController::Arrow(TArrowDirection Direction) const noexcept
{
    // Null for an arrow that MakeArrow has not made yet, so callers have to check.
    switch (Direction) {
    case arrUp: return ArwU;
    case arrDown: return ArwD;
    case arrLeft: return ArwL;
    case arrRight: return ArwR;
    }
    return nullptr;
}

// Each arrow stands in a small window of its own that never takes the focus,
// so it shows above the moving picture and beside the grid's edges.
TArrowWindow& TPointerController::MakeArrow(TArrowWindow*& Arrow, TArrowDirection Direction)
{
    // The member pointer comes in by reference, so the first call fills it and later ones reuse
    // the window. The grid's control owns the host and the host owns the arrow, hence no delete
    // here. The arrow itself stays visible; showing and hiding is done on its host.
    if (!Arrow) {
        auto* host = new TNoActiveForm(&Owner.Control);
        host->SetBorderWidth(0);
        host->SetColor(clWindow);
        host->SetBounds(0, 0, DropArrowSize, DropArrowSize);
        Arrow = new TArrowWindow(host, Direction);
        Arrow->SetBounds(0, 0, DropArrowSize, DropArrowSize);
        Arrow->SetColor(ArrowColor);
        Arrow->SetVisible(true);
    }
    return *Arrow;
}

// The host is a window of its own, so the position has to be in screen coordinates. It is moved
// even when it is about to be hidden.
void TPointerController::ShowArrow(TArrowWindow& Arrow, TPoint ScreenPos, bool Shown)
{
    TWinControl* host = Arrow.Parent();
    host->SetBounds(ScreenPos.X, ScreenPos.Y, DropArrowSize, DropArrowSize);
    host->SetVisible(Shown);
    if (Shown) host->BringToFront();
}

bool TPointerController::ArrowShown(TArrowDirection Direction) const noexcept
{
    const TArrowWindow* arrow = Arrow(Direction);
    return arrow && arrow->Parent()->Visible();
}

// Arrows not made yet need nothing here, as MakeArrow gives them the current colour.
void TPointerController::ApplyArrowColor()
{
    for (TArrowWindow* a : {ArwU, ArwD, ArwL, ArwR})
        if (a) a->SetColor(ArrowColor);
}

void TPointerController::HideArrows()
{
    for (TArrowWindow* a : {ArwU, ArwD, ArwL, ArwR})
        if (a) a->Parent()->SetVisible(false);
}

// Starts a header drag. Movecell becomes the pressed column or row according to the grid state, or
// -1 when neither is moving. The offsets hold where in the cell the pointer grabbed it: for a cell
// at 200 pressed at 215 the offset is 15, and with the pointer at 300 FollowPointer puts the
// picture at 285.
void TPointerController::MovePress(int X, int Y)
{
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    const TGridState state = Owner.Base.GridState();
    Movecell = state == gsColMoving ? cell.X : state == gsRowMoving ? cell.Y : -1;
    const TRect r = Owner.Layout.CellRect(std::max(cell.X, 0), std::max(cell.Y, 0));
    MoveOfsX = X - r.Left;
    MoveOfsY = Y - r.Top;
    FPressAt = {X, Y};
    FMoveColInd = FMoveRowInd = -1;
    FFeedback = false;
    FCanDrop = false;
}

// One pointer move of a header drag. The application is asked at every step and can end the drag
// at any of them. This happens before the EnhRowColMove test, so the events come without the
// picture and arrows as well.
void TPointerController::MoveStep(int X, int Y)
{
    const TGridState state = Owner.Base.GridState();
    if (state != gsColMoving && state != gsRowMoving) return;
    bool allow = true;
    if (state == gsColMoving) Owner.Gestures.RaiseColumnMove(Movecell, allow);
    if (state == gsRowMoving) Owner.Gestures.RaiseRowMove(Movecell, allow);
    if (!allow) {
        CancelMove();
        return;
    }
    if (!EnhRowColMove || Owner.Layout.RowCount() <= 1 || Movecell < 0) return;
    // With a threshold of 0 the first pixel in either direction passes; a step exactly at the
    // press point changes nothing.
    if (std::abs(X - FPressAt.X) <= MoveThreshold && std::abs(Y - FPressAt.Y) <= MoveThreshold) return;
    bool canDrop = true;
    // Focus blocking starts once per drag. FFeedback remembers it, so that EndFeedback makes the
    // matching call and MoveDrop knows that a picture was shown.
    if (!FFeedback) {
        FFeedback = true;
        Owner.Window.DoStartBlockFocus();
    }
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    const bool showCells = Prefs().DragDropSettings.ShowCells();
    if (!FMoveButton) {
        // A window of the grid's own: it moves along the grid's headers.
        FMoveButton = new THeaderDragButton(&Owner.Control);
        FMoveButton->SetGrid(&Owner.HeaderPicture, Prefs().Paint.FixedFont.get());
        FMoveButton->SetParent(&Owner.Control);
    }
    if (state == gsColMoving && Movecell >= Owner.Layout.FixedCols()) {
        if (showCells && !FMoveForm) {
            // The picture reaches from the header to the last row in view, capped at the grid's
            // last row. With 100 rows, TopRow 10, 20 visible rows and 1 fixed row that is row 29.
            // It is built once per drag and afterwards only moved.
            const int last = std::min(Owner.Layout.RowCount() - 1,
                                      View.TopRow() + Owner.Layout.VisibleRowCount() - Owner.Layout.FixedRows());
            FMoveForm.reset(SelectionToForm(TGridRect{Movecell, 0, Movecell, last}));
            FMoveForm->Show();
        }
        FMoveButton->SetCaption(Owner.Base.GetGridCell(Owner.Layout.RealColIndex(Movecell), 0));
        FMoveButton->SetBounds(FMoveButton->Left(), FMoveButton->Top(), Owner.Layout.ColWidth(Movecell),
                               Owner.Layout.RowHeight(std::max(cell.Y, 0)));
        FMoveButton->Invalidate();
    } else if (state == gsRowMoving && Movecell >= Owner.Layout.FixedRows()) {
        if (showCells && !FMoveForm) {
            const int last = std::min(Owner.Layout.ColCount() - 1,
                                      View.LeftCol() + Owner.Layout.VisibleColCount() - Owner.Layout.FixedCols());
            FMoveForm.reset(SelectionToForm(TGridRect{0, Movecell, last, Movecell}));
            FMoveForm->Show();
        }
        FMoveButton->SetCaption(Owner.Base.GetGridCell(Owner.Layout.RealColIndex(0), Movecell));
        FMoveButton->SetBounds(FMoveButton->Left(), FMoveButton->Top(), Owner.Layout.ColWidth(std::max(cell.X, 0)),
                               Owner.Layout.RowHeight(Movecell));
        FMoveButton->Invalidate();
    }
    FollowPointer(X, Y);
    if (state == gsColMoving) MarkColumnDrop(cell, canDrop);
    else MarkRowDrop(cell, canDrop);
    ScrollAtEdges(X, Y);
    // The header button stands in for the picture of the cells, so it appears only when ShowCells
    // is off.
    if (!showCells && !FMoveButton->Visible()) {
        FMoveButton->SetVisible(true);
        FMoveButton->BringToFront();
    }
    FMoveButton->SetEnabled(true);
    // Kept for MoveDrop, which has no other record of whether the last step allowed the drop. Each
    // step starts from true and lets the marking and the application turn it down.
    FCanDrop = canDrop;
    if (Screen) Screen->SetCursor(canDrop ? crDrag : crNoDrop);
    Owner.Control.Update();
}

// Two kinds of coordinates: the picture of the cells is a window of its own and is placed on the
// screen, while the header button is a child of the grid and is placed in its client area.
void TPointerController::FollowPointer(int X, int Y)
{
    const TPoint at{X - MoveOfsX, Y - MoveOfsY};
    if (FMoveForm) {
        const TPoint screen = Owner.Focus.ClientToScreen(at);
        FMoveForm->SetBounds(screen.X, screen.Y, FMoveForm->Width(), FMoveForm->Height());
    } else if (FMoveButton) {
        FMoveButton->SetBounds(at.X, at.Y, FMoveButton->Width(), FMoveButton->Height());
    }
}

void TPointerController::MarkColumnDrop(TGridCoord Cell, bool& CanDrop)
{
    if (Cell.X < 0) return;
    const TRect header = Owner.Layout.CellRect(Cell.X, 0);
    // Left of the moved column the column drops before the one under the
    // pointer, right of it after: the arrows stand at that edge, the down
    // arrow above the header and the up arrow below it.
    // In a right-to-left grid the columns before stand to the right.
    const bool before = Cell.X <= Movecell;
    // Being before and being mirrored cancel each other out. Moving column 3, a pointer over
    // column 2 marks its left edge and one over column 5 its right edge; in a right-to-left grid
    // the two are swapped.
    const int edge = before != Owner.Layout.MirroredLayout() ? header.Left : header.Right;
    // No arrows over a fixed column, over the moved column itself, or over one outside the
    // scrolled view: nothing would move there, or the edge is not on screen.
    const bool shown = Cell.X >= Owner.Layout.FixedCols() && Cell.X != Movecell && Cell.X >= View.LeftCol() &&
                       Cell.X <= View.LeftCol() + Owner.Layout.VisibleColCount();
    ShowArrow(MakeArrow(ArwD, arrDown), Owner.Focus.ClientToScreen({edge - ArrowEdge, header.Top - DropArrowAbove}),
              shown);
    ShowArrow(MakeArrow(ArwU, arrUp), Owner.Focus.ClientToScreen({edge - ArrowEdge, header.Bottom}), shown);
    FMoveColInd = Cell.X;
    FMoveRowInd = 0;
    // The refusal is set before the event, so the application sees it. MoveDrop checks for fixed
    // columns again on its own, whatever the event answers.
    if (Cell.X < Owner.Layout.FixedCols()) CanDrop = false;
    Owner.Gestures.RaiseColumnMoving(FMoveColInd, CanDrop);
}

void TPointerController::MarkRowDrop(TGridCoord Cell, bool& CanDrop)
{
    if (Cell.Y < 0) return;
    const TFloatingFooter& footer = Prefs().FloatingFooter;
    // A footer in the fixed-last-row style takes up the last row, so no row may be dropped on it;
    // the event is not raised there either.
    if (footer.Visible() && footer.FooterStyle() == fsFixedLastRow && Cell.Y == Owner.Layout.RowCount() - 1) {
        CanDrop = false;
        return;
    }
    const TRect header = Owner.Layout.CellRect(0, Cell.Y);
    const int edge = Cell.Y <= Movecell ? header.Top : header.Bottom;
    const bool shown = Cell.Y >= Owner.Layout.FixedRows() && Cell.Y != Movecell && Cell.Y >= View.TopRow() &&
                       Cell.Y <= View.TopRow() + Owner.Layout.VisibleRowCount();
    ShowArrow(MakeArrow(ArwL, arrLeft), Owner.Focus.ClientToScreen({header.Left - DropArrowBeside, edge - ArrowEdge}),
              shown);
    ShowArrow(MakeArrow(ArwR, arrRight), Owner.Focus.ClientToScreen({header.Right, edge - ArrowEdge}), shown);
    FMoveColInd = 0;
    FMoveRowInd = Cell.Y;
    if (Cell.Y < Owner.Layout.FixedRows()) CanDrop = false;
    Owner.Gestures.RaiseRowMoving(FMoveRowInd, CanDrop);
}

// Scrolls by one column or row per step while the pointer is over the fixed cells or past the far
// edge. It stops at the first scrollable cell and at the end, and does nothing when the whole grid
// fits. With fixed columns 40 wide and left column 5, a pointer at 30 makes column 4 the left one.
void TPointerController::ScrollAtEdges(int X, int Y)
{
    if (Owner.Base.GridState() == gsColMoving) {
        if (Owner.Layout.VisibleColCount() + Owner.Layout.FixedCols() >= Owner.Layout.ColCount()) return;
        int fixedWidth = 0;
        for (int c = 0; c < Owner.Layout.FixedCols(); ++c) fixedWidth += Owner.Layout.ColWidth(c);
        // Measured along the columns: from the right edge in a right-to-left grid.
        const int along = Owner.Layout.LayoutX(X);
        if (along < fixedWidth && View.LeftCol() > Owner.Layout.FixedCols()) Owner.Base.SetLeftCol(View.LeftCol() - 1);
        else if (along > Owner.Control.Width() &&
                 View.LeftCol() + Owner.Layout.VisibleColCount() < Owner.Layout.ColCount())
            Owner.Base.SetLeftCol(View.LeftCol() + 1);
    } else {
        if (Owner.Layout.VisibleRowCount() + Owner.Layout.FixedRows() >= Owner.Layout.RowCount()) return;
        int fixedHeight = 0;
        for (int r = 0; r < Owner.Layout.FixedRows(); ++r) fixedHeight += Owner.Layout.RowHeight(r);
        if (Y < fixedHeight && View.TopRow() > Owner.Layout.FixedRows()) Owner.Steps.SetTopRow(View.TopRow() - 1);
        else if (Y > Owner.Control.Height() &&
                 View.TopRow() + Owner.Layout.VisibleRowCount() < Owner.Layout.RowCount())
            Owner.Steps.SetTopRow(View.TopRow() + 1);
    }
}

// Can be called without a drag running: FFeedback guards the focus call, and the rest just hides
// things again. The header button and arrows are kept for the next drag, but the picture of the
// cells is destroyed, as it shows this drag's column or row.
void TPointerController::EndFeedback()
{
    if (FMoveButton) {
        FMoveButton->SetEnabled(false);
        FMoveButton->SetVisible(false);
    }
    FMoveForm.reset();
    HideArrows();
    if (Screen) Screen->SetCursor(crDefault);
    if (FFeedback) Owner.Window.DoEndBlockFocus();
    FFeedback = false;
}

// Ends a drag that showed feedback. False means there was none, and then nothing has been touched
// and the drop is left to the caller.
bool TPointerController::MoveDrop(int X, int Y)
{
    const TGridState state = Owner.Base.GridState();
    if (!EnhRowColMove || !FFeedback || (state != gsColMoving && state != gsRowMoving)) return false;
    const bool counted = FCanDrop;
    EndFeedback();
    // A release outside the grid counts for the nearest cell at the edge: with a client width of
    // 300, -20 becomes 0 and 350 becomes 299. The inner max keeps the upper bound from falling
    // below 0 in an empty client area, which std::clamp does not permit.
    const TGridCoord cell = Owner.Layout.CellAt(std::clamp(X, 0, std::max(Owner.Layout.ClientWidth() - 1, 0)),
                                              std::clamp(Y, 0, std::max(Owner.Layout.ClientHeight() - 1, 0)));
    // State and capture are reset before the move, so that code run by MoveColumn or MoveRow finds
    // the grid at rest. Movecell is cleared last, as the move still needs it.
    Owner.Base.SetGridState(gsNormal);
    Owner.Control.SetMouseCapture(false);
    if (state == gsColMoving) {
        if (counted && cell.X >= Owner.Layout.FixedCols() && cell.X != Movecell)
            Owner.Changes.MoveColumn(Movecell, cell.X);
        else Owner.Base.InvalidateRow(0);
    } else {
        if (counted && cell.Y >= Owner.Layout.FixedRows() && cell.Y != Movecell)
            Owner.Changes.MoveRow(Movecell, cell.Y);
        else Owner.Base.InvalidateCol(0);
    }
    Movecell = -1;
    return true;
}

// Ends a drag without moving anything. It also works before any feedback was shown, which is the
// case when the application refuses the very first step.
void TPointerController::CancelMove()
{
    EndFeedback();
    Owner.Base.SetGridState(gsNormal);
    Owner.Control.SetMouseCapture(false);
    Movecell = -1;
}

// The indices are not needed. A visible footer lays its cells out by column, so a moved column
// calls for a full repaint, which RowMoved does without.
void TPointerController::ColumnMoved(int, int)
{
    ColMoveFlg = true;
    if (Prefs().FloatingFooter.Visible()) Owner.Repaints.Invalidate();
}

void TPointerController::RowMoved(int, int) { ColMoveFlg = true; }

// Builds the picture once per drag; while DragForm is set, further calls do nothing. The button
// belongs to the form and goes with it. The form is placed before it is shown, and it stays hidden
// where the host carries the drag picture itself.
void TPointerController::ShowHeaderDragImage(int ACol)
{
    TDragOutState& d = FDragOut;
    if (d.DragForm) return;
    auto form = std::make_unique<TNoActiveForm>(&Owner.Control);
    form->SetBorderWidth(0);
    form->SetBounds(0, 0, Owner.Layout.ColWidth(ACol), Owner.Layout.RowHeight(0));
    auto* button = new THeaderDragButton(form.get());
    button->SetGrid(&Owner.HeaderPicture, Prefs().Paint.FixedFont.get());
    button->SetParent(form.get());
    button->SetAlign(alClient);
    button->SetCaption(Owner.Base.GetGridCell(Owner.Layout.RealColIndex(ACol), 0));
    button->SetVisible(true);
    d.DragForm = std::move(form);
    PlaceDragImage();
    if (!ui::HostCarriesDragPictures()) d.DragForm->Show();
}

// --- The scroll bar over a cell.

void TPointerController::TrackCellScrollBar(TGridCoord Cell)
{
    // One scroll bar serves the whole grid and moves to whichever ctScrollbar cell it is called
    // for. FScrollCol and FScrollRow say whose position it currently shows; the column is a real
    // index, the row a display one.
    const bool onCell = Cell.X >= 0 && Cell.Y >= 0;
    const int col = onCell ? Owner.Layout.RealColIndex(Cell.X) : -1;
    if (!onCell || !Owner.Graphics.BaseCellTypeIn(col, Cell.Y, {ctScrollbar})) {
        if (FScrollBar) FScrollBar->SetVisible(false);
        return;
    }
    TScrollProp prop;
    // Without scroll settings both values become -1, which the next test treats like a page that
    // covers its range: the bar is hidden. A page of 50 in a range of 50 hides it as well; in a
    // range of 200 it shows.
    if (!Owner.Graphics.ScrollProp(col, Cell.Y, prop.PageSize, prop.Range)) prop = {-1, -1};
    if (prop.PageSize >= prop.Range) {
        if (FScrollBar) FScrollBar->SetVisible(false);
        return;
    }
    if (!FScrollBar) {
        FScrollBar = new TScrollBar(&Owner.Control);
        FScrollBar->SetKind(sbVertical);
        FScrollBar->SetVisible(false);
        FScrollBar->SetParent(&Owner.Control);
        FScrollBar->SetSmallChange(CellScrollLine);
        FScrollBar->SetLargeChange(CellScrollPage);
        FScrollBar->OnChange = [this](TObject*) {
            // A column of -1 means the bar is just being set up and its changes are not the
            // user's. The row is tested because rows may have been deleted since the bar was
            // placed.
            if (FScrollCol < 0 || FScrollRow >= Owner.Layout.RowCount()) return;
            const int position = FScrollBar->Position();
            // A position the cell already has raises no event, so setting the bar from the cell
            // does not come back as a scroll.
            if (position == Owner.Graphics.ScrollPosition(FScrollCol, FScrollRow)) return;
            if (Owner.Graphics.SetScrollPosition(FScrollCol, FScrollRow, position))
                Owner.Repaints.RepaintCell(Owner.Layout.DisplColIndex(FScrollCol), FScrollRow);
            Owner.Events.DoScrollCell(FScrollCol, FScrollRow, position, FScrollBar->Min(), FScrollBar->Max());
        };
    }
    const TRect r = Owner.Layout.CellRect(Cell.X, Cell.Y);
    const int line = Owner.Layout.GridLineWidth();
    const TRect place{r.Right - CellScrollWidth - line, r.Top + line, r.Right - line, r.Bottom - line};
    // A bar that already stands right is left alone, so that tracking the pointer does not reset
    // it while the user drags its thumb.
    if (FScrollBar->Visible() && FScrollCol == col && FScrollRow == Cell.Y && FScrollBar->BoundsRect() == place) return;
    // Silences OnChange, which the calls below can trigger; the real column goes back in once the
    // bar holds the new cell's values.
    FScrollCol = -1;
    // The old page size is dropped first, as it may not fit the new range: a page of 80 left over
    // from one cell would exceed a range of 50 in the next.
    FScrollBar->SetPageSize(0);
    FScrollBar->SetParams(Owner.Graphics.ScrollPosition(col, Cell.Y), 0, prop.Range);
    FScrollBar->SetPageSize(prop.PageSize);
    FScrollBar->SetBounds(place.Left, place.Top, place.Width(), place.Height());
    FScrollCol = col;
    FScrollRow = Cell.Y;
    FScrollBar->SetVisible(true);
}

void TPointerController::HideCellScrollBar()
{
    if (FScrollBar) FScrollBar->SetVisible(false);
}

// --- The grid's size.

void TPointerController::BoundsChanged()
{
    // The column widths come first, so that the scroller and the cell controls are worked out from
    // the final ones.
    SynchColumnsWithWidth();
    Owner.Framework.FrameworkBoundsChanged();
    Scroller().BoundsChanged();
    Owner.Changes.CellControlsUpdate(false);
}

// Takes the widths and the grid's width together as the base for SynchColumnsWithWidth. They have
// to match, so OldSize must not be renewed without OrigColSizes.
void TPointerController::InitOrigColSizes()
{
    OrigColSizes.clear();
    for (int c = 0; c < Owner.Layout.ColCount(); ++c) OrigColSizes.push_back(Owner.Layout.ColWidth(c));
    OldSize = Owner.Control.Width();
}

void TPointerController::SynchColumnsWithWidth()
{
    const TColumnSize& sizes = Prefs().ColumnSize;
    if (!sizes.SynchWithGrid()) return;
    // The first call only records the base. A base taken while the grid had no width leaves
    // OldSize at 0, so the next call takes it again.
    if (OldSize <= 0) {
        InitOrigColSizes();
        return;
    }
    Owner.Framework.Editor().CloseEditor();
    // The ratio is to the recorded base, not to the last size, so rounding does not add up. With a
    // base of 400 and a column of 75, a width of 600 gives 112 (112.5 cut off), and going back to
    // 400 gives 75 again.
    const double ratio = static_cast<double>(Owner.Control.Width()) / OldSize;
    const int first = sizes.SynchNormalCellsOnly() ? Owner.Layout.FixedCols() : 0;
    const int last = sizes.SynchNormalCellsOnly() ? Owner.Layout.ColCount() - Owner.Layout.FixedRightCols()
                                                  : Owner.Layout.ColCount();
    // Columns added after the base was taken have no recorded width and keep the one they have.
    for (int c = first; c < last && c < static_cast<int>(OrigColSizes.size()); ++c)
        Owner.Base.SetColWidths(c, static_cast<int>(OrigColSizes[static_cast<std::size_t>(c)] * ratio));
}

// --- What a paint shows of the pointer.

TPaintMarks TPointerController::PaintMarks()
{
    TPaintMarks marks;
    MarkFixedCells(marks);
    MarkHover(marks);
    marks.Zoom = FZoomFactor;
    MarkSizing(marks);
    MarkPanning(marks);
    MarkFillHandle(marks);
    return marks;
}

// --- The grid timer.

void TPointerController::KeepGridTimer()
{
    // A timer belongs to a window, so nothing is started before the handle exists. Setting the
    // same timer id again restarts that timer rather than adding a second one.
    if (WantsTimer() && Owner.Focus.HandleAllocated())
        (void)SetTimer(Owner.Control.Handle(), GridTimerId, GridTimerInterval);
}

void TPointerController::TimerTick()
{
    ++TimerTicks;
    if (Hovering && Mouse && Owner.Focus.HandleAllocated()) {
        const TPoint at = Owner.Focus.ScreenToClient(Mouse->CursorPos());
        // The platform tells no window under the pointer: the grid must be
        // showing on the active form with the pointer in its client area.
        TCustomForm* form = Owner.Focus.GetParentForm();
        if (at.X >= 0 && at.Y >= 0 && at.X < Owner.Layout.ClientWidth() && at.Y < Owner.Layout.ClientHeight() &&
            Owner.Control.Visible() && form && form->Active()) {
            const TGridCoord cell = Owner.Layout.CellAt(at.X, at.Y);
            if (cell.X >= Owner.Layout.FixedCols() && cell.Y >= Owner.Layout.FixedRows()) {
                // Hovering takes the focus and makes the cell under the pointer current. The
                // comparison below keeps a resting pointer from focusing the same cell again on
                // each tick.
                if (Owner.Focus.CanFocus() && !Owner.Control.Focused()) Owner.Focus.SetFocus();
                if (cell.X != View.Col() || cell.Y != View.Row()) Owner.Base.FocusCell(cell.X, cell.Y, true);
            }
        }
    }
    if (EnableBlink) {
        // One tick switches between the shown and the hidden phase, and just the cells that blink
        // are repainted.
        GridBlink = !GridBlink;
        RepaintBlinkingCells();
    }
}

void TPointerController::RepaintBlinkingCells()
{
    auto blinks = [&](int col, int row) {
        const std::string& text = Owner.Base.GetGridCell(col, row);
        // Looks for a tag starting with "<BLI" in either case. Adding 4 to i, rather than
        // subtracting from the size, keeps texts shorter than four characters from wrapping the
        // unsigned arithmetic.
        for (std::size_t i = 0; i + 4 <= text.size(); ++i)
            if (text[i] == '<' && std::toupper(static_cast<unsigned char>(text[i + 1])) == 'B' &&
                std::toupper(static_cast<unsigned char>(text[i + 2])) == 'L' &&
                std::toupper(static_cast<unsigned char>(text[i + 3])) == 'I')
                return true;
        return false;
    };
    // One row past the visible count is included, for a row cut off at the bottom edge: from
    // TopRow 10 with 20 visible rows the loop runs to row 30. The columns are treated the same
    // way.
    const int lastRow = std::min(Owner.Layout.RowCount() - 1, View.TopRow() + Owner.Layout.VisibleRowCount());
    const int lastCol = std::min(Owner.Layout.ColCount() - 1, View.LeftCol() + Owner.Layout.VisibleColCount());
    for (int c = 0; c <= lastCol; ++c) {
        // Fixed columns are visited, those scrolled out behind them are not: with 1 fixed column
        // and left column 5 the loop handles 0, 5, 6 and so on. The rows follow the same rule.
        if (c >= Owner.Layout.FixedCols() && c < View.LeftCol()) continue;
        for (int r = 0; r <= lastRow; ++r) {
            if (r >= Owner.Layout.FixedRows() && r < View.TopRow()) continue;
            // The text is read by real column, but the repaint is asked for by display column.
            if (blinks(Owner.Layout.RealColIndex(c), r)) Owner.Repaints.InvalidateCell(c, r);
        }
    }
}

} // namespace grid
