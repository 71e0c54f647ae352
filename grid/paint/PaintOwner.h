// What the string grid's painter asks of the grid it paints.
#pragma once

#include <string>

#include "platform/graphics/Colors.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"
#include "grid/base/GridEnums.h"

class IInterfacedCell;
class TCanvas;
class TCellGraphic;
class TCellNode;
class TControlLook;
class TFilterDropDown;
class TFont;
class TGridProgressAppearance;
class TImageList;
class TStrings;
class TSortIndexList;
class TSortSettings;

namespace grid {

// The grid's size and colours, the settings objects it keeps, and what only
// the grid answers: its virtuals and its cell texts, so that a derived grid
// still decides. The painter asks and never changes the grid.
class TPaintOwner {
public:
    virtual int RowCount() = 0;
    virtual int FixedRows() = 0;
    virtual int FixedCols() = 0;
    // The real column shown at display column ACol.
    virtual int RealColIndex(int ACol) = 0;
    virtual TColor Color() = 0;
    virtual TColor FixedColor() = 0;
    // The grid's window, for the theme's parts.
    virtual HWND Handle() = 0;
    virtual bool ShowSelection() = 0;
    virtual bool MirroredLayout() = 0;
    virtual TRect CellRect(int ACol, int ARow) = 0;
    virtual TFont& Font() = 0;

    virtual TSortSettings& SortSettings() = 0;
    virtual TSortIndexList& SortIndexes() = 0;
    virtual TCellNode& CellNode() = 0;
    virtual TControlLook& ControlLook() = 0;
    virtual TFilterDropDown& FilterDropDown() = 0;
    virtual TGridProgressAppearance& ProgressAppearance() = 0;
    // Whether a filter condition is set on the real column.
    virtual bool ColumnFiltered(int ACol) = 0;

    // Nodes: a row's indent, whether it starts a node, and how the tree's
    // line runs through it (0 none, 1 to its middle, 2 through it).
    virtual int NodeIndent(int ARow) = 0;
    virtual bool IsNode(int ARow) = 0;
    virtual int NodeSpanType(int ARow) = 0;
    // The width a cell's text takes on one line, + 2; 0 for an empty text.
    virtual int CellTextWidth(TCanvas& Canvas, int ACol, int ARow, bool WW) = 0;
    // The cell's text as the grid shows it (real column).
    virtual std::string CellText(int ACol, int ARow) = 0;

    // A cell's graphic (real column): its room and alignment, and null
    // without one; whether the cell may be edited; whether it shows the
    // selection (display column); its images; the text a checked (or
    // unchecked) check box stores; a radio group's options.
    virtual TCellGraphic* CellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& TextVisible,
                                            TCellHAlign& HAlign, TCellVAlign& VAlign) = 0;
    virtual bool CellEditable(int ACol, int ARow) = 0;
    virtual bool CellShownSelected(int ACol, int ARow, TGridDrawState AState) = 0;
    virtual const TImageList* CellImageList(int ACol, int ARow) = 0;
    virtual std::string CheckText(int ACol, int ARow, bool Checked) = 0;
    virtual const TStrings* RadioStrings(int ACol, int ARow) = 0;
    // The cell whose button shows hot; (-1, -1) when none.
    virtual TGridCoord HoverButton() = 0;
    // An application's object draws the cell (real column) itself, given the grid.
    virtual void DrawInterfacedCell(IInterfacedCell& Object, TCanvas& Canvas, const TRect& R, int ACol, int ARow,
                                    bool Selected) = 0;

protected:
    ~TPaintOwner() = default;
};

} // namespace grid
