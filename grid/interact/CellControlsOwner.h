// What the list of controls in cells asks of its grid: the cells' control
// slots, the grid as the controls' parent, and its hidden rows and columns
// (where a cell shows is the grid's TCellLayout).
#pragma once

#include "platform/graphics/Types.h"

class TCellProperties;
class TControl;
class TWinControl;

namespace grid {

class TCellControlsOwner {
public:
    virtual ~TCellControlsOwner() = default;
    // The cell's property object (real column, real row); null without one.
    virtual const TCellProperties* FindCellProps(int ACol, int ARealRow) = 0;
    // The control a cell (real column, display row) holds, and setting it.
    virtual TControl* CellControl(int ACol, int ARow) = 0;
    virtual void SetCellControl(int ACol, int ARow, TControl* Value) = 0;
    // The grid, as the controls' parent.
    virtual TWinControl& Control() = 0;

    // Every row, the hidden ones included.
    virtual int TotalRowCount() = 0;
    virtual bool IsHiddenColumn(int ACol) = 0;
    virtual bool IsHiddenRow(int ARealRow) = 0;
    // The display row of a real row.
    virtual int DisplRowIndex(int ARealRow) = 0;
};

} // namespace grid
