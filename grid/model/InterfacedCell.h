// What an application's object offers to be shown in a string-grid cell that
// it draws itself. The grid keeps the object (it does not own it) and finds
// this interface on it; an object without it is kept but not drawn.
#pragma once

#include "platform/graphics/Types.h"

class TCanvas;
class TQuillStringGrid;

class IInterfacedCell {
public:
    virtual ~IInterfacedCell() = default;
    // Draws the cell's content into Rect; ACol is the real column.
    virtual void Draw(TCanvas& Canvas, const TRect& Rect, int ACol, int ARow, bool Selected,
                      TQuillStringGrid& Grid) = 0;
    // The size the object would like; 0 takes the cell's own.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // True when the object paints the cell's background and the text goes over it.
    virtual bool DrawsBeforeText() = 0;
};
