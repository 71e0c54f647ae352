// The grid's answers to its printer, each through the grid's own members so
// that a derived grid's virtuals still answer.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/print/PrintOwner.h"

class TQuillStringGrid::TPrintAccess final : public grid::print::TPrintOwner {
public:
    explicit TPrintAccess(TQuillStringGrid& Grid) noexcept : FGrid(Grid) {}

    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, TBrush& ABrush, TColor& AColorTo,
                             TColor& AMirrorColor, TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA,
                             TVAlignment& VA, bool& WW, TCellGradientDirection& GD) override
    {
        FGrid.GetVisualProperties(ACol, ARow, AState, true, false, false, ABrush, AColorTo, AMirrorColor,
                                  AMirrorColorTo, AFont, HA, VA, WW, GD);
    }
    TCellGraphic* CellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& TextVisible,
                                    TCellHAlign& HAlign, TCellVAlign& VAlign) override
    {
        return FGrid.GetCellGraphicLayout(ACol, ARow, Width, Height, TextVisible, HAlign, VAlign);
    }
    bool HasDataControl(int ACol, int ARow) override { return FGrid.HasDataControl(ACol, ARow); }
    void DrawRadioGroup(TCanvas& ACanvas, TRect R, double Scale, grid::TControlStyle Style, int ARow, int ACol,
                        const TStrings* Items, bool Horizontal, int Index, int Count) override
    {
        FGrid.DrawRadioGroup(ACanvas, R, false, Scale, Style, ARow, ACol, false, Items, false, Horizontal, Index,
                             Count);
    }

private:
    TQuillStringGrid& FGrid;
};
