// What the grid's printer asks of the grid beyond its public face.
#pragma once

#include "grid/model/ModelEnums.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ControlEnums.h"
#include "platform/ui/grids/GridTypes.h"

class TBrush;
class TCanvas;
class TCellGraphic;
class TFont;
class TStrings;

namespace grid::print {

// A printed cell takes its colours, font, alignment and graphic from the
// grid's own steps, so that a derived grid's virtuals and the events decide
// on paper as they do on screen.
class TPrintOwner {
public:
    virtual ~TPrintOwner() = default;
    // The cell's brush, gradient, font and alignment as painting sees them (ACol a display column).
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, TBrush& ABrush, TColor& AColorTo,
                                     TColor& AMirrorColor, TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA,
                                     TVAlignment& VA, bool& WW, TCellGradientDirection& GD) = 0;
    // A cell's graphic with the room it takes and whether its text is drawn too; null without one.
    virtual TCellGraphic* CellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& TextVisible,
                                            TCellHAlign& HAlign, TCellVAlign& VAlign) = 0;
    // The cell's text is the value of its control and is not printed as text.
    virtual bool HasDataControl(int ACol, int ARow) = 0;
    virtual void DrawRadioGroup(TCanvas& ACanvas, TRect R, double Scale, grid::TControlStyle Style, int ARow,
                                int ACol, const TStrings* Items, bool Horizontal, int Index, int Count) = 0;
};

} // namespace grid::print
