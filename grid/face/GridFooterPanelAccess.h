// The grid's answers to its footer strip's controller.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/interact/FooterPanelOwner.h"

class TQuillStringGrid::TFooterPanelAccess final : public grid::TFooterPanelOwner {
public:
    explicit TFooterPanelAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TColumnCalcType FooterCalc(int ACol) override
    {
        const TCellProperties* props = FGrid.FindProps(ACol, FGrid.RowCount() - 1);
        return props ? props->CalcType() : acNONE;
    }
    void SetHideLastRow(bool Value) override { FGrid.FHideLastRow = Value; }

private:
    TQuillStringGrid& FGrid;
};
