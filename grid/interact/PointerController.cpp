#include "grid/interact/PointerController.h"

#include <algorithm>
#include <cmath>

#include "grid/QuillGrid.h"
#include "grid/util/ArrowWindow.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/model/CellGraphic.h"
#include "grid/interact/DragImage.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/GridScroller.h"
#include "grid/interact/GridTimer.h"
#include "grid/interact/HeaderDragButton.h"
#include "grid/interact/PointerOwner.h"
#include "grid/interact/PointerState.h"
#include "grid/model/BehaviourSettings.h"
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

// A rating takes half a star for every this many pixels from the cell's left.
constexpr int RatingStep = 9;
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

void TPointerControllerDeleter::operator()(TPointerController* Controller) const noexcept { delete Controller; }

TPointerController::TPointerController(TQuillStringGrid& Grid, TPointerOwner& AOwner)
    : G(Grid), Owner(AOwner), FScroller(std::make_unique<TGridScroller>(Grid))
{
}

TPointerController::~TPointerController() = default;

TShiftState TPointerController::PressShift()
{
    TShiftState shift;
    if (GetKeyState(VK_CONTROL) < 0) shift = TShiftState{ssCtrl};
    if (GetKeyState(VK_SHIFT) < 0) shift = TShiftState{ssShift};
    if (GetKeyState(VK_MENU) < 0) shift = TShiftState{ssAlt};
    return shift;
}

void TPointerController::RecordPress(int X, int Y)
{
    FSpinUpClick = FSpinDnClick = false;
    ColSized = Rowsized = false;
    Clickposx = X;
    Clickposy = Y;
    // A few pixels back towards the cell before: a press on a border finds
    // the cell the border closes (before lies to the right in a right-to-left grid).
    const TGridCoord cell = G.MouseCoord(X, Y);
    const int back = G.MirroredLayout() ? X + SizingProbeX : X - SizingProbeX;
    const TGridCoord sized = G.MouseCoord(cell.X == 0 ? X : back, cell.Y == 0 ? Y : Y - SizingProbeY);
    Colclicked = sized.X;
    Rowclicked = sized.Y;
    TRect ref{};
    if (sized.X >= 0 && sized.Y >= 0) {
        Colclickedsize = G.ColWidths(sized.X);
        Rowclickedsize = G.RowHeights(sized.Y);
        ref = G.LayoutRect(G.CellRect(sized.X, sized.Y));
    }
    Clickposdx = G.LayoutX(X) - ref.Right;
    Clickposdy = Y - ref.Bottom;
    if (cell.X < 0 || cell.Y < 0 || !G.ControlLook().SpinButtonsAlwaysVisible() ||
        !G.DoHasSpinEdit(G.RealColIndex(cell.X), cell.Y))
        return;
    const TRect r = G.LayoutRect(G.CellRect(cell.X, cell.Y));
    if (G.LayoutX(X) <= r.Right - SpinButtonWidth) return;
    if (Y > r.Top + (r.Bottom - r.Top) / 2) FSpinDnClick = true;
    else FSpinUpClick = true;
}

bool TPointerController::HoldClick() noexcept
{
    if (!FPressing) return false;
    FClickHeld = true;
    return true;
}

void TPointerController::ReleaseClick()
{
    FPressing = false;
    if (!FClickHeld) return;
    FClickHeld = false;
    Owner.Click();
}

bool TPointerController::CanClick(int X, int Y)
{
    if (!G.OnCanClickCell) return true;
    const TGridCoord cell = G.MouseCoord(X, Y);
    bool allow = true;
    G.OnCanClickCell(&G, cell.Y, cell.X, allow);
    return allow;
}

void TPointerController::ClickCell(TGridCoord Cell, int X)
{
    if (!G.OnClickCell || Cell.X < 0 || Cell.Y < 0) return;
    if (Cell.Y < G.FixedRows() && G.Options().Contains(goColSizing)) {
        const TRect r = G.CellRect(Cell.X, Cell.Y);
        if (X - r.Left <= BorderReach || r.Right - X <= BorderReach) return;
    }
    G.OnClickCell(&G, Cell.Y, Cell.X);
}

bool TPointerController::PressBeforeSelecting(TShiftState Shift, int X, int Y)
{
    const TGridCoord cell = G.MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < 0) return false;
    TMouseActions& actions = G.MouseActions();
    // The header node opens or closes every node.
    if (cell.X == 0 && cell.Y < G.FixedRows() && actions.NodeAllExpandContract() && G.IsNode(cell.Y) &&
        G.IsNodeButtonHit(cell.Y, X)) {
        const bool collapsed = G.GetNodeState(cell.Y);
        if (collapsed) G.ExpandAll();
        else G.ContractAll();
        if (TCellGraphic* node = Owner.NodeGraphic(cell.Y)) node->SetCellBoolean(!collapsed);
        G.InvalidateCell(cell.X, cell.Y);
    }
    if (cell.Y < G.FixedRows() || cell.X < 0) return false;
    if (PressNodeGlyph(cell, Shift, X, Y)) return true;
    const TPoint base = G.BaseCell(cell.X, cell.Y);
    const int col = G.RealColIndex(base.X);
    if (G.IsRadio(col, base.Y) && (G.IsEditable(col, base.Y) || G.ControlLook().RadioAlwaysActive())) {
        G.HideInplaceEdit();
        const TRect r = G.CellRect(base.X, base.Y);
        G.SelectRadioAt(col, base.Y, Y - r.Top, X - r.Left);
        if (G.CanFocus()) G.SetFocus();
        return true;
    }
    // The node column of a grid with nodes answers only with its events.
    if (cell.X == 0 && G.NumNodes() > 0 && !actions.RowSelect() && !G.Options().Contains(goRowSizing)) {
        if (G.OnMouseDown) G.OnMouseDown(&G, mbLeft, Shift, X, Y);
        if (G.OnClickCell) G.OnClickCell(&G, cell.Y, 0);
        return true;
    }
    if (PressRating(cell, X)) return true;
    return PressExpandButton(cell, X, Y);
}

bool TPointerController::PressNodeGlyph(TGridCoord Cell, TShiftState Shift, int X, int Y)
{
    if (Cell.X != 0 || !G.IsNode(Cell.Y) || !G.IsNodeButtonHit(Cell.Y, X)) return false;
    if (G.OnMouseDown) G.OnMouseDown(&G, mbLeft, Shift, X, Y);
    if (G.OnClickCell) G.OnClickCell(&G, Cell.Y, 0);
    const int real = G.RealRowIndex(Cell.Y);
    bool allow = true;
    if (G.GetNodeState(Cell.Y)) {
        if (G.OnBeforeExpandNode) G.OnBeforeExpandNode(&G, Cell.Y, real, allow);
        if (allow) {
            G.ExpandNode(real);
            if (G.OnExpandNode) G.OnExpandNode(&G, Cell.Y, real);
        }
    } else {
        if (G.OnBeforeContractNode) G.OnBeforeContractNode(&G, Cell.Y, real, allow);
        if (allow) {
            G.ContractNode(real);
            if (G.OnContractNode) G.OnContractNode(&G, Cell.Y, real);
        }
    }
    if (G.MouseActions().MoveRowOnNodeClick() && Cell.Y < G.RowCount()) G.SetRow(Cell.Y);
    return true;
}

bool TPointerController::PressRating(TGridCoord Cell, int X)
{
    const int col = G.RealColIndex(Cell.X);
    if (!G.HasRating(col, Cell.Y) || !G.IsEditable(col, Cell.Y)) return false;
    G.HideInplaceEdit();
    const int dx = X - G.CellRect(Cell.X, Cell.Y).Left;
    double value = std::trunc(static_cast<double>(dx) / RatingStep) / 2;
    if (G.DoRatingChange(col, Cell.Y, value)) G.SetFloats(col, Cell.Y, value);
    return true;
}

bool TPointerController::PressExpandButton(TGridCoord Cell, int X, int Y)
{
    const int col = G.RealColIndex(Cell.X);
    if (!G.HasExpand(col, Cell.Y)) return false;
    G.HideInplaceEdit();
    if (!G.IsFixed(Cell.X, Cell.Y)) G.FocusCell(Cell.X, Cell.Y, true);
    if (!Owner.ExpandButtonRect(Cell.X, Cell.Y).Contains({X, Y})) return false;
    G.PushButton(Cell.X, Cell.Y, true);
    FPushedExpand = Cell;
    G.SetMouseCapture(true);
    if (G.OnClickCell) G.OnClickCell(&G, Cell.Y, Cell.X);
    return true;
}

bool TPointerController::ReleaseExpandButton(int X, int Y)
{
    const TGridCoord held = FPushedExpand;
    if (held.X < 0) return false;
    FPushedExpand = {-1, -1};
    G.SetMouseCapture(false);
    if (held.X >= G.ColCount() || held.Y >= G.RowCount()) return false;
    G.PushButton(held.X, held.Y, false);
    if (!Owner.ExpandButtonRect(held.X, held.Y).Contains({X, Y})) return false;
    const int col = G.RealColIndex(held.X);
    G.ToggleExpand(col, held.Y);
    G.DoExpandClick(col, held.Y, G.GetExpandState(col, held.Y));
    return true;
}

void TPointerController::KeepLeftColumn()
{
    if (PressLeftCol < G.FixedCols() || PressLeftCol >= G.ColCount() || G.LeftCol() == PressLeftCol) return;
    G.BeginUpdate();
    G.SetLeftCol(PressLeftCol);
    G.EndUpdate();
}

void TPointerController::ReleaseOnControlCell(TGridCoord Cell)
{
    if (Cell.X < 0 || Cell.Y < 0) return;
    const int col = G.RealColIndex(Cell.X);
    if (G.HasCheckBox(col, Cell.Y)) {
        bool state = false;
        (void)G.GetCheckBoxState(col, G.RealRowIndex(Cell.Y), state);
        if (G.OnCheckBoxMouseUp) G.OnCheckBoxMouseUp(&G, col, Cell.Y, state);
    } else if (G.IsRadio(col, Cell.Y)) {
        int index = -1;
        (void)G.GetRadioIdx(col, Cell.Y, index);
        if (G.OnRadioMouseUp) G.OnRadioMouseUp(&G, col, Cell.Y, index);
    }
}

// --- Columns and rows moved by their headers.

TArrowWindow* TPointerController::Arrow(TArrowDirection Direction) const noexcept
{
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
    if (!Arrow) {
        auto* host = new TNoActiveForm(&G);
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

void TPointerController::MovePress(int X, int Y)
{
    const TGridCoord cell = G.MouseCoord(X, Y);
    const TGridState state = G.GridState();
    Movecell = state == gsColMoving ? cell.X : state == gsRowMoving ? cell.Y : -1;
    const TRect r = G.CellRect(std::max(cell.X, 0), std::max(cell.Y, 0));
    MoveOfsX = X - r.Left;
    MoveOfsY = Y - r.Top;
    FPressAt = {X, Y};
    FMoveColInd = FMoveRowInd = -1;
    FFeedback = false;
    FCanDrop = false;
}

void TPointerController::MoveStep(int X, int Y)
{
    const TGridState state = G.GridState();
    if (state != gsColMoving && state != gsRowMoving) return;
    bool allow = true;
    if (state == gsColMoving && G.OnColumnMove) G.OnColumnMove(&G, Movecell, allow);
    if (state == gsRowMoving && G.OnRowMove) G.OnRowMove(&G, Movecell, allow);
    if (!allow) {
        CancelMove();
        return;
    }
    if (!EnhRowColMove || G.RowCount() <= 1 || Movecell < 0) return;
    if (std::abs(X - FPressAt.X) <= MoveThreshold && std::abs(Y - FPressAt.Y) <= MoveThreshold) return;
    bool canDrop = true;
    if (!FFeedback) {
        FFeedback = true;
        G.DoStartBlockFocus();
    }
    const TGridCoord cell = G.MouseCoord(X, Y);
    const bool showCells = G.DragDropSettings().ShowCells();
    if (!FMoveButton) {
        // A window of the grid's own: it moves along the grid's headers.
        FMoveButton = new THeaderDragButton(&G);
        FMoveButton->SetGrid(&G);
        FMoveButton->SetParent(&G);
    }
    if (state == gsColMoving && Movecell >= G.FixedCols()) {
        if (showCells && !FMoveForm) {
            const int last = std::min(G.RowCount() - 1, G.TopRow() + G.VisibleRowCount() - G.FixedRows());
            FMoveForm.reset(SelectionToForm(TGridRect{Movecell, 0, Movecell, last}));
            FMoveForm->Show();
        }
        FMoveButton->SetCaption(G.Cells(G.RealColIndex(Movecell), 0));
        FMoveButton->SetBounds(FMoveButton->Left(), FMoveButton->Top(), G.ColWidths(Movecell),
                               G.RowHeights(std::max(cell.Y, 0)));
        FMoveButton->Invalidate();
    } else if (state == gsRowMoving && Movecell >= G.FixedRows()) {
        if (showCells && !FMoveForm) {
            const int last = std::min(G.ColCount() - 1, G.LeftCol() + G.VisibleColCount() - G.FixedCols());
            FMoveForm.reset(SelectionToForm(TGridRect{0, Movecell, last, Movecell}));
            FMoveForm->Show();
        }
        FMoveButton->SetCaption(G.Cells(G.RealColIndex(0), Movecell));
        FMoveButton->SetBounds(FMoveButton->Left(), FMoveButton->Top(), G.ColWidths(std::max(cell.X, 0)),
                               G.RowHeights(Movecell));
        FMoveButton->Invalidate();
    }
    FollowPointer(X, Y);
    if (state == gsColMoving) MarkColumnDrop(cell, canDrop);
    else MarkRowDrop(cell, canDrop);
    ScrollAtEdges(X, Y);
    if (!showCells && !FMoveButton->Visible()) {
        FMoveButton->SetVisible(true);
        FMoveButton->BringToFront();
    }
    FMoveButton->SetEnabled(true);
    FCanDrop = canDrop;
    if (Screen) Screen->SetCursor(canDrop ? crDrag : crNoDrop);
    G.Update();
}

void TPointerController::FollowPointer(int X, int Y)
{
    const TPoint at{X - MoveOfsX, Y - MoveOfsY};
    if (FMoveForm) {
        const TPoint screen = G.ClientToScreen(at);
        FMoveForm->SetBounds(screen.X, screen.Y, FMoveForm->Width(), FMoveForm->Height());
    } else if (FMoveButton) {
        FMoveButton->SetBounds(at.X, at.Y, FMoveButton->Width(), FMoveButton->Height());
    }
}

void TPointerController::MarkColumnDrop(TGridCoord Cell, bool& CanDrop)
{
    if (Cell.X < 0) return;
    const TRect header = G.CellRect(Cell.X, 0);
    // Left of the moved column the column drops before the one under the
    // pointer, right of it after: the arrows stand at that edge, the down
    // arrow above the header and the up arrow below it.
    // In a right-to-left grid the columns before stand to the right.
    const bool before = Cell.X <= Movecell;
    const int edge = before != G.MirroredLayout() ? header.Left : header.Right;
    const bool shown = Cell.X >= G.FixedCols() && Cell.X != Movecell && Cell.X >= G.LeftCol() &&
                       Cell.X <= G.LeftCol() + G.VisibleColCount();
    ShowArrow(MakeArrow(ArwD, arrDown), G.ClientToScreen({edge - ArrowEdge, header.Top - DropArrowAbove}), shown);
    ShowArrow(MakeArrow(ArwU, arrUp), G.ClientToScreen({edge - ArrowEdge, header.Bottom}), shown);
    FMoveColInd = Cell.X;
    FMoveRowInd = 0;
    if (Cell.X < G.FixedCols()) CanDrop = false;
    if (G.OnColumnMoving) G.OnColumnMoving(&G, FMoveColInd, CanDrop);
}

void TPointerController::MarkRowDrop(TGridCoord Cell, bool& CanDrop)
{
    if (Cell.Y < 0) return;
    const TFloatingFooter& footer = G.FloatingFooter();
    if (footer.Visible() && footer.FooterStyle() == fsFixedLastRow && Cell.Y == G.RowCount() - 1) {
        CanDrop = false;
        return;
    }
    const TRect header = G.CellRect(0, Cell.Y);
    const int edge = Cell.Y <= Movecell ? header.Top : header.Bottom;
    const bool shown = Cell.Y >= G.FixedRows() && Cell.Y != Movecell && Cell.Y >= G.TopRow() &&
                       Cell.Y <= G.TopRow() + G.VisibleRowCount();
    ShowArrow(MakeArrow(ArwL, arrLeft), G.ClientToScreen({header.Left - DropArrowBeside, edge - ArrowEdge}), shown);
    ShowArrow(MakeArrow(ArwR, arrRight), G.ClientToScreen({header.Right, edge - ArrowEdge}), shown);
    FMoveColInd = 0;
    FMoveRowInd = Cell.Y;
    if (Cell.Y < G.FixedRows()) CanDrop = false;
    if (G.OnRowMoving) G.OnRowMoving(&G, FMoveRowInd, CanDrop);
}

void TPointerController::ScrollAtEdges(int X, int Y)
{
    if (G.GridState() == gsColMoving) {
        if (G.VisibleColCount() + G.FixedCols() >= G.ColCount()) return;
        int fixedWidth = 0;
        for (int c = 0; c < G.FixedCols(); ++c) fixedWidth += G.ColWidths(c);
        // Measured along the columns: from the right edge in a right-to-left grid.
        const int along = G.LayoutX(X);
        if (along < fixedWidth && G.LeftCol() > G.FixedCols()) G.SetLeftCol(G.LeftCol() - 1);
        else if (along > G.Width() && G.LeftCol() + G.VisibleColCount() < G.ColCount()) G.SetLeftCol(G.LeftCol() + 1);
    } else {
        if (G.VisibleRowCount() + G.FixedRows() >= G.RowCount()) return;
        int fixedHeight = 0;
        for (int r = 0; r < G.FixedRows(); ++r) fixedHeight += G.RowHeights(r);
        if (Y < fixedHeight && G.TopRow() > G.FixedRows()) G.SetTopRow(G.TopRow() - 1);
        else if (Y > G.Height() && G.TopRow() + G.VisibleRowCount() < G.RowCount()) G.SetTopRow(G.TopRow() + 1);
    }
}

void TPointerController::EndFeedback()
{
    if (FMoveButton) {
        FMoveButton->SetEnabled(false);
        FMoveButton->SetVisible(false);
    }
    FMoveForm.reset();
    HideArrows();
    if (Screen) Screen->SetCursor(crDefault);
    if (FFeedback) G.DoEndBlockFocus();
    FFeedback = false;
}

bool TPointerController::MoveDrop(int X, int Y)
{
    const TGridState state = G.GridState();
    if (!EnhRowColMove || !FFeedback || (state != gsColMoving && state != gsRowMoving)) return false;
    const bool counted = FCanDrop;
    EndFeedback();
    const TGridCoord cell = G.MouseCoord(std::clamp(X, 0, std::max(G.ClientWidth() - 1, 0)),
                                         std::clamp(Y, 0, std::max(G.ClientHeight() - 1, 0)));
    G.SetGridState(gsNormal);
    G.SetMouseCapture(false);
    if (state == gsColMoving) {
        if (counted && cell.X >= G.FixedCols() && cell.X != Movecell) G.MoveColumn(Movecell, cell.X);
        else G.InvalidateRow(0);
    } else {
        if (counted && cell.Y >= G.FixedRows() && cell.Y != Movecell) G.MoveRow(Movecell, cell.Y);
        else G.InvalidateCol(0);
    }
    Movecell = -1;
    return true;
}

void TPointerController::CancelMove()
{
    EndFeedback();
    G.SetGridState(gsNormal);
    G.SetMouseCapture(false);
    Movecell = -1;
}

void TPointerController::ColumnMoved(int, int)
{
    ColMoveFlg = true;
    if (G.FloatingFooter().Visible()) G.Invalidate();
}

void TPointerController::RowMoved(int, int) { ColMoveFlg = true; }

void TPointerController::ShowHeaderDragImage(int ACol)
{
    TDragOutState& d = FDragOut;
    if (d.DragForm) return;
    auto form = std::make_unique<TNoActiveForm>(&G);
    form->SetBorderWidth(0);
    form->SetBounds(0, 0, G.ColWidths(ACol), G.RowHeights(0));
    auto* button = new THeaderDragButton(form.get());
    button->SetGrid(&G);
    button->SetParent(form.get());
    button->SetAlign(alClient);
    button->SetCaption(G.Cells(G.RealColIndex(ACol), 0));
    button->SetVisible(true);
    d.DragForm = std::move(form);
    PlaceDragImage();
    d.DragForm->Show();
}

// --- The scroll bar over a cell.

void TPointerController::TrackCellScrollBar(TGridCoord Cell)
{
    const bool onCell = Cell.X >= 0 && Cell.Y >= 0;
    const int col = onCell ? G.RealColIndex(Cell.X) : -1;
    if (!onCell || !G.HasScrollBar(col, Cell.Y)) {
        if (FScrollBar) FScrollBar->SetVisible(false);
        return;
    }
    const TScrollProp prop = G.GetScrollProp(col, Cell.Y);
    if (prop.PageSize >= prop.Range) {
        if (FScrollBar) FScrollBar->SetVisible(false);
        return;
    }
    if (!FScrollBar) {
        FScrollBar = new TScrollBar(&G);
        FScrollBar->SetKind(sbVertical);
        FScrollBar->SetVisible(false);
        FScrollBar->SetParent(&G);
        FScrollBar->SetSmallChange(CellScrollLine);
        FScrollBar->SetLargeChange(CellScrollPage);
        FScrollBar->OnChange = [this](TObject*) {
            if (FScrollCol < 0 || FScrollRow >= G.RowCount()) return;
            const int position = FScrollBar->Position();
            if (position == G.GetScrollPosition(FScrollCol, FScrollRow)) return;
            G.SetScrollPosition(FScrollCol, FScrollRow, position);
            G.RepaintCell(G.DisplColIndex(FScrollCol), FScrollRow);
            Owner.DoScrollCell(FScrollCol, FScrollRow, position, FScrollBar->Min(), FScrollBar->Max());
        };
    }
    const TRect r = G.CellRect(Cell.X, Cell.Y);
    const int line = G.GridLineWidth();
    const TRect place{r.Right - CellScrollWidth - line, r.Top + line, r.Right - line, r.Bottom - line};
    if (FScrollBar->Visible() && FScrollCol == col && FScrollRow == Cell.Y && FScrollBar->BoundsRect() == place) return;
    FScrollCol = -1;
    FScrollBar->SetPageSize(0);
    FScrollBar->SetParams(G.GetScrollPosition(col, Cell.Y), 0, prop.Range);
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
    SynchColumnsWithWidth();
    Owner.FrameworkBoundsChanged();
    Scroller().BoundsChanged();
    G.CellControlsUpdate(false);
}

void TPointerController::InitOrigColSizes()
{
    OrigColSizes.clear();
    for (int c = 0; c < G.ColCount(); ++c) OrigColSizes.push_back(G.ColWidths(c));
    OldSize = G.Width();
}

void TPointerController::SynchColumnsWithWidth()
{
    const TColumnSize& sizes = G.ColumnSize();
    if (!sizes.SynchWithGrid()) return;
    if (OldSize <= 0) {
        InitOrigColSizes();
        return;
    }
    G.HideInplaceEdit();
    const double ratio = static_cast<double>(G.Width()) / OldSize;
    const int first = sizes.SynchNormalCellsOnly() ? G.FixedCols() : 0;
    const int last = sizes.SynchNormalCellsOnly() ? G.ColCount() - G.FixedRightCols() : G.ColCount();
    for (int c = first; c < last && c < static_cast<int>(OrigColSizes.size()); ++c)
        G.SetColWidths(c, static_cast<int>(OrigColSizes[static_cast<std::size_t>(c)] * ratio));
}

// --- What a paint shows of the pointer.

TPaintMarks TPointerController::PaintMarks()
{
    TPaintMarks marks;
    MarkFixedCells(marks);
    MarkHover(marks);
    Owner.MarkHeldCellButton(marks);
    marks.Zoom = FZoomFactor;
    MarkSizing(marks);
    MarkPanning(marks);
    MarkFillHandle(marks);
    return marks;
}

// --- The grid timer.

void TPointerController::KeepGridTimer()
{
    if (WantsTimer() && G.HandleAllocated()) (void)SetTimer(G.Handle(), GridTimerId, GridTimerInterval);
}

void TPointerController::TimerTick()
{
    ++TimerTicks;
    if (Hovering && Mouse && G.HandleAllocated()) {
        const TPoint at = G.ScreenToClient(Mouse->CursorPos());
        // The platform tells no window under the pointer: the grid must be
        // showing on the active form with the pointer in its client area.
        TCustomForm* form = G.GetParentForm();
        if (at.X >= 0 && at.Y >= 0 && at.X < G.ClientWidth() && at.Y < G.ClientHeight() && G.Visible() &&
            form && form->Active()) {
            const TGridCoord cell = G.MouseCoord(at.X, at.Y);
            if (cell.X >= G.FixedCols() && cell.Y >= G.FixedRows()) {
                if (G.CanFocus() && !G.Focused()) G.SetFocus();
                if (cell.X != G.Col() || cell.Y != G.Row()) G.FocusCell(cell.X, cell.Y, true);
            }
        }
    }
    if (EnableBlink) {
        GridBlink = !GridBlink;
        RepaintBlinkingCells();
    }
}

void TPointerController::RepaintBlinkingCells()
{
    auto blinks = [&](int col, int row) {
        const std::string& text = G.Cells(col, row);
        for (std::size_t i = 0; i + 4 <= text.size(); ++i)
            if (text[i] == '<' && std::toupper(static_cast<unsigned char>(text[i + 1])) == 'B' &&
                std::toupper(static_cast<unsigned char>(text[i + 2])) == 'L' &&
                std::toupper(static_cast<unsigned char>(text[i + 3])) == 'I')
                return true;
        return false;
    };
    const int lastRow = std::min(G.RowCount() - 1, G.TopRow() + G.VisibleRowCount());
    const int lastCol = std::min(G.ColCount() - 1, G.LeftCol() + G.VisibleColCount());
    for (int c = 0; c <= lastCol; ++c) {
        if (c >= G.FixedCols() && c < G.LeftCol()) continue;
        for (int r = 0; r <= lastRow; ++r) {
            if (r >= G.FixedRows() && r < G.TopRow()) continue;
            if (blinks(G.RealColIndex(c), r)) G.InvalidateCell(c, r);
        }
    }
}

} // namespace grid
