// What a cell kind asks of the grid to measure and draw its graphic, the same
// on the screen and on a page. It asks and never changes the grid.
#pragma once

#include <string>

#include "platform/graphics/ControlEnums.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"

class IInterfacedCell;
class TBaseGrid;
class TCanvas;
class TControlLook;
class TImageList;
class TStrings;

namespace grid {

class TCellGraphicObjects;
class TCellLayout;

class TCellKindOwner {
public:
    // The grid as its base grid: its window, for the theme's parts; its font,
    // which measures a button's caption; its own canvas, which measures text
    // outside a paint too; the cell's own text (real column), the value its
    // control shows (GetCellEx: an image index, a progress value, a check
    // box's text).
    TBaseGrid& Base;
    // The sizes of the check boxes and radio buttons it shows (the grid makes
    // its settings objects after its painter).
    virtual TControlLook& ControlLook() = 0;
    // Where the cells lie: the display column of a real one, a cell's
    // rectangle, the room inside it (a merged cell's whole area) and the sizes
    // of its column and row, each by display column, read as they stand.
    const TCellLayout& Layout;
    // The cells' graphic objects: a cell's graphic as the grid answers it, what
    // a merged area holds, a radio group's options.
    TCellGraphicObjects& Graphics;
    TCellKindOwner(TBaseGrid& ABase, const TCellLayout& ALayout, TCellGraphicObjects& AGraphics) noexcept
        : Base(ABase), Layout(ALayout), Graphics(AGraphics)
    {
    }

    // Its images, the text a checked (or unchecked) box stores, and the
    // states the grid reads of its check boxes.
    virtual TImageList* CellImageList(int ACol, int ARow) = 0;
    virtual std::string CheckText(int ACol, int ARow, bool Checked) = 0;
    virtual bool CheckBoxState(int ACol, int ARow, bool& State) = 0;
    virtual bool CheckBoxState(int ACol, int ARow, TCheckBoxState& State) = 0;
    // The room the grid gives the cell's graphic on screen, and in a cell of
    // CellWidth x CellHeight printed at Scale (a derived grid may say).
    virtual TPoint CellGraphicSize(int ACol, int ARow) = 0;
    virtual TPoint CellGraphicExtent(int ACol, int ARow, int CellWidth, int CellHeight, double Scale) = 0;
    // An application's object draws the cell (real column) itself, given the grid.
    virtual void DrawInterfacedCell(IInterfacedCell& Object, TCanvas& Canvas, const TRect& R, int ACol, int ARow,
                                    bool Selected) = 0;

protected:
    ~TCellKindOwner() = default;
};

} // namespace grid
