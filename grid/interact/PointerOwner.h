// What the pointer controller asks of its grid beyond the grid's public
// face: the steps of the framework grid underneath, which a derived grid's
// own handling must not run again, and the grid's protected hooks, which a
// derived grid may override.
#pragma once

#include <string>

#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/grids/GridTypes.h"

struct THTMLRenderResult;
class TCellGraphic;

namespace grid {

struct TPaintMarks;

class TPointerOwner {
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
    // A press that opens a fixed cell's editor by MouseActions.
    virtual void FixedCellPress(TMouseButton Button, int X, int Y) = 0;
    // The editor's side of a double click: the select-cell check let through
    // while it selects, and the column fit that holds the release back from
    // sorting.
    virtual void SetForceSel(bool Value) = 0;
    virtual void SetColumnFitByDoubleClick(bool Value) = 0;
    virtual bool ColumnFitByDoubleClick() = 0;
    // The cell the coming edit compares with (display column, row).
    virtual void SetEditCell(int ACol, int ARow) = 0;
    // The editor's side of a press: whether the grid took goEditing away on
    // a cell that may not be edited; a form control of an HTML cell worked
    // by the press (True then); a link in the cell (display column) opened.
    virtual bool EditDisable() = 0;
    virtual bool PressCellControl(int X, int Y) = 0;
    virtual void PressCellLink(int ACol, int ARow, int X, int Y) = 0;
    // A left release on a filter button opens its list; True when the
    // release lay on a filter button.
    virtual bool FilterButtonRelease(int X, int Y) = 0;
    // The release of a held BUTTON control in a cell.
    virtual void ReleaseCellButton() = 0;
    // The held BUTTON control a paint draws pressed.
    virtual void MarkHeldCellButton(TPaintMarks& Marks) = 0;
    // Whether the grid's rows form nodes (a header sort then keeps them together).
    virtual bool HasNodes() = 0;
    // The row under the pointer painted in the hover colours; none.
    virtual void TrackHoverRow(int ARow) = 0;
    virtual void ClearHoverRow() = 0;
    // Where a cell's expand button and its own button lie.
    virtual TRect ExpandButtonRect(int ACol, int ARow) = 0;
    virtual TRect CellButtonRect(int ACol, int ARow) = 0;
    // Where a cell lies, scrolled into view or not.
    virtual TRect CellRectAnywhere(int ACol, int ARow) = 0;
    // What of a cell's HTML lies at the client point (X, Y).
    virtual bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Hit) = 0;
    // The node graphic of a row; null when the row is no node.
    virtual TCellGraphic* NodeGraphic(int ARow) = 0;
    // The grid's click, as a derived grid overrides it.
    virtual void Click() = 0;
    // A cell's scroll bar moved (real column).
    virtual void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax) = 0;
    // The sizing state at (X, Y) as the grid works it out, a derived grid's own included.
    virtual void SizingStateAt(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) = 0;
    // The grid's hooks, as a derived grid overrides them.
    virtual void AdjustMouseSelection(TGridRect& ARect) = 0;
    virtual void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom) = 0;
    virtual void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) = 0;
    // The furthest top row and left column the view scrolls to.
    virtual TGridCoord MaxTopLeft() = 0;
    // The cells a disjunct selection picked one by one are let go.
    virtual void ClearDisjunctCells() = 0;
    // In the editor's cell-selector mode a press names its cell to the
    // editor (the grid's EditCellClick): true when it took the press.
    virtual bool EditCellClick(int ACol, int ARow) = 0;
    // The disjunct row (column) flags take the selection's rows (columns) over.
    virtual void UpdateRowSelectFromSelection(bool All) = 0;
    virtual void UpdateColSelectFromSelection(bool All) = 0;
    // Pastes tab-separated text with its top-left at (ACol, ARow), as the clipboard's.
    virtual int PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows) = 0;
    // Rows inserted at ARow (real AReal) in the disjunct row flags.
    virtual void InsertRowFlags(int ARow, int AReal, int ACount) = 0;
    // The hint of a cell, as the grid's hook (and a derived grid's) changes it.
    virtual void DoGridHint(int ACol, int ARow, std::string& HintStr) = 0;
    // A wheel notch worked; Handled false asks for the framework's own step too.
    virtual void MouseWheelScrolled(int Delta, bool& Handled) = 0;
    // The framework grid's own step of a wheel notch (Direction 1 down, -1 up).
    virtual bool FrameworkWheel(TShiftState Shift, TPoint MousePos, int Direction) = 0;
    // The grid's own step of the current row, with its report and the partner following.
    virtual void StepToRow(int Value) = 0;
    // The height the rows keep above the shown search footer's panel (the
    // horizontal scroll bar taken off while not every column shows); -1
    // while no search footer shows.
    virtual int HeightAboveSearchFooter() = 0;

protected:
    ~TPointerOwner() = default;
};

} // namespace grid
