// The grid's public face onto its pointer controller (its mouse, wheel and
// hint messages, hover, the fill handle), the grid's answers to it, and the
// small view services beside them: the keyboard codes the grid asks for, the
// drop-down editor's button events.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <utility>

#include "grid/interact/SearchPanel.h"
#include "grid/util/ArrowWindow.h"
#include "grid/face/CellClearing.h"
#include "grid/face/GridSharedRolesAccess.h"
#include "grid/face/GridSettingsObjectsOf.h"
#include "grid/files/GridFiles.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/ControlLook.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/SearchFooter.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ScrollBars.h"
#include "grid/paint/GridPainter.h"

// Joins a grid and its pointer controller in both directions. Mouse messages, hint requests and
// property calls reach the grid and go on to PointerController(), which makes the controller on
// first use. The controller answers through the access class, which runs inherited steps, changes
// the grid or raises its events. Inherited mouse steps name TBaseGrid outright, because the grid's
// own handlers lead straight back to the controller. Many getters give a neutral default while
// there is no controller; the hint, wheel and pan properties read it directly and need it to
// exist.
class TQuillStringGrid::TPointerAccess final : public TSharedRolesAccess,
                                               public grid::TPointerHitTests,
                                               public grid::TPointerGeometry,
                                               public grid::TPointerWindow,
                                               public grid::TPointerCellKinds,
                                               public grid::TPointerFrameworkSteps,
                                               public grid::TPointerGridChanges,
                                               public grid::TPointerEvents,
                                               public grid::TPointerHintEvents,
                                               public grid::TPointerGestureEvents,
                                               public grid::THeaderPictureOwner {
public:
    explicit TPointerAccess(TQuillStringGrid& Grid) : TSharedRolesAccess(Grid), G(Grid) {}

    void FrameworkMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        // The call must name TBaseGrid. The grid's own HandleMouseDown calls the controller's
        // MouseDown, so an unqualified call would go round in a circle; the move, release, button
        // and wheel steps below are qualified for the same reason.
        G.TBaseGrid::HandleMouseDown(Button, Shift, X, Y);
    }
    void FrameworkMouseMove(TShiftState Shift, int X, int Y) override { G.TBaseGrid::HandleMouseMove(Shift, X, Y); }
    void FrameworkMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        G.TBaseGrid::HandleMouseUp(Button, Shift, X, Y);
    }
    void FrameworkMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) override
    {
        G.TBaseGrid::WMMouseButton(Message, Button, Down, Double);
    }
    void FrameworkMouseWheel(TMessage& Message) override { G.TBaseGrid::WMMouseWheel(Message); }
    void FrameworkBoundsChanged() override { G.TBaseGrid::BoundsChanged(); }
    grid::TPointerEditing& Editor() override { return G.EditController(); }
    void TrackHoverRow(int ARow) override
    {
        // Moving within the same row costs nothing, and neither does moving while row hovering is
        // off.
        if (!G.HoverRow() || ARow == G.FHoverRowIdx) return;
        // The new index is stored before any row is invalidated, so a repaint already finds the
        // new hover row. Going from row 3 to row 5 repaints just those two.
        const int old = std::exchange(G.FHoverRowIdx, ARow);
        // The old row is -1 when no row was hovered, and it may lie past the end if rows have gone
        // since, so both ends are checked.
        if (old >= 0 && old < G.RowCount()) G.InvalidateRow(old);
        G.InvalidateRow(ARow);
    }
    void ClearHoverRow() override
    {
        // An index of -1 means that no row is hovered, so a repeated call does nothing.
        if (!G.HoverRow() || G.FHoverRowIdx < 0) return;
        const int old = std::exchange(G.FHoverRowIdx, -1);
        if (old < G.RowCount()) G.InvalidateRow(old);
    }
    TRect CellButtonRect(int ACol, int ARow) override { return G.GetCellButtonRect(ACol, ARow); }
    void Click() override { G.HandleClick(); }
    void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax) override
    {
        G.DoScrollCell(ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
    }
    void SizingStateAt(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) override
    {
        // This goes through the grid's own sizing calculation with fresh drawing measures, so the
        // answer includes the controller's AdjustSizingState as well as the base grid's result.
        G.HandleCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, G.CalcDrawInfo());
    }
    void AdjustMouseSelection(TGridRect& ARect) override { G.AdjustMouseSelection(ARect); }
    void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom) override
    {
        G.DoSelectionChanged(ALeft, ATop, ARight, ABottom);
    }
    void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) override
    {
        G.DoGetCellCursor(ACol, ARow, X, Y, ACursor);
    }
    bool EditCellClick(int ACol, int ARow) override
    {
        // The click is taken over only while the editor is picking cells and the grid is in edit
        // mode. False leaves it to the normal click handling.
        if (!G.EditController().State().CellSelectMode || !G.EditMode()) return false;
        G.EditCellClick(ACol, ARow);
        // A grid that named no cell ended the edit instead: the click goes on as any other.
        return G.EditMode();
    }
    void MouseWheelScrolled(int Delta, bool& Handled) override { G.MouseWheelScrolled(Delta, Handled); }
    bool FrameworkWheel(TShiftState Shift, TPoint MousePos, int Direction) override
    {
        // A positive direction means down; zero and negative values go up. HandleWheelDown and
        // HandleWheelUp use the same signs when they call WheelStep with 1 and -1.
        return Direction > 0 ? G.TBaseGrid::HandleWheelDown(Shift, MousePos)
                             : G.TBaseGrid::HandleWheelUp(Shift, MousePos);
    }
    int HeightAboveSearchFooter() override
    {
        // Asked only while the footer shows: asking for the panel makes it.
        if (!G.SearchFooter().Visible()) return -1;
        // The answer -1 stands for "no footer", also when the footer is switched on but there is
        // no panel.
        const TSearchPanel* panel = G.SearchPanel();
        if (!panel) return -1;
        // With 1 fixed and 5 visible columns in a grid of 6, all columns fit and no room is set
        // aside for a horizontal scroll bar.
        const bool everyColumn = G.FixedCols() + G.VisibleColCount() >= G.ColCount();
        // For a grid 400 high, a panel of 30 and a scroll bar of 17, the result is 353, or 370
        // when all columns fit.
        return G.Height() - panel->Height() - (everyColumn ? 0 : GetSystemMetrics(SM_CYHSCROLL));
    }


    void DoStartBlockFocus() override { G.DoStartBlockFocus(); }
    void DoEndBlockFocus() override { G.DoEndBlockFocus(); }
    void PaintFixedCellBackground(TCanvas& Canvas, const TRect& R) override
    {
        // The background is always painted as that of cell 0, 0 in the fixed state, whichever
        // header it is wanted for; HeaderImages takes its pictures from the same cell.
        G.PaintCellExt(Canvas, 0, 0, R, TGridDrawState{gdFixed});
    }
    TImageList* HeaderImages() override { return G.GetCellImageList(0, 0); }

    void SetDefaultRowHeight(int Value) override { G.SetDefaultRowHeight(Value); }
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) override
    {
        G.AutoSizeCells(DoFixedCells, PaddingX, PaddingY);
    }

    TCellType CellType(int ACol, int ARow) override { return G.GetCellType(ACol, ARow); }
    bool ShowsHeaderDropDown(int ACol) override
    {
        // Both must agree: the look switches the buttons on for the whole grid, and the grid can
        // still refuse one for this column.
        return G.ControlLook().FixedDropDownButton() && G.DoCanShowFixedDropDown(ACol);
    }
    bool CheckBoxState(int ACol, int ARow, bool& State) override { return G.GetCheckBoxState(ACol, ARow, State); }
    TSize CellTextSize(int ACol, int ARow) override { return G.GetCellTextSize(ACol, ARow, false, false); }
    bool RadioIndex(int ACol, int ARow, int& Index) override { return G.GetRadioIdx(ACol, ARow, Index); }
    bool HasSpinEdit(int ACol, int ARow) override { return G.DoHasSpinEdit(ACol, ARow); }
    bool HasComboBox(int ACol, int ARow) override { return G.DoHasComboBox(ACol, ARow); }
    bool ExpandState(int ACol, int ARow) override { return G.GetExpandState(ACol, ARow); }

    void AutoSizeCol(int ACol) override { G.AutoSizeCol(ACol, 0); }
    void SortRows(bool Grouped, bool ByIndexes) override
    {
        // The two flags choose among four sorts: grouped without indexes runs QSortGroup,
        // ungrouped with indexes runs QSortIndexed.
        if (Grouped) ByIndexes ? G.QSortGroupIndexed() : G.QSortGroup();
        else ByIndexes ? G.QSortIndexed() : G.QSort();
    }
    void UnsortRows() override { G.QUnSort(); }
    void SplitColumnCells(int ACol) override { G.SplitColumnCells(ACol); }
    void MergeColumnCells(int ACol, bool MainMerge) override { G.MergeColumnCells(ACol, MainMerge); }

    bool ToggleRadio(int ACol, int ARow) override { return G.ToggleRadio(ACol, ARow, false); }
    bool ToggleCheck(int ACol, int ARow) override { return G.ToggleCheck(ACol, ARow, false); }
    void PushButton(int ACol, int ARow, bool Push) override { G.PushButton(ACol, ARow, Push); }
    void SetRadioIdx(int ACol, int ARow, int Index) override { G.SetRadioIdx(ACol, ARow, Index); }
    void SetFloats(int ACol, int ARow, double Value) override { G.SetFloats(ACol, ARow, Value); }
    bool ToggleExpand(int ACol, int ARow) override { return G.ToggleExpand(ACol, ARow); }
    void ExpandAll() override { G.ExpandAll(); }
    void ContractAll() override { G.ContractAll(); }
    void SetRow(int Value) override { G.SetRow(Value); }
    void MoveColumn(int FromIndex, int ToIndex) override { G.MoveColumn(FromIndex, ToIndex); }
    void MoveRow(int FromIndex, int ToIndex) override { G.MoveRow(FromIndex, ToIndex); }
    void SetRowCount(int Value) override { G.SetRowCount(Value); }
    void InsertCols(int ACol, int ACount) override { G.InsertCols(ACol, ACount); }
    void RemoveSelectedRows() override { G.RemoveSelectedRows(); }
    void ClearSelection() override { G.ClearSelection(); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override { G.ClearRect(ACol1, ARow1, ACol2, ARow2); }
    // The qualifier picks the free function in namespace grid; the bare name would find this
    // member instead.
    void ClearCellTexts(const TGridRect& R) override { grid::ClearCellTexts(G, R); }
    void UnHideColumn(int ACol) override { G.UnHideColumn(ACol); }
    grid::TPointerController* Partner() override
    {
        // The partner is the grid named in SyncGrid, and null means there is none. Asking for the
        // partner's controller makes it if the partner has none yet.
        TQuillStringGrid* partner = G.SyncGrid().Grid();
        return partner ? &partner->PointerController() : nullptr;
    }
    void CellControlsUpdate(bool Rebuild) override { G.CellControlsUpdate(Rebuild); }
    bool DoRatingChange(int ACol, int ARow, double& NewRate) override { return G.DoRatingChange(ACol, ARow, NewRate); }
    void DoExpandClick(int ACol, int ARow, bool Expanded) override { G.DoExpandClick(ACol, ARow, Expanded); }
    void DoUpdateColumnSize(int ACol, int& AWidth) override { G.DoUpdateColumnSize(ACol, AWidth); }
    void DoGetCellColor(int ACol, int ARow, TBrush* ABrush, TFont* AFont) override
    {
        // The empty draw state asks for the colours of the cell when it is neither selected,
        // focused nor fixed.
        G.DoGetCellColor(ACol, ARow, TGridDrawState{}, ABrush, AFont);
    }

    // The events do not share one argument order: OnClickCell takes the row first,
    // OnFixedCellClick the column. Each Raise method keeps the order of its own event, and since
    // both numbers are plain integers the compiler will not notice a swap.
    void RaiseClickCell(int ARow, int ACol) override
    {
        if (G.OnClickCell) G.OnClickCell(&G, ARow, ACol);
    }
    void RaiseFixedCellClick(int ACol, int ARow) override
    {
        if (G.OnFixedCellClick) G.OnFixedCellClick(&G, ACol, ARow);
    }
    void RaiseCheckBoxClick(int ACol, int ARow, bool State) override
    {
        if (G.OnCheckBoxClick) G.OnCheckBoxClick(&G, ACol, ARow, State);
    }
    void RaiseRightClickCell(int ARow, int ACol) override
    {
        if (G.OnRightClickCell) G.OnRightClickCell(&G, ARow, ACol);
    }
    void RaiseDblClickCell(int ARow, int ACol) override
    {
        if (G.OnDblClickCell) G.OnDblClickCell(&G, ARow, ACol);
    }
    // Allow belongs to the caller and keeps its value when there is no handler, so the caller has
    // to set the default before asking. The other Raise methods with an Allow argument work the
    // same way.
    void RaiseColumnSize(int ACol, bool& Allow) override
    {
        if (G.OnColumnSize) G.OnColumnSize(&G, ACol, Allow);
    }
    void RaiseEndColumnSize(int ACol) override
    {
        if (G.OnEndColumnSize) G.OnEndColumnSize(&G, ACol);
    }
    void RaiseRowSize(int ARow, bool& Allow) override
    {
        if (G.OnRowSize) G.OnRowSize(&G, ARow, Allow);
    }
    void RaiseEndRowSize(int ARow) override
    {
        if (G.OnEndRowSize) G.OnEndRowSize(&G, ARow);
    }
    void RaiseColumnSizing(int ACol, int ColumnSize) override
    {
        if (G.OnColumnSizing) G.OnColumnSizing(&G, ACol, ColumnSize);
    }
    void RaiseRowSizing(int ARow, int RowSize) override
    {
        if (G.OnRowSizing) G.OnRowSizing(&G, ARow, RowSize);
    }
    // Lets the controller find out whether the application handles the drop-down click without
    // raising the event.
    bool HandlesFixedDropDownClick() override { return static_cast<bool>(G.OnFixedDropDownClick); }
    // Menu is a reference to the pointer, so a handler can put another menu in place of the one
    // the controller offers.
    void RaiseFixedDropDownClick(int ACol, int ARow, TPopupMenu*& Menu, bool& KeepHighlighted) override
    {
        if (G.OnFixedDropDownClick) G.OnFixedDropDownClick(&G, ACol, ARow, Menu, KeepHighlighted);
    }
    // The handler can change AutoHandle, and the controller reads the decision back from the same
    // variable.
    void RaiseAnchorClick(int ARow, int ACol, const std::string& Anchor, bool& AutoHandle) override
    {
        if (G.OnAnchorClick) G.OnAnchorClick(&G, ARow, ACol, Anchor, AutoHandle);
    }
    void RaiseCanSort(int ACol, bool& DoSort) override
    {
        if (G.OnCanSort) G.OnCanSort(&G, ACol, DoSort);
    }
    void RaiseClickSort(int ACol) override
    {
        if (G.OnClickSort) G.OnClickSort(&G, ACol);
    }
    void RaiseSelectionChanged(const TGridRect& Selection) override
    {
        // The rectangle is passed on as four numbers: left column, top row, right column, bottom
        // row. The two resize events below get whole rectangles instead, one before and one after
        // the change.
        if (G.OnSelectionChanged)
            G.OnSelectionChanged(&G, Selection.Left, Selection.Top, Selection.Right, Selection.Bottom);
    }
    void RaiseSelectionResize(const TGridRect& Before, const TGridRect& After) override
    {
        if (G.OnSelectionResize) G.OnSelectionResize(&G, Before, After);
    }
    void RaiseSelectionResized(const TGridRect& Before, const TGridRect& After) override
    {
        if (G.OnSelectionResized) G.OnSelectionResized(&G, Before, After);
    }

    void RaiseCanClickCell(int ARow, int ACol, bool& Allow) override
    {
        if (G.OnCanClickCell) G.OnCanClickCell(&G, ARow, ACol, Allow);
    }
    void RaiseMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        if (G.OnMouseDown) G.OnMouseDown(&G, Button, Shift, X, Y);
    }
    // The handler gets two row numbers, ARow and ARowReal, and they must stay in this order
    // because both are plain integers. A veto is possible here and in RaiseBeforeContractNode; the
    // events raised by RaiseExpandNode and RaiseContractNode have no Allow.
    void RaiseBeforeExpandNode(int ARow, int ARowReal, bool& Allow) override
    {
        if (G.OnBeforeExpandNode) G.OnBeforeExpandNode(&G, ARow, ARowReal, Allow);
    }
    void RaiseExpandNode(int ARow, int ARowReal) override
    {
        if (G.OnExpandNode) G.OnExpandNode(&G, ARow, ARowReal);
    }
    void RaiseBeforeContractNode(int ARow, int ARowReal, bool& Allow) override
    {
        if (G.OnBeforeContractNode) G.OnBeforeContractNode(&G, ARow, ARowReal, Allow);
    }
    void RaiseContractNode(int ARow, int ARowReal) override
    {
        if (G.OnContractNode) G.OnContractNode(&G, ARow, ARowReal);
    }
    void RaiseCheckBoxMouseUp(int ACol, int ARow, bool State) override
    {
        if (G.OnCheckBoxMouseUp) G.OnCheckBoxMouseUp(&G, ACol, ARow, State);
    }
    void RaiseRadioMouseUp(int ACol, int ARow, int Index) override
    {
        if (G.OnRadioMouseUp) G.OnRadioMouseUp(&G, ACol, ARow, Index);
    }
    void RaiseColumnMove(int ACol, bool& Allow) override
    {
        if (G.OnColumnMove) G.OnColumnMove(&G, ACol, Allow);
    }
    void RaiseRowMove(int ARow, bool& Allow) override
    {
        if (G.OnRowMove) G.OnRowMove(&G, ARow, Allow);
    }
    void RaiseColumnMoving(int ACol, bool& Allow) override
    {
        if (G.OnColumnMoving) G.OnColumnMoving(&G, ACol, Allow);
    }
    void RaiseRowMoving(int ARow, bool& Allow) override
    {
        if (G.OnRowMoving) G.OnRowMoving(&G, ARow, Allow);
    }
    // The top row comes before the left column. Direction and CanScroll are both references, so a
    // handler can turn the scroll another way or stop it.
    void RaiseDragScroll(int TopRow, int LeftCol, TDragScrollDirection& Direction, bool& CanScroll) override
    {
        if (G.OnDragScroll) G.OnDragScroll(&G, TopRow, LeftCol, Direction, CanScroll);
    }
    void RaiseOleDrag(int ARow, int ACol, bool& Allow) override
    {
        // The cell's text is read here and only when a handler is set. Cells takes the column
        // first while the event takes the row first, hence the swapped arguments.
        if (G.OnOleDrag) G.OnOleDrag(&G, ARow, ACol, G.Cells(ACol, ARow), Allow);
    }
    void RaiseOleDragStart(int ARow, int ACol) override
    {
        if (G.OnOleDragStart) G.OnOleDragStart(&G, ARow, ACol);
    }
    void RaiseOleDragStop(int Effect) override
    {
        if (G.OnOleDragStop) G.OnOleDragStop(&G, Effect);
    }
    void RaiseOleDragOver(int ARow, int ACol, bool& Allow) override
    {
        if (G.OnOleDragOver) G.OnOleDragOver(&G, ARow, ACol, Allow);
    }
    void RaiseOleDrop(int ARow, int ACol, const std::string& Data, bool& Allow) override
    {
        if (G.OnOleDrop) G.OnOleDrop(&G, ARow, ACol, Data, Allow);
    }
    void RaiseOleDropURL(int ARow, int ACol, const std::string& URL, bool& Allow) override
    {
        if (G.OnOleDropURL) G.OnOleDropURL(&G, ARow, ACol, URL, Allow);
    }
    void RaiseOleDropFile(int ARow, int ACol, const std::string& FileName, bool& Allow) override
    {
        if (G.OnOleDropFile) G.OnOleDropFile(&G, ARow, ACol, FileName, Allow);
    }
    void RaiseOleDropCol(int ARow, int PCol, int DropCol) override
    {
        if (G.OnOleDropCol) G.OnOleDropCol(&G, ARow, PCol, DropCol);
    }
    void RaiseOleDropped() override
    {
        // The selection is read at the moment of the event, so whatever the drop does to the
        // selection must be finished before this call.
        if (G.OnOleDropped) G.OnOleDropped(&G, G.Selection());
    }

    // The hints and balloons the pointer announces as it hovers.
    void DoGridHint(int ACol, int ARow, std::string& HintStr) override { G.DoGridHint(ACol, ARow, HintStr); }
    // An unhandled event leaves HintStr as the controller prepared it, so that text acts as the
    // default hint.
    void RaiseGridHint(int ARow, int ACol, std::string& HintStr) override
    {
        if (G.OnGridHint) G.OnGridHint(&G, ARow, ACol, HintStr);
    }
    void RaiseGridWideHint(int ARow, int ACol, std::string& HintStr) override
    {
        if (G.OnGridWideHint) G.OnGridWideHint(&G, ARow, ACol, HintStr);
    }
    void RaiseOfficeHint(int ACol, int ARow) override
    {
        // The handler gets the address of the grid's own office hint object and fills it in place;
        // nothing is handed back through the arguments.
        if (G.OnOfficeHint) G.OnOfficeHint(&G, ACol, ARow, &G.OfficeHint());
    }
    void RaiseAnchorEnter(int ARow, int ACol, const std::string& Anchor) override
    {
        if (G.OnAnchorEnter) G.OnAnchorEnter(&G, ARow, ACol, Anchor);
    }
    void RaiseAnchorExit(int ARow, int ACol, const std::string& Anchor) override
    {
        if (G.OnAnchorExit) G.OnAnchorExit(&G, ARow, ACol, Anchor);
    }
    // Unlike the enter and exit events, this one passes the anchor as a changeable string, so a
    // handler can replace the text that the controller goes on with.
    void RaiseAnchorHint(int ARow, int ACol, std::string& Anchor) override
    {
        if (G.OnAnchorHint) G.OnAnchorHint(&G, ARow, ACol, Anchor);
    }
    void RaiseScrollHint(int ARow, std::string& HintStr) override
    {
        if (G.OnScrollHint) G.OnScrollHint(&G, ARow, HintStr);
    }
    // Title, text and icon are all references. Without a handler they stay as the caller set them,
    // so the caller's starting values decide what happens then.
    void RaiseCellBalloon(int ACol, int ARow, std::string& Title, std::string& Text, int& Icon) override
    {
        if (G.OnCellBalloon) G.OnCellBalloon(&G, ACol, ARow, Title, Text, Icon);
    }

private:
    TQuillStringGrid& G;
};

// Deleting needs the complete class. Keeping both deleters in this file, where TPointerController
// is included and TPointerAccess is defined, lets other code hold the pointers with only a forward
// declaration.
void grid::TPointerControllerDeleter::operator()(TPointerController* Controller) const noexcept { delete Controller; }
void TQuillStringGrid::TPointerAccessDeleter::operator()(TPointerAccess* Access) const noexcept { delete Access; }

grid::TPointerController& TQuillStringGrid::PointerController()
{
    // The first call builds the pair and later calls return the same controller. The getters that
    // test FPointerCtl themselves do not come through here, so reading them never creates it.
    if (!FPointerCtl) {
        // The access object has to come first, because the roles given to the controller are built
        // from it. For the same reason it must stay alive as long as the controller does.
        FPointerAccess.reset(new TPointerAccess(*this));
        // Layout, model and files are dereferenced here, so the grid must have made all three
        // before anything asks for the controller.
        FPointerCtl.reset(new grid::TPointerController(
            grid::PointerRolesOf(*FLayout, *this, CellGraphicObjects(), *FModel, *FFiles, *FPointerAccess),
            ViewState()));
    }
    return *FPointerCtl;
}

// The controller is made with the grid, so the const face finds it there.
const grid::TPointerController& TQuillStringGrid::PointerController() const noexcept { return *FPointerCtl; }

// What a paint shows of the pointer, and the cell button held down through the cell editor.
grid::TPaintMarks TQuillStringGrid::PaintMarks()
{
    // The controller's marks form the base, and MarkHeldCellButton then adds to the same copy, so
    // the order matters.
    grid::TPaintMarks marks = PointerController().PaintMarks();
    MarkHeldCellButton(marks);
    return marks;
}
// Without a controller the factor is 0, which is also what the painter's State() then reports.
int TQuillStringGrid::ZoomFactor() const noexcept { return FPointerCtl ? FPointerCtl->ZoomFactor() : 0; }

// Reading works on a grid without a controller and answers false. Writing through the setter makes
// the controller, so that the value has somewhere to live.
bool TQuillStringGrid::EnhRowColMove() const noexcept { return FPointerCtl && FPointerCtl->EnhRowColMove; }
void TQuillStringGrid::SetEnhRowColMove(bool Value) noexcept { PointerController().EnhRowColMove = Value; }
// clLime is the colour reported until a controller holds one of its own.
TColor TQuillStringGrid::ArrowColor() const { return FPointerCtl ? FPointerCtl->ArrowColor : clLime; }

void TQuillStringGrid::SetArrowColor(TColor Value)
{
    // This call makes sure the controller exists, which is why the next line can use FPointerCtl
    // untested. The colour is stored first because ApplyArrowColor gets no argument and has to
    // find it there.
    PointerController().ArrowColor = Value;
    FPointerCtl->ApplyArrowColor();
}

THeaderDragButton* TQuillStringGrid::MoveButton() const noexcept { return FPointerCtl ? FPointerCtl->MoveButton() : nullptr; }
TForm* TQuillStringGrid::MoveForm() const noexcept { return FPointerCtl ? FPointerCtl->MoveForm() : nullptr; }

// Null means that there is no controller yet, so callers must test the result before using the
// window.
TArrowWindow* TQuillStringGrid::MoveArrow(TArrowDirection Direction) const noexcept
{
    return FPointerCtl ? FPointerCtl->Arrow(Direction) : nullptr;
}

bool TQuillStringGrid::Hovering() const noexcept { return FPointerCtl && FPointerCtl->Hovering; }
bool TQuillStringGrid::EnableBlink() const noexcept { return FPointerCtl && FPointerCtl->EnableBlink; }
bool TQuillStringGrid::GridBlink() const noexcept { return FPointerCtl && FPointerCtl->GridBlink; }
bool TQuillStringGrid::SelectionRectangle() const noexcept { return FPointerCtl && FPointerCtl->SelectionRectangle(); }
bool TQuillStringGrid::SelectionResizer() const noexcept { return FPointerCtl && FPointerCtl->SelectionResizer(); }

TForm* TQuillStringGrid::DragImage() const noexcept { return FPointerCtl ? FPointerCtl->DragImage() : nullptr; }

void TQuillStringGrid::SetURLUnderlineOnHover(bool Value) { PointerController().SetURLUnderlineOnHover(Value); }
bool TQuillStringGrid::URLUnderlineOnHover() const noexcept { return FPointerCtl && FPointerCtl->URLUnderlineOnHover(); }
bool TQuillStringGrid::URLEdit() const noexcept { return FPointerCtl && FPointerCtl->URLEdit(); }
void TQuillStringGrid::SetURLEdit(bool Value) noexcept { PointerController().SetURLEdit(Value); }

// The point is in screen coordinates, not relative to the grid's window. In the result X is the
// column and Y the row.
TGridCoord TQuillStringGrid::ScreenToCell(TPoint pt) { return PointerController().CellAtScreen(pt); }

TGridCoord TQuillStringGrid::HoverButton() const noexcept
{
    // Column and row of -1 stand for "no button", since 0, 0 is a real cell. HotFixedCell and
    // PushedFixedCell use the same mark.
    return FPointerCtl ? FPointerCtl->HoverButton() : TGridCoord{-1, -1};
}

void TQuillStringGrid::BalloonInit() { PointerController().BalloonInit(); }
void TQuillStringGrid::BalloonDone() { PointerController().BalloonDone(); }
THintWindow* TQuillStringGrid::BalloonWindow() const noexcept { return FPointerCtl ? FPointerCtl->BalloonWindow() : nullptr; }

void TQuillStringGrid::SetHovering(bool Value)
{
    // The flag has to be set before KeepGridTimer runs, as that call takes no argument and can
    // only go by the controller's own state.
    PointerController().Hovering = Value;
    FPointerCtl->KeepGridTimer();
}

void TQuillStringGrid::SetEnableBlink(bool Value)
{
    PointerController().EnableBlink = Value;
    // Blinking and hovering share the one grid timer, so both setters end with the same call after
    // storing their flag.
    FPointerCtl->KeepGridTimer();
}

void TQuillStringGrid::HandleCalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                             int& SizingOfs, const TGridDrawInfo& FixedInfo)
{
    // The base grid works out the sizing state first, and the controller then corrects it through
    // the same references. The other way round, the base would overwrite the correction.
    TBaseGrid::HandleCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
    PointerController().AdjustSizingState(X, Y, State, Index, SizingPos, SizingOfs);
}

void TQuillStringGrid::DoUpdateColumnSize(int ACol, int& AWidth)
{
    // AWidth is a reference, so a handler can change the width; without one the caller's width
    // stands.
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TQuillStringGrid::HandleCursorChanged(TMessage& Message)
{
    // The base grid deals with the message before the controller is told. Naming TBaseGrid keeps
    // the message from being dispatched by the grid's own override again.
    TBaseGrid::Dispatch(Message);
    PointerController().CursorChanged();
}

void TQuillStringGrid::DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    // The four numbers become a rectangle by position: left, top, right, bottom. The controller
    // itself reaches this method through the access object, so its report passes through the grid
    // before it comes back to SelectionChanged.
    PointerController().SelectionChanged({ALeft, ATop, ARight, ABottom});
}

// Does nothing here, so the rectangle stays as the mouse made it.
void TQuillStringGrid::AdjustMouseSelection(TGridRect& ARect) { (void)ARect; }
void TQuillStringGrid::BeginSelectionReport() { PointerController().BeginSelectionReport(); }
void TQuillStringGrid::ReportSelectionChange() { PointerController().ReportSelectionChange(); }
TMouseSelectMode TQuillStringGrid::MouseSelectMode() const noexcept
{
    // Without a controller the mode is msNormal.
    return FPointerCtl ? FPointerCtl->MouseSelectMode() : msNormal;
}
void TQuillStringGrid::ShowGridCursor(TCursor Value) { PointerController().ShowGridCursor(Value); }

TPoint TQuillStringGrid::HotFixedCell() const noexcept { return FPointerCtl ? FPointerCtl->HotFixedCell() : TPoint{-1, -1}; }
bool TQuillStringGrid::HotFixedCellPressed() const noexcept { return FPointerCtl && FPointerCtl->HotFixedCellPressed(); }
void TQuillStringGrid::SetHotFixedCell(TPoint Cell, bool Pressed) { PointerController().SetHotFixedCell(Cell, Pressed); }
void TQuillStringGrid::SuspendFixedHover(bool Value) { PointerController().SuspendFixedHover(Value); }
void TQuillStringGrid::ResetFixedCellHighlight() { PointerController().ResetFixedCellHighlight(); }
bool TQuillStringGrid::FixedAsButtons() const noexcept { return FPointerCtl && FPointerCtl->FixedAsButtons(); }
void TQuillStringGrid::SetFixedAsButtons(bool Value) noexcept { PointerController().SetFixedAsButtons(Value); }

TGridCoord TQuillStringGrid::PushedFixedCell() const noexcept
{
    return FPointerCtl ? FPointerCtl->PushedFixedCell() : TGridCoord{-1, -1};
}

bool TQuillStringGrid::PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable)
{
    // The result is the controller's own answer, and the grid adds no check of the cell or the
    // point. ReleaseCellGraphicButton passes on the matching release.
    return PointerController().PressCellGraphicControl(ACol, ARow, X, Y, Editable);
}

bool TQuillStringGrid::ReleaseCellGraphicButton(int X, int Y) { return PointerController().ReleaseCellGraphicButton(X, Y); }
bool TQuillStringGrid::HintShowSizing() const noexcept { return FPointerCtl && FPointerCtl->HintShowSizing(); }
void TQuillStringGrid::SetHintShowSizing(bool Value) noexcept { PointerController().SetHintShowSizing(Value); }
THintWindow* TQuillStringGrid::SizingHintWindow() const noexcept { return FPointerCtl ? FPointerCtl->SizingHintWindow() : nullptr; }
int TQuillStringGrid::SortTime() const noexcept { return FPointerCtl ? FPointerCtl->SortTime() : 0; }

bool TQuillStringGrid::GridDropTargetRegistered() const { return FPointerCtl && FPointerCtl->DropTargetRegistered(); }
void TQuillStringGrid::RegisterGridDropTarget() { PointerController().RegisterDropTarget(); }
void TQuillStringGrid::RevokeGridDropTarget() { PointerController().RevokeDropTarget(); }

void TQuillStringGrid::OleColumnDragStart(int ACol, int AIndex, TCustomListBox* AList)
{
    PointerController().ListColumnDragStart(ACol, AIndex, AList);
}

void TQuillStringGrid::GetCellHintInfo(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)
{
    (void)CanShow;
    // CanShow is left as the caller set it; changes to the hint come back through HintStr and
    // HintInfo only. The controller must exist by now, since FPointerCtl is used without a test.
    FPointerCtl->GetCellHintInfo(HintStr, HintInfo);
}

// From here to PanMessage, getters and setters alike go straight to FPointerCtl. They neither make
// the controller nor fall back to a default, so they may be called only once it exists.
bool TQuillStringGrid::HintShowCells() const noexcept { return FPointerCtl->HintShowCells(); }
void TQuillStringGrid::SetHintShowCells(bool Value) noexcept { FPointerCtl->SetHintShowCells(Value); }
bool TQuillStringGrid::HintShowLargeText() const noexcept { return FPointerCtl->HintShowLargeText(); }
void TQuillStringGrid::SetHintShowLargeText(bool Value) noexcept { FPointerCtl->SetHintShowLargeText(Value); }
bool TQuillStringGrid::HTMLHint() const noexcept { return FPointerCtl->HTMLHint(); }
void TQuillStringGrid::SetHTMLHint(bool Value) noexcept { FPointerCtl->SetHTMLHint(Value); }
bool TQuillStringGrid::AnchorHint() const noexcept { return FPointerCtl->AnchorHint(); }
void TQuillStringGrid::SetAnchorHint(bool Value) noexcept { FPointerCtl->SetAnchorHint(Value); }
bool TQuillStringGrid::UseInternalHintClass() const noexcept { return FPointerCtl->UseInternalHintClass(); }
void TQuillStringGrid::SetUseInternalHintClass(bool Value) noexcept { FPointerCtl->SetUseInternalHintClass(Value); }
bool TQuillStringGrid::EnableWheel() const noexcept { return FPointerCtl->EnableWheel(); }
void TQuillStringGrid::SetEnableWheel(bool Value) noexcept { FPointerCtl->SetEnableWheel(Value); }
bool TQuillStringGrid::IntelliZoom() const noexcept { return FPointerCtl->IntelliZoom(); }
void TQuillStringGrid::SetIntelliZoom(bool Value) noexcept { FPointerCtl->SetIntelliZoom(Value); }
TIntelliPan TQuillStringGrid::IntelliPan() const noexcept { return FPointerCtl->IntelliPan(); }
void TQuillStringGrid::SetIntelliPan(TIntelliPan Value) noexcept { FPointerCtl->SetIntelliPan(Value); }
bool TQuillStringGrid::Panning() const noexcept { return FPointerCtl->Panning(); }
bool TQuillStringGrid::PanMessage(TMessage& Message) { return FPointerCtl->PanMessage(Message); }

void TQuillStringGrid::HandleGetDlgCode(TMessage& Message)
{
    // The base answer comes first because the next line adds to its Result.
    TBaseGrid::HandleGetDlgCode(Message);
    // Adding the bit with OR keeps the keys the base grid already asked for. DLGC_WANTCHARS makes
    // a dialog pass typed characters on to the grid rather than handle them itself.
    Message.Result |= DLGC_WANTCHARS;
}

void TQuillStringGrid::DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax)
{
    if (OnScrollCell) OnScrollCell(this, ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
}

void TQuillStringGrid::DoDropDownHeaderButtonClick(TObject*, int ButtonIndex)
{
    // The button that was clicked is ignored as sender: the application sees the grid, with its
    // current column and row. The footer version below does the same.
    if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TQuillStringGrid::DoDropDownFooterButtonClick(TObject*, int ButtonIndex)
{
    if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}

void TQuillStringGrid::UpdateXYOffset(int X, int Y) noexcept { SetXYOffset({X, Y}); }

void TQuillStringGrid::InitOrigColSizes() { PointerController().InitOrigColSizes(); }

void TQuillStringGrid::ScreenToCell(TPoint pt, int& ACol, int& ARow)
{
    // This overload only unpacks the result of the other one, so both give the same cell. ACol and
    // ARow are both overwritten, whatever they held before.
    const TGridCoord cell = ScreenToCell(pt);
    ACol = cell.X;
    ARow = cell.Y;
}

void TQuillStringGrid::SelectRadioAt(int ACol, int ARow, int DY, int DX)
{
    // The vertical offset comes before the horizontal one here and in the controller's method, the
    // reverse of the usual X, Y order.
    PointerController().SelectRadioAt(ACol, ARow, DY, DX);
}

// In a const method this picks the const PointerController(), which dereferences the pointer and
// makes nothing, so the controller must already be there. The setter uses the other one and can
// create it.
TPopupMenu* TQuillStringGrid::FixedDropDownMenu() const noexcept { return PointerController().FixedDropDownMenu(); }
void TQuillStringGrid::SetFixedDropDownMenu(TPopupMenu* Value) { PointerController().SetFixedDropDownMenu(Value); }
// The caller gets the controller's own list and not a copy, so edits to it act on the live list.
TIntList& TQuillStringGrid::MergedColumns() { return PointerController().MergedColumns(); }
void TQuillStringGrid::HandleMergedColumnsChange() { PointerController().MergedColumnsChanged(); }
void TQuillStringGrid::SplitMergedColumns() { PointerController().SplitMergedColumns(); }
void TQuillStringGrid::RemergeColumns() { PointerController().RemergeColumns(); }

// The button messages.
void TQuillStringGrid::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    // A left press goes to the double-click or the single-click handler. A left release fails this
    // test and the next one, and so ends in ButtonMessage together with the other buttons. For the
    // right button Double is not looked at: a double press is handled as a plain press.
    if (Button == mbLeft && Down) Double ? HandleLButtonDblClk(Message) : HandleLButtonDown(Message);
    else if (Button == mbRight) Down ? HandleRButtonDown(Message) : HandleRButtonUp(Message);
    else PointerController().ButtonMessage(Message, Button, Down, Double);
}

void TQuillStringGrid::HandleLButtonDown(TMessage& Message) { PointerController().LeftButtonDown(Message); }
void TQuillStringGrid::HandleRButtonDown(TMessage& Message) { PointerController().RightButtonDown(Message); }
void TQuillStringGrid::HandleRButtonUp(TMessage& Message) { PointerController().RightButtonUp(Message); }
void TQuillStringGrid::HandleLButtonDblClk(TMessage& Message) { PointerController().LeftDoubleClick(Message); }

// The mouse messages.
void TQuillStringGrid::HandleMouseLeave(TMessage& Message)
{
    // The base grid finishes its own leave handling before the controller is told that the pointer
    // is gone.
    TBaseGrid::HandleMouseLeave(Message);
    PointerController().PointerLeft();
}

bool TQuillStringGrid::IsOverSizingBorder(int X, int Y) { return PointerController().OverSizingBorder(X, Y); }

void TQuillStringGrid::HandleMouseMove(TShiftState Shift, int X, int Y) { PointerController().MouseMove(Shift, X, Y); }

void TQuillStringGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The controller decides when the base grid's own press handling runs, by calling
    // FrameworkMouseDown on the access object. Calling the base here too would handle one press
    // twice.
    PointerController().MouseDown(Button, Shift, X, Y);
}

void TQuillStringGrid::OpenCellLink(int ACol, int ARow, const std::string& Target)
{
    PointerController().OpenCellLink(ACol, ARow, Target);
}

void TQuillStringGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    PointerController().MouseUp(Button, Shift, X, Y);
}

// The pointer resting over the cells: the hint the application may change,
// the cell cursor, and which fixed cells light up under the pointer.
bool TQuillStringGrid::IsHoverFixedCell(int ACol, int ARow) const
{
    // The answer comes from the painter's settings and not from the pointer controller, so the
    // pointer and the painting go by the same rule. The painter must exist.
    return FPainter->Settings().HoversFixedCell(ACol, ARow, FixedCols(), FixedRows());
}

void TQuillStringGrid::HandleHintShow(TMessage& Message) { PointerController().HintShowMessage(Message); }

void TQuillStringGrid::DoGridHint(int ACol, int ARow, std::string& HintStr)
{
    // The controller also calls this method through its access object, so the hint text passes
    // through the grid before it returns to GridHint.
    PointerController().GridHint(ACol, ARow, HintStr);
}

void TQuillStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor)
{
    (void)X;
    (void)Y;
    // The column is converted to its real index before the application sees it, while the row goes
    // out as it is. Without a handler ACursor keeps the caller's cursor.
    if (OnGetCellCursor) OnGetCellCursor(this, RealColIndex(ACol), ARow, ACursor);
}

// Zoom and the wheel.
void TQuillStringGrid::Zoom(int X) { PointerController().Zoom(X); }
void TQuillStringGrid::WMMouseWheel(TMessage& Message) { PointerController().WheelMessage(Message); }

// Does nothing here; since Handled is left alone, the controller carries on with whatever it had
// set.
void TQuillStringGrid::MouseWheelScrolled(int Delta, bool& Handled)
{
    (void)Delta;
    (void)Handled;
}

// Towards the user (Down) a notch moves on; Ctrl zooms instead.
bool TQuillStringGrid::HandleWheelDown(TShiftState Shift, TPoint MousePos)
{
    // The step is +1 for down and -1 for up. The result tells the caller whether the controller
    // used the notch.
    return PointerController().WheelStep(Shift, MousePos, 1);
}

bool TQuillStringGrid::HandleWheelUp(TShiftState Shift, TPoint MousePos)
{
    return PointerController().WheelStep(Shift, MousePos, -1);
}

// The selection's frame and fill handle.
void TQuillStringGrid::SetSelectionRectangle(bool Value) { PointerController().SetSelectionRectangle(Value); }
void TQuillStringGrid::SetSelectionResizer(bool Value) { PointerController().SetSelectionResizer(Value); }
TRect TQuillStringGrid::FillHandleRect() { return PointerController().FillHandleRect(); }
bool TQuillStringGrid::OverFillHandle(int X, int Y) { return PointerController().OverFillHandle(X, Y); }
bool TQuillStringGrid::FillHandlePress(int X, int Y) { return PointerController().FillHandlePress(X, Y); }
bool TQuillStringGrid::FillHandleRelease() { return PointerController().FillHandleRelease(); }
// Marks is changed in place, so the caller's other marks are handed to the controller along with
// it.
void TQuillStringGrid::MarkFillHandle(grid::TPaintMarks& Marks) { PointerController().MarkFillHandle(Marks); }

// The dragged selection's picture.
TForm* TQuillStringGrid::SelectionToForm(TGridRect ARect) { return PointerController().SelectionToForm(ARect); }
