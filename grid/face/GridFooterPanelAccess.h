// The grid's answers to its footer strip's controller.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/interact/FooterPanel.h"
#include "grid/interact/FooterPanelOwner.h"

// Answers the footer controller from the grid it refers to, which must outlive it. A column's
// calculation type is kept in the properties of its cell in the last row, so reading and setting
// both go to RowCount() - 1.
class TQuillStringGrid::TFooterPanelAccess final : public grid::TFooterPanelOwner {
public:
    explicit TFooterPanelAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TFloatingFooter& FloatingFooter() override { return FGrid.FloatingFooter(); }
    TColumnCalcType FooterCalc(int ACol) override
    {
        const TCellProperties* props = FGrid.FindProps(ACol, FGrid.RowCount() - 1);
        // A cell without properties has no calculation.
        return props ? props->CalcType() : acNONE;
    }
    void SetFooterCalc(int ACol, TColumnCalcType Value) override
    {
        FGrid.GetCellProperties(ACol, FGrid.RowCount() - 1)->SetCalcType(Value);
        // Reported after the type is stored, so that handlers find the new one.
        FGrid.CellValueChanged(ACol, FGrid.RowCount() - 1);
    }
    void SetHideLastRow(bool Value) override { FGrid.FHideLastRow = Value; }
    void SetFixedFooters(int Value) override { FGrid.SetFixedFooters(Value); }
    void Invalidate() override { FGrid.Invalidate(); }
    TFooterPanel* MakePanel() override { return new TFooterPanel(&FGrid); }

private:
    TQuillStringGrid& FGrid;
};
