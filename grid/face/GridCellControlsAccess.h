// The grid's answers to the list of controls in its cells.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/interact/CellControlsOwner.h"

#include <functional>
#include <utility>

namespace grid {

class TCellControlsAccess final : public TCellControlsOwner {
public:
    // CellProps reads a cell's property object (real column, real row), which
    // only the grid's model holds.
    using TCellPropsReader = std::function<const TCellProperties*(int ACol, int ARealRow)>;
    TCellControlsAccess(TQuillStringGrid& Grid, TCellPropsReader CellProps)
        : FGrid(Grid), FCellProps(std::move(CellProps))
    {
    }

    const TCellProperties* FindCellProps(int ACol, int ARealRow) override { return FCellProps(ACol, ARealRow); }
    TControl* CellControl(int ACol, int ARow) override { return FGrid.CellControls(ACol, ARow); }
    void SetCellControl(int ACol, int ARow, TControl* Value) override
    {
        FGrid.GetCellProperties(ACol, ARow)->SetControl(Value);
    }
    TWinControl& Control() override { return FGrid; }

    int TotalRowCount() override { return FGrid.TotalRowCount(); }
    bool IsHiddenColumn(int ACol) override { return FGrid.IsHiddenColumn(ACol); }
    bool IsHiddenRow(int ARealRow) override { return FGrid.IsHiddenRow(ARealRow); }
    int DisplRowIndex(int ARealRow) override { return FGrid.DisplRowIndex(ARealRow); }

private:
    TQuillStringGrid& FGrid;
    TCellPropsReader FCellProps;
};

} // namespace grid
