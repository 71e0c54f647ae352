// The string grid's pointer controller: presses on what cells hold (node
// glyphs, radio groups, ratings, expand buttons, cell buttons), the click
// events of cells and check boxes, presses and drags on the headers that
// select whole rows and columns, fixed cells lit and pressed, borders sized,
// the cursor, columns and rows dragged by their headers with the feedback of
// EnhRowColMove, the selection's fill handle, drags out of the grid, hover
// and balloon tips, and what the grid timer drives (focus that follows the
// pointer, blinking text).
#pragma once

#include <cassert>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/grids/GridTypes.h"
#include "platform/ui/grids/GridViewState.h"
#include "grid/util/GridEnums.h"
#include "grid/interact/DragOutState.h"
#include "grid/interact/GridSettingsObjects.h"
#include "grid/interact/HeaderPressState.h"
#include "grid/interact/HoverState.h"
#include "grid/interact/OleDropState.h"
#include "grid/interact/PointerEvents.h"
#include "grid/interact/PointerOwner.h"
#include "grid/interact/PointerState.h"
#include "grid/interact/ZoomedSizes.h"
#include "grid/model/SelectionSets.h"
#include "grid/paint/kinds/CellKind.h"

class THeaderDragButton;
class TArrowWindow;
class TForm;
class TScrollBar;
class THintWindow;
class THTMLHintWindow;
class TCustomListBox;
class TIntList;
class TPopupMenu;
struct THintInfo;

namespace grid {

struct TPaintMarks;
class TGridBalloon;
class TGridScroller;

class TPointerController {
public:
    // The view is the grid's, read as data; the owner answers the rest.
    TPointerController(const TPointerRoles& AOwner, const TGridViewState& AView);
    ~TPointerController();
    TPointerController(const TPointerController&) = delete;
    TPointerController& operator=(const TPointerController&) = delete;

    // Where the grid's view stands, for the pointer's helpers.
    const TGridViewState& ViewState() const noexcept { return View; }
    // The grid's settings objects, read directly. The grid makes its pointer
    // controller before them and hands them over once they are there.
    void AdoptSettingsObjects(const TGridSettingsObjects& Objects) { FPrefs.emplace(Objects); }
    const TGridSettingsObjects& Prefs() const noexcept
    {
        assert(FPrefs);
        return *FPrefs;
    }
    // The selection as the model's questions about picked cells take it.
    TSelectionState SelectionState() const;

    // Settings kept here.
    bool EnhRowColMove = false;
    bool Hovering = false;
    bool EnableBlink = false;
    // The blink phase cell painting reads.
    bool GridBlink = false;
    int TimerTicks = 0;

    // --- The pointer's messages on the grid: a press, a move, a release.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The button messages that come before those: a left press, a right
    // press, a right release, a left double click.
    void LeftButtonDown(TMessage& Message);
    void RightButtonDown(TMessage& Message);
    void RightButtonUp(TMessage& Message);
    void LeftDoubleClick(TMessage& Message);
    // A button message the grid's own four handlers do not answer: to the
    // framework grid, a left release then ending a cell button's press.
    void ButtonMessage(TMessage& Message, TMouseButton Button, bool Down, bool Double);
    // The wheel message: the parent, and its parents in turn, may take it first.
    void WheelMessage(TMessage& Message);
    // The grid's bounds changed: synchronised columns keep their share of
    // the width, the scroll bars and the cells' controls follow.
    void BoundsChanged();

    // --- Presses and releases.
    // OnCanClickCell for a left press at (X, Y); false: the press is ignored.
    bool CanClick(int X, int Y);
    // The presses worked before the grid selects anything: a node glyph, the
    // header node, a radio group, the node column, a rating, an expand
    // button. True when the press was taken.
    bool PressBeforeSelecting(TShiftState Shift, int X, int Y);
    // OnClickCell for a press on Cell, unless it lies on a column border of a header row.
    void ClickCell(TGridCoord Cell, int X);
    // At a release on a check box or radio group cell: their mouse-up events.
    void ReleaseOnControlCell(TGridCoord Cell);
    // Releases a held expand button: toggles it when released on it, and
    // then answers True.
    bool ReleaseExpandButton(int X, int Y);
    // Whether a press lies on a cell's check box or radio button (real column),
    // or on the glyph of the node at display row ARow (ControlHitTests.cpp).
    bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
    bool IsNodeButtonHit(int ARow, int X);
    // What a press at At works on the graphic of a cell (real column) whose
    // rectangle is Cell, as the graphic's kind answers; and on the graphic of
    // the cell (display column) whose area holds Cell.
    TKindHit GraphicHit(int ACol, int ARow, const TRect& Cell, TPoint At);
    TKindHit GraphicHitAt(TGridCoord Cell, TPoint At);
    // While a left press selects cells, the grid's click waits for the
    // release: HoldClick answers True then and keeps it; ReleaseClick
    // fires a kept click.
    void BeginPress() noexcept { FPressing = true; }
    bool HoldClick() noexcept;
    void ReleaseClick();
    // The shift state a press reports: one of Ctrl, Shift and Alt, the last down.
    static TShiftState PressShift();
    // Records a left press at (X, Y): where it fell, the cell whose border it
    // may size, and the half of an always-visible spin button it hit.
    void RecordPress(int X, int Y);
    // Opens a link of a cell (display column): OnAnchorClick first, then an
    // address of a cell inside the grid or a web or mail address.
    void OpenCellLink(int ACol, int ARow, const std::string& Target);
    // The cell under a screen point; (-1, -1) outside the cells.
    TGridCoord CellAtScreen(TPoint At);
    // Where the last left press fell, in client coordinates.
    int Clickposx = 0;
    int Clickposy = 0;
    // The cell a few pixels up and before the press (whose border a press
    // there sizes), its width and height then, and the press's distance
    // from its far edges; -1 when there is none.
    int Colclicked = -1;
    int Rowclicked = -1;
    int Colclickedsize = 0;
    int Rowclickedsize = 0;
    int Clickposdx = 0;
    int Clickposdy = 0;
    // The press fell on the upper (lower) half of an always-visible spin button:
    // the spin editor then opens with one step up (down).
    bool FSpinUpClick = false;
    bool FSpinDnClick = false;
    // A framework column (row) sizing ran since the press; a column width
    // changed in the gesture being released.
    bool ColSized = false;
    bool Rowsized = false;
    bool ColSizeFlg = false;

    // The left column at the last left press; KeepLeftColumn scrolls back to it.
    int PressLeftCol = -1;
    void KeepLeftColumn();

    // --- Columns and rows moved by their headers.
    // After the framework started moving a column (row) from a press at (X, Y).
    void MovePress(int X, int Y);
    // Every pointer move while a column (row) is moved.
    void MoveStep(int X, int Y);
    // The release of an enhanced drag: drops where the marks show. True
    // when the release ended such a drag (the gesture is then over).
    bool MoveDrop(int X, int Y);
    // The drag is cancelled: nothing moves.
    void CancelMove();
    // Whether an enhanced drag shows its feedback now.
    bool MoveFeedbackShown() const noexcept { return FFeedback; }
    // A column (row) moved by whatever means.
    void ColumnMoved(int FromIndex, int ToIndex);
    void RowMoved(int FromIndex, int ToIndex);
    // A column or row moved in the gesture now being released.
    bool ColMoveFlg = false;

    THeaderDragButton* MoveButton() const noexcept { return FMoveButton; }
    TForm* MoveForm() const noexcept { return FMoveForm.get(); }
    TArrowWindow* Arrow(TArrowDirection Direction) const noexcept;
    bool ArrowShown(TArrowDirection Direction) const noexcept;
    TColor ArrowColor = clLime;
    void ApplyArrowColor();

    // A header dragged out of the grid without DragDropSettings.ShowCells:
    // the header-like button follows the pointer as the drag's picture.
    void ShowHeaderDragImage(int ACol);

    // --- The scroll bar over a cell that has one.
    // Shows the bar over Cell when its page is smaller than its range; hides it elsewhere.
    void TrackCellScrollBar(TGridCoord Cell);
    TScrollBar* CellScrollBar() const noexcept { return FScrollBar; }
    // The bar stands on the cell under the pointer; once the view or the
    // sizes change it would stand over another cell, so it goes until the
    // pointer moves again.
    void HideCellScrollBar();

    // --- The grid timer.
    void TimerTick();
    // Starts the grid timer when hover or blink need it.
    void KeepGridTimer();
    // Column widths recorded as the originals, and the grid width they belong to.
    std::vector<int> OrigColSizes;
    int OldSize = 0;
    // Records the widths now and the grid's width as the originals.
    void InitOrigColSizes();
    // With ColumnSize.SynchWithGrid the columns keep their share of the
    // grid's width: the recorded widths scaled by the width now.
    void SynchColumnsWithWidth();
    // Whether the grid timer must keep running for this controller.
    bool WantsTimer() const noexcept { return Hovering || EnableBlink; }

    // --- The fill handle: a small square at the selection's far bottom
    // corner (its right, or its left right to left). Dragged, it grows the
    // selection, and the release fills the grown block from the cells it
    // started with. It works through the grid's public face only.
    bool SelectionRectangle() const noexcept { return FSelectionRectangle; }
    void SetSelectionRectangle(bool Value);
    bool SelectionResizer() const noexcept { return FSelectionResizer; }
    void SetSelectionResizer(bool Value);
    // The handle's square in client coordinates; empty while the selection's
    // corner is out of view or the grid shows no handle.
    TRect FillHandleRect() const;
    bool OverFillHandle(int X, int Y) const;
    // A press on the handle copies the selection and starts growing it from
    // its top-left corner. True when the press was the handle's.
    bool FillHandlePress(int X, int Y);
    // The release fills the grown selection with the copied block. True
    // when a handle drag ended.
    bool FillHandleRelease();
    // The frame and the handle one paint draws.
    void MarkFillHandle(TPaintMarks& Marks) const;
    // What one paint shows of the pointer: lit and pressed cells, the hover,
    // the held button, the zoom, the sizing line, panning, the fill handle.
    TPaintMarks PaintMarks();

    // --- Cells dragged out of the grid. A press on the selection (or a
    // header) may start a drag once the pointer moves far enough with the
    // button down.
    bool DragCandidatePress(TShiftState Shift, int X, int Y);
    // True while the press waits for the pointer to move, and when a drag ran.
    bool DragOutMove(TShiftState Shift, int X, int Y);
    // A press that never became a drag selects the released cell; True when
    // it picked a row or took it away, which ends the release.
    bool DragCandidateRelease(TShiftState Shift, int X, int Y);
    // Keeps the drag image just below and right of the pointer; drops it.
    void PlaceDragImage();
    void HideDragImage();
    // The drag image's picture for the host to carry, held just above and left of it.
    TDragPicture DragPicture();
    TForm* DragImage() const noexcept { return FDragOut.DragForm.get(); }
    // The drag image of a cell range: the cells as the grid shows them, in a
    // form that never takes the activation. The caller owns the form.
    TForm* SelectionToForm(TGridRect ARect);
    // Rows inserted at Row while cells are dragged out move the cells a move
    // would take out when they lie there or below. True when they moved.
    bool PushDragSourceDown(int Row, int Lines);
    // Cells dropped into this grid at Block; a move out of this grid then empties only
    // the source cells the drop did not fill.
    void NoteDropLanded(const TGridRect& Block);

    // --- Balloon tips over the cells the pointer rests on.
    void BalloonInit();
    void BalloonDone();
    // The pointer moved to a client point; it left the grid.
    void BalloonAt(TPoint At);
    void CloseBalloon();
    THintWindow* BalloonWindow() const noexcept;

    // --- What lights up under the pointer: the hover row, a cell's button,
    // the link under it; anchors entered and left are reported.
    void TrackHover(int X, int Y);
    // The pointer left the grid: nothing stays lit.
    void ClearHover();
    // A right press on an address opens the cell's editor on it (URLEdit).
    void EditURLCell(TGridCoord Cell);
    bool URLUnderlineOnHover() const noexcept { return FHover.URLUnderlineOnHover; }
    void SetURLUnderlineOnHover(bool Value);
    bool URLEdit() const noexcept { return FHover.URLEdit; }
    void SetURLEdit(bool Value) noexcept { FHover.URLEdit = Value; }
    TGridCoord HoverButton() const noexcept { return FHover.Button; }
    // Whether the pointer is on a link (the hand cursor shows).
    bool OverLink() const noexcept { return FHover.OverLink; }
    // The hint of an anchor shows with this title; a different title under the pointer takes it away.
    void AnchorHintShown(std::string Title) { FLastAnchorHint = std::move(Title); }
    void MarkHover(TPaintMarks& Marks) const;

    // --- Fixed cells lit under the pointer (HoverFixedCells, and always in
    // the list-view look), pressed like buttons with FixedAsButtons, and the
    // drop-down button of a lit header.
    TPoint HotFixedCell() const noexcept { return FHotFixedCell; }
    bool HotFixedCellPressed() const noexcept { return FHotFixedCellPressed; }
    void SetHotFixedCell(TPoint Cell, bool Pressed);
    // Lights the fixed cell under (X, Y), pressed or not; nothing elsewhere.
    void TrackHotFixedCell(int X, int Y, bool Pressed);
    // While suspended (a header's drop-down menu is open) the lit cell stays.
    void SuspendFixedHover(bool Value);
    void ResetFixedCellHighlight();
    bool FixedAsButtons() const noexcept { return FFixedAsButtons; }
    void SetFixedAsButtons(bool Value) noexcept { FFixedAsButtons = Value; }
    TGridCoord PushedFixedCell() const noexcept { return FPushedFixedCell; }
    void PressFixedButton(int X, int Y);
    // The release lets the pressed fixed cell out; over any cell it clicks it.
    void ReleaseFixedButton(int X, int Y);
    // A press on a lit header's drop-down button: it shows held down and
    // opens the header's menu. True when the press was taken.
    bool FixedDropDownPress(int X, int Y);
    // The menu a lit header's drop-down button opens; forgotten when it is freed.
    TPopupMenu* FixedDropDownMenu() const noexcept { return FFixedDropDownMenu; }
    void SetFixedDropDownMenu(TPopupMenu* Value);
    void FixedDropDownMenuFreed() noexcept { FFixedDropDownMenu = nullptr; }
    void MarkFixedCells(TPaintMarks& Marks) const;

    // --- A cell's radio buttons and buttons under a press.
    bool PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable);
    // A release on the held cell button clicks it; True then.
    bool ReleaseCellGraphicButton(int X, int Y);
    // A cell's button held down by the pointer; (-1, -1) when none.
    TGridCoord PressedCellButton() const noexcept { return FPressedCellButton; }
    // Picks the item of a radio group cell (real column) under a point
    // given from the cell's top-left corner.
    void SelectRadioAt(int ACol, int ARow, int DY, int DX);

    // --- Presses on the headers: the corner selects the grid, a row header
    // its row, a column header its column; a drag from a header selects every
    // row (column) it passes.
    void HeaderSelectPress(TShiftState Shift, int X, int Y);
    void HeaderSelectMove(int X, int Y);
    void HeaderSelectRelease();
    // The selection at a press; ReportSelectionChange tells the application
    // when it differs from the one it last heard of.
    void BeginSelectionReport();
    void ReportSelectionChange();
    // The selection reported (corners in order): the looks that frame it
    // as a whole draw it again, and OnSelectionChanged hears of it.
    void SelectionChanged(TGridRect Selection);
    // What a press at the point would select.
    TMouseSelectMode SelectModeAt(int X, int Y);
    TMouseSelectMode MouseSelectMode() const noexcept { return FMouseSelectMode; }

    // --- The cursor: the selection a press would make, the sizing arrows over
    // a border, the hand over a link, then the cell's own.
    void HandleSetCursor(int X, int Y);
    void ShowGridCursor(TCursor Value);
    // The cursor changed: one the grid did not set was the application's,
    // and the pointer then selects cells.
    void CursorChanged();
    // The pointer left the grid.
    void PointerLeft();

    // --- Columns and rows sized with the mouse.
    // The framework's sizing state at (X, Y) (State, Index, SizingPos,
    // SizingOfs) with fixed borders grabbed (SizeFixedCol, SizeFixedRow);
    // OnColumnSize and OnRowSize may refuse the border.
    void AdjustSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs);
    // Grabbing a border, or pressing a fixed cell (a heading sorts, opens its
    // filter list, picks whole lines), commits the edit under way as a press
    // on another cell does; false when its value was refused (the editor
    // stays and the press does nothing more).
    bool CommitBeforeSizingOrFixedPress(int X, int Y);
    // A press that started sizing: the column (row), where its border was
    // grabbed, and its size then.
    void BeginSizing(int X, int Y);
    // The size hint (HintShowSizing) and OnColumnSizing (OnRowSizing) while the border is dragged.
    void SizingMove(int X, int Y);
    void EndSizingHint();
    // OnEndColumnSize and OnUpdateColumnSize (OnEndRowSize) at a drop that changed the size.
    void EndUserSizing(bool Column);
    // Whether a press at (X, Y) would size a column or a row.
    bool OverSizingBorder(int X, int Y);
    // Whether a release in row 0 lies on a column border rather than on the header.
    bool OnHeaderSideBorder(TGridCoord Cell, int X);
    bool HintShowSizing() const noexcept { return FHintShowSizing; }
    void SetHintShowSizing(bool Value) noexcept { FHintShowSizing = Value; }
    THintWindow* SizingHintWindow() const noexcept;
    void MarkSizing(TPaintMarks& Marks) const;
    // Milliseconds the last sort by a header click took.
    int SortTime() const noexcept { return FHeaderPress.SortTime; }
    void SetSortTime(int Ms) noexcept { FHeaderPress.SortTime = Ms; }

    // --- Columns merged by equal neighbouring texts (MergedColumns): every
    // change of the list merges them afresh, and a header sort splits them
    // before the rows move and merges them again after.
    TIntList& MergedColumns();
    void MergedColumnsChanged();
    void SplitMergedColumns();
    void RemergeColumns();

    // --- Drops from other windows (DragDropSettings.OleDropTarget): the
    // target registered for the grid's window, the arrows at the drop
    // position, and a column dragged out of a list box of hidden columns.
    void RegisterDropTarget();
    void RevokeDropTarget();
    // A registered drop target takes the accept switches of the drag-and-drop settings.
    void TakeDropAccepts();
    bool DropTargetRegistered() const noexcept { return FOleDrop.Target != nullptr; }
    void ShowDropMarks(TGridCoord Cell, bool ColumnDrag, bool Append);
    void HideDropArrows(bool Left, bool Down, bool Up);
    void ListColumnDragStart(int ACol, int AIndex, TCustomListBox* AList);
    bool ListColumnDragged() const noexcept { return FOleDrop.DragCol >= 0; }
    // The column dragged from the list box, shown again at display column Target.
    void DropListColumn(int Target);

    // --- The wheel: rows moved or scrolled by a notch (EnableWheel),
    // Ctrl+wheel zoom (IntelliZoom), and panning while the wheel button is
    // held (IntelliPan): the view or the current cell moves towards the pointer.
    bool WheelStep(TShiftState Shift, TPoint MousePos, int Direction);
    // Wheel panning's messages: the wheel button starts it, its timer steps
    // it, and any button or key press ends it (the press then goes on as
    // usual). True when the message was used up.
    bool PanMessage(TMessage& Message);
    bool Panning() const noexcept { return FState.wheelpan; }
    void MarkPanning(TPaintMarks& Marks) const;
    bool EnableWheel() const noexcept { return FState.EnableWheel; }
    void SetEnableWheel(bool Value) noexcept { FState.EnableWheel = Value; }
    bool IntelliZoom() const noexcept { return FState.IntelliZoom; }
    void SetIntelliZoom(bool Value) noexcept { FState.IntelliZoom = Value; }
    // Grows (Steps > 0) or shrinks every column, row and cell font by Steps
    // pixels, within ten steps either way; back at no zoom every size is
    // the one the grid had before it was zoomed.
    void Zoom(int Steps);
    int ZoomFactor() const noexcept { return FZoomFactor; }
    TIntelliPan IntelliPan() const noexcept { return FState.IntelliPan; }
    void SetIntelliPan(TIntelliPan Value) noexcept { FState.IntelliPan = Value; }

    // --- The grid's scroll bars, and scrolling while a drag rests at an edge.
    TGridScroller& Scroller() noexcept { return *FScroller; }
    const TGridScroller& Scroller() const noexcept { return *FScroller; }

    // --- Cell hints.
    void GetCellHintInfo(std::string& HintStr, THintInfo& HintInfo);
    // The hint request for the point in the message's hint info.
    void HintShowMessage(TMessage& Message);
    // The events that may change a cell's hint (display column), the office
    // hint's notes set from it.
    void GridHint(int ACol, int ARow, std::string& HintStr);
    // A pointer on another cell than the last hint's takes that hint away
    // and waits to rest again.
    void TrackHintCell(int X, int Y);
    bool HintShowCells() const noexcept { return FState.HintShowCells; }
    void SetHintShowCells(bool Value) noexcept { FState.HintShowCells = Value; }
    bool HintShowLargeText() const noexcept { return FState.HintShowLargeText; }
    void SetHintShowLargeText(bool Value) noexcept { FState.HintShowLargeText = Value; }
    bool HTMLHint() const noexcept { return FState.HTMLHint; }
    void SetHTMLHint(bool Value) noexcept { FState.HTMLHint = Value; }
    bool AnchorHint() const noexcept { return FState.AnchorHint; }
    void SetAnchorHint(bool Value) noexcept { FState.AnchorHint = Value; }
    bool UseInternalHintClass() const noexcept { return FState.UseInternalHintClass; }
    void SetUseInternalHintClass(bool Value) noexcept { FState.UseInternalHintClass = Value; }

    // --- The partner grid (SyncGrid) follows this grid's view, current cell,
    // column and row moves and column widths, as far as SyncGrid asks.
    void SyncPartnerTopLeft();
    void SyncPartnerCell();
    void SyncPartnerMove(bool Column, int FromIndex, int ToIndex);
    void SyncPartnerColWidths();

    // --- A cell (display column) scrolled into view: the current cell moves
    // to a column or row out of view and the view centres on it, as far as
    // the counts let it scroll; a row the search footer would cover is
    // brought above it. Nothing for a cell outside the grid.
    void ScrollInView(int ColIndex, int RowIndex);

private:
    // While the search footer shows, the view moves down until the row
    // (display index) ends above its panel, or as far as it scrolls.
    void ScrollRowAboveSearchFooter(int RowIndex);
    // A header click sorts: OnCanSort may refuse; the edit under way is
    // committed first; the sort is timed, with the merged columns split
    // around it; OnClickSort follows.
    void SortByHeaderClick(int ACol, TShiftState Shift);
    void RunHeaderSort(int ACol, TShiftState Shift);
    void SortByColumnClick(int ACol);
    void SortByIndexClick(int ACol, TShiftState Shift);
    // Whether a header release belongs to a filter button or ends a double
    // click that fitted a column: it then sorts nothing.
    bool HeaderReleaseTaken(int X, int Y);
    // A double click on a normal cell opens its editor, goEditing or not.
    void OpenEditorByDoubleClick(TGridCoord Cell);
    // Makes the (base) cell current and opens its in-place editor.
    void ShowEditorAt(TPoint Base);
    // Editing begun by a left press (PressEditing.cpp). What the press
    // decided before the framework selected: whether it opens the cell's
    // editor at once (MouseActions.DirectEdit, or a combo whose button
    // always shows), whether it fell on the single selected cell, and
    // whether the grid is to be left selecting.
    struct TPressEdit {
        bool Editable = false;
        bool Direct = false;
        bool DblClickCombo = false;
        bool SameCell = false;
        bool Selecting = false;
    };
    // With RangeSelectAndEdit and goEditing, a press outside the selection
    // takes editing away, so that a drag from it selects.
    void RangeSelectPress(int X, int Y);
    // With RangeSelectAndEdit a press on the current cell starts editing
    // it, a Shift press elsewhere while editing selects instead. True when
    // the press was taken.
    bool RangeEditPress(TShiftState Shift, int X, int Y);
    TPressEdit PressEditBefore(TGridCoord Cell, int X, int Y);
    void PressEditAfter(TGridCoord Cell, int X, const TPressEdit& Edit);
    // Separate cells picked by clicks (MouseActions.DisjunctCellSelect).
    // A Ctrl press that picks or drops a cell of a selection of separate cells, and so edits none.
    bool PicksCell(TShiftState Shift);
    void DisjunctCellPress(TShiftState Shift, int X, int Y);
    void DisjunctCellRelease(TShiftState Shift, int X, int Y);
    // Separate rows and columns picked by clicks (MouseActions.DisjunctRowSelect,
    // DisjunctColSelect): a plain press starts over, Ctrl (or
    // DisjunctRowSelectNoCtrl) on a selected row or column takes it away at
    // the release, which takes the rows (columns) of the selection over.
    void DisjunctLinePress(TShiftState Shift, int X, int Y);
    void DisjunctLineRelease(int X, int Y);
    // A right press that selects its cell (SelectOnRightClick): Ctrl (or
    // DisjunctRowSelectNoCtrl) picks the row or takes it away; otherwise a
    // press on a picked row keeps the rows for the grid's popup menu, and
    // any other leaves the pressed row the only one picked.
    void DisjunctRightPress(TShiftState Shift, int ARow);
    // The release of a press on the selection that never dragged: among
    // picked rows a plain click starts over, and a Ctrl click (any click
    // with DisjunctRowSelectNoCtrl) picks the row or takes it away, True
    // then, with OnMouseUp as a Ctrl release.
    bool DisjunctClickRelease(TShiftState Shift, int X, int Y);
    // With Shift the rows run from the selection before the press to the
    // pressed cell.
    void DisjunctShiftRows(TShiftState Shift, TGridRect Before);
    // A release on an expanded node row with Grouping.AutoSelectGroup
    // selects the node's group.
    void SelectGroupAt(int X, int Y);
    // A press on the partly shown row or column at the view's edge, or on
    // the left column of a view scrolled sideways.
    bool IsEdgePress(TGridCoord Cell);
    void StartPanning(TPoint At);
    void EndPanning();
    void PanStep();
    void InvalidatePanIndicator();
    void HideArrows();
    TArrowWindow& MakeArrow(TArrowWindow*& Arrow, TArrowDirection Direction);
    void ShowArrow(TArrowWindow& Arrow, TPoint ScreenPos, bool Shown);
    void FollowPointer(int X, int Y);
    void MarkColumnDrop(TGridCoord Cell, bool& CanDrop);
    void MarkRowDrop(TGridCoord Cell, bool& CanDrop);
    void ScrollAtEdges(int X, int Y);
    void EndFeedback();
    void RepaintBlinkingCells();
    bool PressNodeGlyph(TGridCoord Cell, TShiftState Shift, int X, int Y);
    bool PressRating(TGridCoord Cell, int X, int Y);
    bool PressExpandButton(TGridCoord Cell, int X, int Y);
    // Shows the drag image of Cells (once per drag) beside the pointer.
    void ShowDragImage(TGridRect Cells);
    int DragColumn(int ACol);
    int DragSelectedCells(TGridCoord Pressed);
    void TrackHoverButton(TGridCoord Cell, int X, int Y);
    void TrackCellLinks(TGridCoord Cell, int X, int Y);
    void SetHoverLink(TGridCoord Cell, int Link);
    void LeaveAnchor(TGridCoord Cell);
    void FixedBorderAt(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs);
    // The cell the sizing hint sits on and the size the pointer gives the
    // column (row) being sized.
    TRect SizingReferenceRect();
    int SizingSizeAt(int X, int Y);
    void ShowSizingHint(int X, int Y);
    void ReportSizing(int X, int Y);
    // With AllColumnSize (AllRowSize) the other data columns (rows) follow
    // the sized one in proportion to its size before the drag.
    void ScaleOtherSizes(bool Column, int Index, int SizeAtPress);
    // The line that shows where a dragged border would drop.
    void MoveSizeLine(int Pos);

    const TPointerRoles Owner;
    const TGridViewState& View;
    std::optional<TGridSettingsObjects> FPrefs;
    // The cell the last press went down on, and the column widths when a
    // sizing began.
    TGridCoord FPressCell{-1, -1};
    // The release takes the pressed row or column out of the disjunct selection.
    bool FDeselectState = false;
    std::vector<int> FSizedWidths;
    // The column (row) being moved and where in its cell it was pressed.
    int Movecell = -1;
    int MoveOfsX = 0;
    int MoveOfsY = 0;
    TPoint FPressAt{};
    // The drop position of the last move step.
    int FMoveColInd = -1;
    int FMoveRowInd = -1;
    bool FCanDrop = false;
    bool FFeedback = false;
    THeaderDragButton* FMoveButton = nullptr;
    std::unique_ptr<TForm> FMoveForm;
    TArrowWindow* ArwU = nullptr;
    TArrowWindow* ArwD = nullptr;
    TArrowWindow* ArwL = nullptr;
    TArrowWindow* ArwR = nullptr;
    // The one scroll bar shown over a cell, and the cell (real column) it serves.
    TScrollBar* FScrollBar = nullptr;
    int FScrollCol = -1;
    int FScrollRow = -1;
    bool FPressing = false;
    bool FClickHeld = false;
    // The expand button held down; (-1, -1) when none.
    TGridCoord FPushedExpand{-1, -1};
    // The fill handle: shown, the selection framed, a handle drag running,
    // and the selection it started from.
    bool FSelectionResizer = false;
    bool FSelectionRectangle = false;
    bool FMouseResize = false;
    TGridRect FDropSelection{};
    TDragOutState FDragOut;
    std::unique_ptr<TGridBalloon> FBalloonTip;
    THoverState FHover;
    std::string FLastAnchorHint;
    // The lit fixed cell, whether it is pressed and whether its drop-down
    // part is the one held down; hover paused while a header's menu is open.
    TPoint FHotFixedCell{-1, -1};
    bool FHotFixedCellPressed = false;
    bool FDropDownDown = false;
    bool FNoMouseLeave = false;
    bool FFixedAsButtons = false;
    TGridCoord FPushedFixedCell{-1, -1};
    TGridCoord FPressedCellButton{-1, -1};
    THeaderPressState FHeaderPress;
    // Whole rows or columns dragged over from a press in a fixed cell; -1 when none.
    int FMouseSelectStart = -1;
    TMouseSelectMode FMouseSelectMode = msNormal;
    // The cursor the grid shows when nothing special is under the pointer,
    // and the one it last set itself (a different cursor found later was
    // set by the application and becomes the plain one).
    TCursor FOldCursor = crDefault;
    TCursor FShownCursor = crDefault;
    // A press on a column (row) border: the column (row) sized and the
    // press's distance from its far border.
    bool FSizing = false;
    bool FSizingColumn = true;
    int FSizingIndex = -1;
    int FSizingOfs = 0;
    bool FHintShowSizing = false;
    // The window of the sizing hint, owned by the grid as a component.
    THTMLHintWindow* FSizingHint = nullptr;
    TOleDropState FOleDrop;
    // Hint settings and the last hint's cell; the wheel and its panning.
    TPointerState FState;
    std::unique_ptr<TGridScroller> FScroller;
    std::unique_ptr<TIntList> FMergedColumns;
    TPopupMenu* FFixedDropDownMenu = nullptr;
    // The zoom steps taken; cells paint their fonts this many points larger.
    int FZoomFactor = 0;
    // The sizes without zoom, kept while zoomed.
    TZoomedSizes FZoomedCols, FZoomedRows, FZoomedDefaultRow;
    // After a Ctrl+wheel zoom step: the cells grown to their zoomed texts.
    void FitCellsToZoom();
};

} // namespace grid
