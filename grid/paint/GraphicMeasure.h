// The room a cell's graphic takes beside or over the cell's text, and the
// width of that text: what the painter lays out as it draws a cell, and what
// sizing rows and columns and printing ask of it.
#pragma once

#include "grid/paint/kinds/CellKind.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/Types.h"

class TCanvas;
class TCellGraphic;

namespace grid {

class TPaintOwner;
struct TPaintSettings;

class TGraphicMeasure {
public:
    TGraphicMeasure(TPaintOwner& Owner, const TPaintSettings& Settings) : FOwner(Owner), FSettings(Settings) {}

    // Each takes the cell's graphic (real column ACol) as the grid found it,
    // null when the cell has none.
    // The room the graphic takes on screen beside the cell's text or over
    // it; (0, 0) without a graphic.
    TPoint GraphicSize(const TCellGraphic* Graphic, int ACol, int ARow);
    // The room it takes in a cell of CellWidth x CellHeight printed or
    // exported at Scale.
    TPoint GraphicExtent(const TCellGraphic* Graphic, int ACol, int ARow, int CellWidth, int CellHeight,
                         double Scale);
    // Its own width and height, its alignment and whether the cell's text
    // shows beside it; answers Graphic. Without a graphic the room is
    // (0, 0), the text shows and the alignment is left as it was.
    TCellGraphic* GraphicLayout(TCellGraphic* Graphic, int ACol, int ARow, int& Width, int& Height,
                                bool& TextVisible, TCellHAlign& HAlign, TCellVAlign& VAlign);
    // The width the cell's text takes on one line of Canvas, + 2; 0 for an
    // empty text.
    int TextWidth(TCanvas& Canvas, int ACol, int ARow, bool WW);

private:
    TKindMeasure Measured(const TCellGraphic& Graphic, int ACol, int ARow);

    TPaintOwner& FOwner;
    const TPaintSettings& FSettings;
};

} // namespace grid
