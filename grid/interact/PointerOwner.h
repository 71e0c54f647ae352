// What the pointer controller asks of its grid, grouped by role: hit testing,
// cell geometry and the view, the grid as a window, cell kinds, the settings
// it follows, selection and steering (the framework grid's own steps, which a
// derived grid's handling must not run again, among them), the grid's
// events and protected hooks, which a derived grid may override, and apart
// from them the hints and balloons it announces as it hovers. The roles
// the edit controller asks for too are declared once, in SharedGridRoles.h,
// and answered once on the grid's side. What a plain control, the cell
// editor or the cells' graphic objects answer is asked of them directly.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/Types.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/grids/GridTypes.h"
#include "grid/GridScrollTypes.h"
#include "grid/interact/HeaderDragButton.h"
#include "grid/interact/PointerEditing.h"
#include "grid/util/GridEnums.h"
#include "grid/interact/SharedGridRoles.h"

struct THTMLRenderResult;
class TCellGraphic;
class TBrush;
class TColumnSize;
class TCustomForm;
class TFloatingFooter;
class TFont;
class TQuillHintInfo;
class TControlLook;
class TDragDropSettings;
class TGrouping;
class TMouseActions;
class TPopupMenu;
class TNavigation;
class TSortIndexList;
class TSortSettings;
class TStream;
class TQuillGridUndoRedo;
class TSyncGrid;
class TBalloonSettings;

namespace grid {

struct TPaintMarks;
class TCellGraphicObjects;
class TGridModel;
class TPointerController;

// What lies under a client point.
class TPointerHitTests {
public:
    // Where drawing places a cell's button (display column).
    virtual TRect CellButtonRect(int ACol, int ARow) = 0;
    // The sizing state at (X, Y) as the grid works it out, a derived grid's own included.
    virtual void SizingStateAt(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) = 0;

protected:
    ~TPointerHitTests() = default;
};

// The sizes the pointer changes where the grid adds to the base grid's own
// (a column's width and a row's height are set on the base grid, which also
// answers how far the view scrolls; where cells lie is the grid's
// TCellLayout).
class TPointerGeometry {
public:
    virtual void SetDefaultRowHeight(int Value) = 0;
    // Every cell's column and row sized to its content, with padding.
    virtual void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) = 0;
    // The height the rows keep above the shown search footer's panel (the
    // horizontal scroll bar taken off while not every column shows); -1
    // while no search footer shows.
    virtual int HeightAboveSearchFooter() = 0;

protected:
    ~TPointerGeometry() = default;
};

// What the grid's window does beyond a plain control's: the focus held
// back and the hovered row marked (its scroll bars and the repaints of whole
// rows and columns are the base grid's own; the held cell button is the cell
// editor's, which the grid adds to a paint's marks).
class TPointerWindow {
public:
    // Work that steals the focus from a cell editor is bracketed by these.
    virtual void DoStartBlockFocus() = 0;
    virtual void DoEndBlockFocus() = 0;
    // The row under the pointer painted in the hover colours; none.
    virtual void TrackHoverRow(int ARow) = 0;
    virtual void ClearHoverRow() = 0;

protected:
    ~TPointerWindow() = default;
};

// What a cell holds (real column unless said; node rows are read from the
// base grid, NodeRows.h).
class TPointerCellKinds {
public:
    virtual TCellType CellType(int ACol, int ARow) = 0;
    // Whether a header (real column) shows a drop-down button; whether a
    // column is left out of sorting is the layout's shape.
    virtual bool ShowsHeaderDropDown(int ACol) = 0;
    // The size a cell's text takes.
    virtual TSize CellTextSize(int ACol, int ARow) = 0;
    // The state of a cell's check box a press works.
    virtual bool CheckBoxState(int ACol, int ARow, bool& State) = 0;

    // Fixed cells and the cell controls a press works (display column for IsFixed).
    virtual bool RadioIndex(int ACol, int ARow, int& Index) = 0;
    virtual bool HasSpinEdit(int ACol, int ARow) = 0;
    // Whether the cell shows a combo button (DoHasComboBox).
    virtual bool HasComboBox(int ACol, int ARow) = 0;
    virtual bool ExpandState(int ACol, int ARow) = 0;

protected:
    ~TPointerCellKinds() = default;
};

// The framework grid's own steps and the editor under way, as a press, a
// move or a release works them.
class TPointerFrameworkSteps {
public:
    // The framework grid's own handling of a press (selecting from the cell
    // under (X, Y)), a move and a release.
    virtual void FrameworkMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void FrameworkMouseMove(TShiftState Shift, int X, int Y) = 0;
    virtual void FrameworkMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    // The framework grid's own handling of a button message, of the wheel
    // message and of a change of the grid's bounds.
    virtual void FrameworkMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) = 0;
    virtual void FrameworkMouseWheel(TMessage& Message) = 0;
    virtual void FrameworkBoundsChanged() = 0;
    // The cell editor, made on first use: the pointer works it directly
    // (closes it, releases its held cell button).
    virtual TPointerEditing& Editor() = 0;
    // In the editor's cell-selector mode a press names its cell to the
    // editor (the grid's EditCellClick): true when it took the press.
    virtual bool EditCellClick(int ACol, int ARow) = 0;
    // The framework grid's own step of a wheel notch (Direction 1 down, -1 up).
    virtual bool FrameworkWheel(TShiftState Shift, TPoint MousePos, int Direction) = 0;

protected:
    ~TPointerFrameworkSteps() = default;
};

// What the pointer changes in the grid: sizes, sorting, the clipboard,
// merged columns, cell controls' values, nodes, moved columns and rows,
// cells dragged out and dropped in.
class TPointerGridChanges {
public:
    // A column as wide as its widest text.
    virtual void AutoSizeCol(int ACol) = 0;
    // Sorts the rows by the sort settings: by node groups or not, by the
    // sort indexes or by one column; the unsort puts them back as they were.
    virtual void SortRows(bool Grouped, bool ByIndexes) = 0;
    virtual void UnsortRows() = 0;
    virtual void SplitColumnCells(int ACol) = 0;
    virtual void MergeColumnCells(int ACol, bool MainMerge) = 0;

    // a radio button toggled, a cell button shown pushed (display column),
    // a cell's text and a radio group's chosen item.
    virtual bool ToggleRadio(int ACol, int ARow) = 0;
    virtual bool ToggleCheck(int ACol, int ARow) = 0;
    virtual void PushButton(int ACol, int ARow, bool Push) = 0;
    virtual void SetRadioIdx(int ACol, int ARow, int Index) = 0;
    // The grid's hooks for a clicked cell button and a cell's colours.
    virtual void SetFloats(int ACol, int ARow, double Value) = 0;
    virtual bool ToggleExpand(int ACol, int ARow) = 0;
    // Nodes opened and closed (real row), every node at once.
    virtual void ExpandAll() = 0;
    virtual void ContractAll() = 0;
    virtual void SetRow(int Value) = 0;
    virtual void MoveColumn(int FromIndex, int ToIndex) = 0;
    virtual void MoveRow(int FromIndex, int ToIndex) = 0;
    // Rows and columns a drop adds, and the cells a moved selection leaves.
    virtual void SetRowCount(int Value) = 0;
    virtual void InsertCols(int ACol, int ACount) = 0;
    virtual void RemoveSelectedRows() = 0;
    virtual void ClearSelection() = 0;
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) = 0;
    // Empties a rectangle's cell texts as one edit.
    virtual void ClearCellTexts(const TGridRect& R) = 0;
    // A column shown again (real column).
    virtual void UnHideColumn(int ACol) = 0;
    // The pointer controller of the partner grid SyncGrid names; null when none.
    virtual TPointerController* Partner() = 0;
    // The cells' form controls placed again (their list built anew).
    virtual void CellControlsUpdate(bool Rebuild) = 0;

protected:
    ~TPointerGridChanges() = default;
};

// The grid's events of presses and clicks (on cells, headers, links and cell
// controls), each raised where the grid has a handler, and its hooks (the
// selection, the cursor, the wheel, a column's width, a cell's colour), as a
// derived grid overrides them.
class TPointerEvents {
public:
    // The grid's click, as a derived grid overrides it.
    virtual void Click() = 0;
    // A cell's scroll bar moved (real column).
    virtual void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax) = 0;
    // The grid's hooks, as a derived grid overrides them.
    virtual void AdjustMouseSelection(TGridRect& ARect) = 0;
    virtual void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom) = 0;
    virtual void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) = 0;
    // A wheel notch worked; Handled false asks for the framework's own step too.
    virtual void MouseWheelScrolled(int Delta, bool& Handled) = 0;
    virtual void DoUpdateColumnSize(int ACol, int& AWidth) = 0;
    virtual void DoGetCellColor(int ACol, int ARow, TBrush* ABrush, TFont* AFont) = 0;

    virtual bool DoRatingChange(int ACol, int ARow, double& NewRate) = 0;
    virtual void DoExpandClick(int ACol, int ARow, bool Expanded) = 0;
    virtual void RaiseClickCell(int ARow, int ACol) = 0;
    virtual void RaiseFixedCellClick(int ACol, int ARow) = 0;
    virtual void RaiseCheckBoxClick(int ACol, int ARow, bool State) = 0;
    virtual void RaiseRightClickCell(int ARow, int ACol) = 0;
    virtual void RaiseDblClickCell(int ARow, int ACol) = 0;
    // A lit header's drop-down button: whether the grid has a handler, and
    // the handler, which may change the menu and keep the header lit.
    virtual bool HandlesFixedDropDownClick() = 0;
    virtual void RaiseFixedDropDownClick(int ACol, int ARow, TPopupMenu*& Menu, bool& KeepHighlighted) = 0;
    virtual void RaiseAnchorClick(int ARow, int ACol, const std::string& Anchor, bool& AutoHandle) = 0;

    virtual void RaiseCanClickCell(int ARow, int ACol, bool& Allow) = 0;
    virtual void RaiseMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void RaiseCheckBoxMouseUp(int ACol, int ARow, bool State) = 0;
    virtual void RaiseRadioMouseUp(int ACol, int ARow, int Index) = 0;

protected:
    ~TPointerEvents() = default;
};

// What the pointer announces as it hovers: a cell's hint and the
// grid's hint events, a link entered, left or titled, the scroll bar's hint
// and a cell's balloon; each event raised where the grid has a handler.
class TPointerHintEvents {
public:
    // The hint of a cell, as the grid's hook (and a derived grid's) changes it.
    virtual void DoGridHint(int ACol, int ARow, std::string& HintStr) = 0;
    virtual void RaiseGridHint(int ARow, int ACol, std::string& HintStr) = 0;
    virtual void RaiseGridWideHint(int ARow, int ACol, std::string& HintStr) = 0;
    virtual void RaiseOfficeHint(int ACol, int ARow) = 0;
    virtual void RaiseAnchorEnter(int ARow, int ACol, const std::string& Anchor) = 0;
    virtual void RaiseAnchorExit(int ARow, int ACol, const std::string& Anchor) = 0;
    virtual void RaiseAnchorHint(int ARow, int ACol, std::string& Anchor) = 0;
    virtual void RaiseScrollHint(int ARow, std::string& HintStr) = 0;
    virtual void RaiseCellBalloon(int ACol, int ARow, std::string& Title, std::string& Text, int& Icon) = 0;

protected:
    ~TPointerHintEvents() = default;
};

// The events of what the pointer changes: sizing, sorting, the selection
// dragged, nodes opened and closed, columns and rows moved, drags out of the
// grid and into it.
class TPointerGestureEvents {
public:
    virtual void RaiseColumnSize(int ACol, bool& Allow) = 0;
    virtual void RaiseEndColumnSize(int ACol) = 0;
    virtual void RaiseRowSize(int ARow, bool& Allow) = 0;
    virtual void RaiseEndRowSize(int ARow) = 0;
    virtual void RaiseColumnSizing(int ACol, int ColumnSize) = 0;
    virtual void RaiseRowSizing(int ARow, int RowSize) = 0;
    virtual void RaiseCanSort(int ACol, bool& DoSort) = 0;
    virtual void RaiseClickSort(int ACol) = 0;
    virtual void RaiseSelectionChanged(const TGridRect& Selection) = 0;
    virtual void RaiseSelectionResize(const TGridRect& Before, const TGridRect& After) = 0;
    virtual void RaiseSelectionResized(const TGridRect& Before, const TGridRect& After) = 0;
    virtual void RaiseBeforeExpandNode(int ARow, int ARowReal, bool& Allow) = 0;
    virtual void RaiseExpandNode(int ARow, int ARowReal) = 0;
    virtual void RaiseBeforeContractNode(int ARow, int ARowReal, bool& Allow) = 0;
    virtual void RaiseContractNode(int ARow, int ARowReal) = 0;
    virtual void RaiseColumnMove(int ACol, bool& Allow) = 0;
    virtual void RaiseRowMove(int ARow, bool& Allow) = 0;
    virtual void RaiseColumnMoving(int ACol, bool& Allow) = 0;
    virtual void RaiseRowMoving(int ARow, bool& Allow) = 0;
    virtual void RaiseDragScroll(int TopRow, int LeftCol, TDragScrollDirection& Direction, bool& CanScroll) = 0;
    // A drag out of the grid (the data the pressed cell's text) and into it.
    virtual void RaiseOleDrag(int ARow, int ACol, bool& Allow) = 0;
    virtual void RaiseOleDragStart(int ARow, int ACol) = 0;
    virtual void RaiseOleDragStop(int Effect) = 0;
    virtual void RaiseOleDragOver(int ARow, int ACol, bool& Allow) = 0;
    virtual void RaiseOleDrop(int ARow, int ACol, const std::string& Data, bool& Allow) = 0;
    virtual void RaiseOleDropURL(int ARow, int ACol, const std::string& URL, bool& Allow) = 0;
    virtual void RaiseOleDropFile(int ARow, int ACol, const std::string& FileName, bool& Allow) = 0;
    virtual void RaiseOleDropCol(int ARow, int PCol, int DropCol) = 0;
    // OnOleDropped with the grid's selection.
    virtual void RaiseOleDropped() = 0;

protected:
    ~TPointerGestureEvents() = default;
};

// The roles the pointer controller is handed, each a reference to the
// object that answers it; a test hands its own fake for the roles its case
// reaches. PointerRolesOf takes each role from the first of the objects
// that answers it. Beside them and the shared objects, two objects of the
// grid used as they are: the grid as a plain control (the owner of the pointer's hints and windows,
// its font, canvas, size, cursor, capture and focus), the graphic objects
// its cells hold (notes, balloons, in-cell scroll bars) and its model (the
// nodes, the cells and rows picked one by one).
struct TPointerRoles : TSharedGridRoles {
    TCustomControl& Control;
    TGridModel& Model;
    TPointerHitTests& Hits;
    TPointerGeometry& Geometry;
    TPointerWindow& Window;
    TPointerCellKinds& Kinds;
    TPointerFrameworkSteps& Framework;
    TPointerGridChanges& Changes;
    TPointerEvents& Events;
    TPointerHintEvents& HintEvents;
    TPointerGestureEvents& Gestures;
    THeaderPictureOwner& HeaderPicture;
};

template <class... TObjects>
TPointerRoles PointerRolesOf(const TCellLayout& Layout, TBaseGrid& Grid, TCellGraphicObjects& Graphics,
                             TGridModel& Model, TObjects&... Objects)
{
    return {SharedGridRolesOf(Layout, Grid, Graphics, Objects...),
            Grid,
            Model,
            RoleFrom<TPointerHitTests>(Objects...),
            RoleFrom<TPointerGeometry>(Objects...),
            RoleFrom<TPointerWindow>(Objects...),
            RoleFrom<TPointerCellKinds>(Objects...),
            RoleFrom<TPointerFrameworkSteps>(Objects...),
            RoleFrom<TPointerGridChanges>(Objects...),
            RoleFrom<TPointerEvents>(Objects...),
            RoleFrom<TPointerHintEvents>(Objects...),
            RoleFrom<TPointerGestureEvents>(Objects...),
            RoleFrom<THeaderPictureOwner>(Objects...)};
}

} // namespace grid
