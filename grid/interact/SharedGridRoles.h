// The roles of the grid that both its pointer and its edit controller ask
// for, each declared once: repaint requests, the rows, columns and cells
// picked one by one, what a cell holds, the steps both take and the cell
// events both raise. Each controller's owner is composed of these, of its own
// roles, of the grid's TCellLayout, which both read as data, and of the grid
// as its base grid and as a window, which both call directly; one adaptor on
// the grid's side answers the roles for both.
#pragma once

#include <string>
#include <type_traits>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/files/CellTransfer.h"
#include "platform/graphics/Types.h"
#include "platform/ui/grids/GridTypes.h"

struct THTMLRenderResult;
class TCustomForm;
class TWinControl;

namespace grid {

class TCellGraphicObjects;

// Repaints asked of the grid; held back between BeginUpdate and EndUpdate.
class TGridRepaints {
public:
    virtual void Invalidate() = 0;
    virtual void InvalidateCell(int ACol, int ARow) = 0;
    virtual void InvalidateGridRect(const TGridRect& R) = 0;
    virtual void RepaintCell(int ACol, int ARow) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

protected:
    ~TGridRepaints() = default;
};

// Whole rows, whole columns and single cells picked one by one besides the
// selection rectangle (rows by real or display index, as the grid keeps
// them), marked or cleared through the grid, which repaints them and
// announces a row's; whether one is picked is read off the model.
class TGridPickMarks {
public:
    virtual void SetRowSelect(int ARow, bool Value) = 0;
    virtual void ClearRowSelect() = 0;
    virtual void SetColSelect(int ACol, bool Value) = 0;
    virtual void ClearColSelect() = 0;
    virtual void SetSelectedCells(int ACol, int ARow, bool Value) = 0;
    // The row (column) marks take the selection's rows (columns) over.
    virtual void UpdateRowSelectFromSelection(bool All) = 0;
    virtual void UpdateColSelectFromSelection(bool All) = 0;

protected:
    ~TGridPickMarks() = default;
};

// What a cell holds that a press or a key works (real column unless said).
class TGridCellQueries {
public:
    // Neither read-only nor refused by the program; the grid's hook that
    // may take a cell's editing away (or give it).
    virtual bool IsEditable(int ACol, int ARow) = 0;
    virtual void GetCellEditable(int ACol, int ARow, bool& CanEdit) = 0;
    // What lies at the client point (X, Y) in the HTML cell (display column), as it is drawn.
    virtual bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Hit) = 0;
    // The grid's hook that may make a cell fixed (whether a cell is fixed
    // and whether the rows form nodes are asked of the base grid, where a
    // derived grid answers them).
    virtual void DoIsFixedCell(int ACol, int ARow, bool& IsFixed) = 0;

protected:
    ~TGridCellQueries() = default;
};

// The grid's own steps both controllers take.
class TGridSteps {
public:
    virtual void SetTopRow(int Value) = 0;
    virtual void SetCol(int Value) = 0;
    // The grid's own step of the current row, with its report and the partner following.
    virtual void StepToRow(int Value) = 0;
    // Node rows (real) open and close.
    virtual void ExpandNode(int ARow) = 0;
    virtual void ContractNode(int ARow) = 0;
    virtual void SetCells(int ACol, int ARow, const std::string& Value) = 0;
    virtual void SetColCount(int Value) = 0;
    virtual void RemoveRowRange(int ARow, int ACount) = 0;
    // The grid's hook for a clicked cell button.
    virtual void DoButtonClick(int ACol, int ARow) = 0;

protected:
    ~TGridSteps() = default;
};

// The cell events both controllers raise.
class TGridCellEvents {
public:
    virtual void RaiseSelectCell(int ACol, int ARow, bool& CanSelect) = 0;
    virtual void RaiseRadioClick(int ACol, int ARow, int Index) = 0;
    virtual void RaiseRadioButtonClick(int ACol, int ARow) = 0;

protected:
    ~TGridCellEvents() = default;
};

// The role TRole as the first of Objects that answers it; a controller's
// roles are taken from one object answering all, or from several.
template <class TRole, class TFirst, class... TRest>
TRole& RoleFrom(TFirst& First, TRest&... Rest)
{
    if constexpr (std::is_base_of_v<TRole, TFirst>) return First;
    else return RoleFrom<TRole>(Rest...);
}

// The shared roles as both controllers are handed them, each a reference to
// the object that answers it, after where the grid's cells lie and the
// grid's window: each controller's roles begin with these.
struct TSharedGridRoles {
    const TCellLayout& Layout;
    // The grid as its base grid, called as it is where the string grid adds
    // nothing to the platform grid's own: its options, scroll bars, state and
    // left column, column widths and row heights, cell texts as stored, its
    // undo list, the cell made current and the selection set.
    TBaseGrid& Base;
    // The grid as the window that takes the focus: its handle, parent form
    // and messages, and points mapped between the screen and its client area.
    TWinControl& Focus;
    // The graphic objects the cells hold (the grid answers each cell's, so
    // a derived grid's own graphics count), read directly.
    TCellGraphicObjects& Graphics;
    // The grid's files, through which cells go to and come from the
    // clipboard, cell streams and dropped files.
    files::TCellTransfer& Transfer;
    TGridRepaints& Repaints;
    TGridPickMarks& Marks;
    TGridCellQueries& Queries;
    TGridSteps& Steps;
    TGridCellEvents& CellEvents;
};

template <class... TObjects>
TSharedGridRoles SharedGridRolesOf(const TCellLayout& Layout, TBaseGrid& Grid, TCellGraphicObjects& Graphics,
                                   TObjects&... Objects)
{
    return {Layout,
            Grid,
            Grid,
            Graphics,
            RoleFrom<files::TCellTransfer>(Objects...),
            RoleFrom<TGridRepaints>(Objects...),
            RoleFrom<TGridPickMarks>(Objects...),
            RoleFrom<TGridCellQueries>(Objects...),
            RoleFrom<TGridSteps>(Objects...),
            RoleFrom<TGridCellEvents>(Objects...)};
}

} // namespace grid
