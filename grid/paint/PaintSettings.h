// What the string grid's look properties set and its painting reads: the
// look and style, their colours, the selection's colours, the text switches,
// the text offset, and the fonts, pictures and settings objects it paints
// with. The painter owns one; the grid's properties read and write it and
// repaint.
#pragma once

#include <memory>

#include "grid/util/GridEnums.h"
#include "grid/paint/GridLooks.h"
#include "platform/classes/ComponentRef.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"
#include "render/QuillStyleIF.h"

class TBackGround;
class TBitmap;
class TFont;
class THTMLPictureCache;
class TShowModified;

namespace grid {

struct TPaintSettings {
    // The look and the style and theme that last set it.
    TGridLook Look = glXP;
    TQuillGridStyle Style = gsWindowsXP;
    TOfficeTheme OfficeTheme = otUnknown;
    TColorTones ColorTones;
    TGridLookColors Colors;
    bool Flat = false;
    TColor BorderColor = 0xB99D7F;

    TColor SelectionColor = 0xEACAB6;
    TColor SelectionTextColor = clBlack;
    bool SelectionColorMixer = false;
    int SelectionColorMixerFactor = 50;
    TColor SelectionRectangleColor = clBlack;
    bool SelectionRTFKeep = false;
    bool ActiveCellShow = false;
    bool HideFocusRect = false;
    bool ShowColNrs = false;

    TColor URLColor = clBlue;
    bool AutoNumAlign = false;
    bool UseDisabledFont = true;
    TColor DisabledFontColor = 0xC0C0C0;
    TAlignment DefaultAlignment = taLeftJustify;
    TVAlignment VAlignment = vtaTop;
    bool EnableHTML = true;
    bool EnhTextSize = false;
    bool NoDefaultDraw = false;
    bool NoImageAndText = false;
    bool UseHTMLHints = false;
    // The room between a cell's edges and its text.
    TPoint XYOffset{2, 2};
    bool XYOffsetTopLeftOnly = false;

    // Fixed cells that light up under the mouse.
    THoverFixedCells HoverFixedCells = hfNone;
    // Whether they cover a cell left of FixedCols or above FixedRows.
    bool HoversFixedCell(int ACol, int ARow, int FixedCols, int FixedRows) const noexcept
    {
        const THoverFixedCells h = HoverFixedCells;
        return (ACol < FixedCols && (h == hfAll || h == hfFixedColumns)) ||
               (ARow < FixedRows && (h == hfAll || h == hfFixedRows));
    }
    // The modern looks' border keeps a parent-coloured ring outside it.
    bool FitCellsInGrid = true;
    // The grid's height is kept to whole rows.
    bool IntegralHeight = false;

    // What the cells are painted with. The grid's settings store makes each
    // as the grid is built (the fonts and the mark of modified rows wired to
    // repaint it); each is set from then on.
    // The font of fixed cells and of the cell with the focus.
    std::unique_ptr<TFont> FixedFont;
    std::unique_ptr<TFont> ActiveCellFont;
    // The picture shown in column 0 of the current row; empty draws none.
    std::unique_ptr<TBitmap> RowIndicator;
    // The picture or gradient behind the cells.
    std::unique_ptr<TBackGround> BackGround;
    // The mark of modified rows.
    std::unique_ptr<TShowModified> ShowModified;
    // The pictures HTML cells load, kept between paints.
    std::unique_ptr<THTMLPictureCache> ImageCache;
    // The application's image list the image cells show (not owned).
    classes::TComponentRef<TImageList> GridImages;
};

} // namespace grid
