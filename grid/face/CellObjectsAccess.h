// The grid's answers to the graphic objects of its cells: its store of cell
// graphics, each through the grid's own members so that a derived grid's
// virtuals still answer.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/model/CellGraphicObjects.h"

class TQuillStringGrid::TCellObjectsAccess final : public grid::TCellGraphicObjectsOwner {
public:
    explicit TCellObjectsAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TCellGraphic* CellGraphic(int ACol, int ARow) override { return FGrid.GetCellGraphic(ACol, ARow); }
    TCellGraphic& NewCellGraphic(int ACol, int ARow) override { return *FGrid.CreateCellGraphic(ACol, ARow); }
    bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType Type) override
    {
        return FGrid.RemoveCellGraphicOfType(ACol, ARow, Type);
    }
    TPoint BaseCell(int ACol, int ARow) override { return FGrid.BaseCell(ACol, ARow); }
    void CellTextChanged(int ACol, int ARow) override { FGrid.CellTextChanged(ACol, ARow); }
    void CellImagesChanged(TObject* Sender, int ACol, int ARow) override
    {
        FGrid.HandleCellImagesChange(Sender, ACol, ARow);
    }
    bool HasImages() override { return FGrid.GridImages() != nullptr; }
    int RowHeight(int ARow) override { return FGrid.RowHeights(ARow); }
    int TextHeight(int ACol, int ARow) override { return FGrid.GetCellTextSize(ACol, ARow, true, true).cy; }

private:
    TQuillStringGrid& FGrid;
};
