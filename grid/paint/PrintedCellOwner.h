// What painting a cell on a printed page asks of the grid: the cell's look, its
// text and how texts are laid out, its alignment and turn, the pictures it shows,
// its graphic and the painter that draws it.
#pragma once

#include "grid/paint/RichText.h"
#include "grid/model/ModelEnums.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/graphics/GridTypes.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"

#include <string>
#include <vector>

class TBrush;
class TCanvas;
class TCellGraphic;
class TFont;
class THTMLPictureCache;
class TImageList;

namespace grid {

class TGridPainter;

// The grid's text settings a printed cell reads together.
struct TPrintTextLook {
    bool EnableHTML = false;
    bool MultiLineCells = false;
    bool WordWrap = false;
    bool EnhTextSize = false;
    bool URLShow = false;
    bool URLFull = false;
    TColor URLColor = clBlue;
    TPoint XYOffset{};
};

// A printed cell takes its texts and looks from the grid's own steps, so that a
// derived grid's virtuals and the events decide on paper as they do on screen.
// Columns are real columns unless a question says display.
class TPrintedCellOwner {
public:
    virtual ~TPrintedCellOwner() = default;

    // Merged cells (display columns): the base cell's extent, and whether a cell is merged.
    virtual TPoint CellExt(int ACol, int ARow) = 0;
    virtual bool IsMergedCell(int ACol, int ARow) = 0;

    // The formatted cell, the text a cell shows, its rich-text runs and their
    // drawing, and how texts are laid out.
    virtual std::string FormattedCell(int ACol, int ARow) = 0;
    virtual void DisplayCellText(int ACol, int ARow, std::string& Value) = 0;
    virtual void CellToRich(int ACol, int ARow, std::vector<TRichRun>& Runs) = 0;
    virtual void DrawRichTextCell(int ACol, int ARow, const TRect& ARect, TCanvas& Canvas) = 0;
    virtual TPrintTextLook TextLook() = 0;
    // The cell's horizontal alignment (display column).
    virtual TAlignment CellAlignment(int ACol, int ARow) = 0;
    virtual bool IsRotated(int ACol, int ARow, int& Angle) = 0;
    // The pictures an HTML cell shows.
    virtual const TImageList* CellImageList(int ACol, int ARow) = 0;
    virtual THTMLPictureCache& ImageCache() = 0;
    // The cell's text is the value of its control and is not printed as text.
    virtual bool HasDataControl(int ACol, int ARow) = 0;
    // A password cell prints masked, as the screen shows it, with the grid's mask character.
    virtual bool IsPasswordCell(int ACol, int ARow) = 0;
    virtual char32_t PasswordChar() = 0;

    // The cell's look (ACol a display column for the brush and font).
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, TBrush& ABrush, TColor& AColorTo,
                                     TColor& AMirrorColor, TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA,
                                     TVAlignment& VA, bool& WW, TCellGradientDirection& GD) = 0;

    // The cell's graphic; with the room it takes and whether its text is drawn
    // too; the room it takes in a cell of the given size (screen pixels).
    virtual TCellGraphic* CellGraphic(int ACol, int ARow) = 0;
    virtual TCellGraphic* CellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& TextVisible,
                                            TCellHAlign& HAlign, TCellVAlign& VAlign) = 0;
    virtual TPoint CellGraphicExtent(int ACol, int ARow, int CellWidth, int CellHeight, double Scale) = 0;

    // A graphic's own size in screen pixels (a derived grid may say), and the
    // painter that draws graphics by their kinds, on paper as on the screen.
    virtual TPoint CellGraphicSize(int ACol, int ARow) = 0;
    virtual TGridPainter& Painter() = 0;
};

} // namespace grid
