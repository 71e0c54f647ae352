// The grid's answers to its painter: its size and colours, its settings
// objects, its node rows and its texts, each through the grid's own members
// so that a derived grid's virtuals still answer.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/InterfacedCell.h"
#include "grid/paint/PaintOwner.h"

// Adapts a string grid to the owner interface its painter works with, so the painter never needs
// the grid's own type. Each call goes straight to the grid and nothing is cached here, so two
// calls in one paint can differ if the grid changed between them. Nested in the grid class, it can
// also reach members that other callers cannot. A few answers are reshaped on the way: the filter
// question goes through the filter object, editability becomes a return value, and an interfaced
// cell draws itself.
class TQuillStringGrid::TPaintAccess final : public grid::TPaintOwner {
public:
    explicit TPaintAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    int RowCount() override { return FGrid.RowCount(); }
    int FixedRows() override { return FGrid.FixedRows(); }
    int FixedCols() override { return FGrid.FixedCols(); }
    int RealColIndex(int ACol) override { return FGrid.RealColIndex(ACol); }
    TColor Color() override { return FGrid.Color(); }
    TColor FixedColor() override { return FGrid.FixedColor(); }
    HWND Handle() override { return FGrid.Handle(); }
    bool ShowSelection() override { return FGrid.ShowSelection(); }
    bool MirroredLayout() override { return FGrid.MirroredLayout(); }
    TRect CellRect(int ACol, int ARow) override { return FGrid.CellRect(ACol, ARow); }
    TFont& Font() override { return FGrid.Font(); }

    // Like the other settings objects, this is handed out by reference, so a write through it
    // reaches the grid's object and not a copy.
    TSortSettings& SortSettings() override { return FGrid.SortSettings(); }
    TSortIndexList& SortIndexes() override { return FGrid.SortIndexes(); }
    TCellNode& CellNode() override { return FGrid.CellNode(); }
    TControlLook& ControlLook() override { return FGrid.ControlLook(); }
    TFilterDropDown& FilterDropDown() override { return FGrid.FilterDropDown(); }
    TGridProgressAppearance& ProgressAppearance() override { return FGrid.ProgressAppearance(); }
    bool ColumnFiltered(int ACol) override { return FGrid.Filter().HasFilter(ACol); }

    int NodeIndent(int ARow) override { return FGrid.GetNodeIndent(ARow); }
    bool IsNode(int ARow) override { return FGrid.IsNode(ARow); }
    int NodeSpanType(int ARow) override { return FGrid.GetNodeSpanType(ARow); }
    int CellTextWidth(TCanvas& Canvas, int ACol, int ARow, bool WW) override
    {
        return FGrid.CellTextWidth(Canvas, ACol, ARow, WW);
    }
    std::string CellText(int ACol, int ARow) override { return FGrid.GetCellEx(ACol, ARow); }

    TCellGraphic* CellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& TextVisible,
                                    TCellHAlign& HAlign, TCellVAlign& VAlign) override
    {
        return FGrid.GetCellGraphicLayout(ACol, ARow, Width, Height, TextVisible, HAlign, VAlign);
    }
    bool CellEditable(int ACol, int ARow) override
    {
        // The grid answers through the argument, so this start value counts: a cell is editable
        // unless GetCellEditable changes it.
        bool editable = true;
        FGrid.GetCellEditable(ACol, ARow, editable);
        return editable;
    }
    bool CellShownSelected(int ACol, int ARow, TGridDrawState AState) override
    {
        return FGrid.CellShownSelected(ACol, ARow, AState);
    }
    const TImageList* CellImageList(int ACol, int ARow) override { return FGrid.GetCellImageList(ACol, ARow); }
    std::string CheckText(int ACol, int ARow, bool Checked) override { return FGrid.CheckText(ACol, ARow, Checked); }
    const TStrings* RadioStrings(int ACol, int ARow) override { return FGrid.GetRadioStrings(ACol, ARow); }
    TGridCoord HoverButton() override { return FGrid.HoverButton(); }
    void DrawInterfacedCell(IInterfacedCell& Object, TCanvas& Canvas, const TRect& R, int ACol, int ARow,
                            bool Selected) override
    {
        // The grid goes along as the last argument because the painter, holding only the
        // interface, could not supply it.
        Object.Draw(Canvas, R, ACol, ARow, Selected, FGrid);
    }

private:
    // Bound once at construction and not owned: the grid must outlive this object.
    TQuillStringGrid& FGrid;
};
